#pragma once
// A stand-in mini-game for game-flow tests: a coloured board on the game base that notes how it was
// started and ends itself a moment after its start (or when told).

#include <string>
#include <vector>

#include "gamekit/BaseGame.h"
#include "platform/time/Routine.h"

namespace testing_support {

class StubGame : public BaseGame {
public:
    // Every start of every stub, in order: "<object name> drop-in" or "<object name> start".
    static std::vector<std::string>& Starts();

    float playSeconds = 1.0f;  // from the start to the game's end; negative: only EndNow ends it
    int startCalls = 0;
    int dropInCalls = 0;

    void GameStartFromDropIn() override;
    void GameStart() override;
    void EndNow() { GameEnd(); }

private:
    platform::Routine PlayCo();
    bool startingFromDropIn = false;
};

// Registers a stub template under `key` (its object is named after the key); playSeconds as given.
void RegisterStubGame(const std::string& key, float playSeconds = 1.0f);

}  // namespace testing_support

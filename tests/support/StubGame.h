#pragma once
// A stand-in mini-game for game-flow tests: a coloured board on the game base that notes how it was
// started and ends itself a moment after its start (or when told).

#include <string>
#include <vector>

#include "gamekit/BaseGame.h"
#include "platform/time/Routine.h"
#include "support/StubGameView.h"

namespace testing_support {

class StubGame : public BaseGame, public StubGameView {
public:
    float playSeconds = 1.0f;  // from the start to the game's end; negative: only EndNow ends it

    void GameStartFromDropIn() override;
    void GameStart() override;
    void EndNow() { GameEnd(); }

private:
    platform::Routine PlayCo();
    bool startingFromDropIn = false;
};

}  // namespace testing_support

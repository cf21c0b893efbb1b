#pragma once
// What a game-flow test reads of the stand-in games without their game base: every start of every stub
// in order, and how often one was started; and how to register a stub template.

#include <string>
#include <vector>

namespace testing_support {

struct StubGameView {
    // Every start of every stub, in order: "<object name> drop-in" or "<object name> start".
    static std::vector<std::string>& Starts();

    int startCalls = 0;
    int dropInCalls = 0;
};

// Registers a stub template under `key` (its object is named after the key); playSeconds as given.
void RegisterStubGame(const std::string& key, float playSeconds = 1.0f);

}  // namespace testing_support

#pragma once
// What the correct-spelling game shows that a player reads: the spelled options and the round.

#include <vector>

#include "platform/scene/Ref.h"

class GameTileLetter;

struct CorrectSpellingGameView {
    static constexpr int kRounds = 3;
    std::vector<platform::Ref<GameTileLetter>> wordTiles;  // template
    int currentRound = 0;
};

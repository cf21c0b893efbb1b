#pragma once
// What a find game shows that a player (or a test playing as one) reads: the targets on screen, the
// star board and whether the end has begun. The game derives from it, so this header needs no game base.

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class ScoreBoard;

struct FindGameView {
    platform::Ref<ScoreBoard> scoreboard;                          // template
    std::vector<platform::Ref<platform::GameObject>> activeItems;  // on screen, oldest first
    // Set when the last star is filled: from then on no target is made and taps change nothing.
    bool endAnimStarted = false;
};

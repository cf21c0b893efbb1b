#pragma once
// What the number line shows that a player reads: its slots and how many are counted.

#include <vector>

#include "gamekit/GameTileNumberLine.h"
#include "platform/scene/Ref.h"

struct NumberLineView {
    int currentCount = 0;
    std::vector<platform::Ref<GameTileNumberLine>> numberLineTiles;
};

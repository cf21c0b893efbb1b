#pragma once
// What the number-blocks game shows that a player reads: the groups on the board, the tray, the
// question and whether it takes answers now.

#include <vector>

#include "games/numbers/NumberBlockGroup.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

struct NumberBlocksGameView {
    platform::Ref<platform::GameObject> blockParent;  // the tray; its box collider is the drop zone
    int currentVal = 0;
    int targetValue = 0;  // the number the question asks
    float startPos = 0;   // x of the tray's first cell from its middle
    std::vector<platform::Ref<NumberBlockGroup>> blocks;
    // Every group of the question has entered and no answer is being shown: only then is a drop on the
    // tray taken as an answer.
    bool takingAnswers = false;
};

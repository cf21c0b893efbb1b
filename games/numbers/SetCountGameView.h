#pragma once
// What the counting-sets game shows that a player reads: the number tiles, the sets and their boxes,
// the set asked now and the sets counted.

#include <array>
#include <vector>

#include "platform/scene/Ref.h"

class BaseClipArtController;
class GameAnswerArea;
class GameTileNumber;

struct SetCountGameView {
    static constexpr int kSetCount = 3;
    std::vector<platform::Ref<GameAnswerArea>> answerAreas;  // three, in counting order
    std::vector<platform::Ref<GameTileNumber>> answerTiles;  // three
    std::array<std::vector<platform::Ref<BaseClipArtController>>, kSetCount> answerAreaObjects;
    int activeStep = 0;
    int correctCount = 0;
};

#pragma once
// What the pattern game shows that a player reads: the row with its gap, the answer tiles, the box
// and the round.

#include <vector>

#include "platform/scene/Ref.h"

class GameAnswerArea;
class GameTile;

struct SequenceGameView {
    platform::Ref<GameAnswerArea> answerArea;
    std::vector<platform::Ref<GameTile>> answerTiles;
    std::vector<platform::Ref<GameTile>> sequenceTiles;
    int answerLocation = 5;
    int currentRound = 0;
};

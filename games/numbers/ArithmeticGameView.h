#pragma once
// What the adding-and-taking-away game shows that a player reads: the sum, the answer tiles, the box,
// the round and whether it listens for an answer.

#include <vector>

#include "platform/scene/Ref.h"

class GameAnswerArea;
class GameTileNumber;
class GameTileText;

struct ArithmeticGameView {
    platform::Ref<GameTileNumber> equationLeft;
    platform::Ref<GameTileNumber> equationRight;
    platform::Ref<GameTileText> operatorTile;
    platform::Ref<GameAnswerArea> answerArea;
    std::vector<platform::Ref<GameTileNumber>> answerTiles;  // each bounces by its first child
    int roundNumber = 0;
    bool listening = false;  // the drag and touch listeners are subscribed
};

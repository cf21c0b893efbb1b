#pragma once
// What the sorting game shows that a player reads: its two buckets and the tiles left to sort.

#include <vector>

#include "platform/scene/Ref.h"

class GameTile;
class SortBucket;

struct SortBucketGameView {
    platform::Ref<SortBucket> leftBucket;
    platform::Ref<SortBucket> rightBucket;
    std::vector<platform::Ref<GameTile>> answerTiles;
};

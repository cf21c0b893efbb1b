#pragma once
// What the picture-categories game shows that a player reads: the instruction card, the dealt cards,
// the round, and whether it takes an answer now.

#include <vector>

#include "platform/scene/Ref.h"

class CategoryManager;
class FlippableTile;

struct CategoryGameView {
    static constexpr int kRoundCount = 3;
    platform::Ref<CategoryManager> categoryManager;
    std::vector<platform::Ref<FlippableTile>> gameTiles;  // at least five
    platform::Ref<FlippableTile> instructTile;
    int roundCounter = 0;
    bool acceptingAnswers = false;  // the cards are dealt and no answer is being judged
};

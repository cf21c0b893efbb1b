#pragma once
// What the word-to-picture matching game shows that a player reads: the pictures, the words, the
// tile held or touched now and the matches made.

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

struct NamePictureMatchingGameView {
    std::vector<platform::Ref<platform::GameObject>> clipArts;  // in the order of answerOptions
    std::vector<platform::Ref<platform::GameObject>> words;     // shuffled
    platform::Ref<platform::GameObject> activeTile;
    platform::Ref<platform::GameObject> collidedTile;
    int matchesCompleted = 0;
    int PairCount() const { return static_cast<int>(clipArts.size()); }
};

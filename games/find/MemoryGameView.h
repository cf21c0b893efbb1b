#pragma once
// What the memory game shows that a player reads: its cards, whether they are dealt and whether a try is
// being judged. The game derives from it, so this header needs no game base.

#include <vector>

#include "platform/scene/Ref.h"

class FlippableTile;

class MemoryGameView {
public:
    std::vector<platform::Ref<FlippableTile>> gameTiles;  // cards 2k and 2k + 1 hold pair k

    // A try of two cards is being judged: input is off until it is done.
    bool IsChecking() const { return checking_; }
    // Cards are dealt and touches are heard.
    bool IsPlaying() const { return playing_; }

protected:
    bool playing_ = false;
    bool checking_ = false;
};

#pragma once
// What the shape-placing game shows that a player reads: its tiles, their outlines, the round, and
// whether it listens for drags. The game derives from it, so this header needs no game base.

#include <vector>

#include "platform/scene/Ref.h"

class ShapePlaceTile;
class ShapeTarget;

class ShapePlaceGameView {
public:
    int roundCounter = 0;
    std::vector<platform::Ref<ShapePlaceTile>> answerTiles;
    std::vector<platform::Ref<ShapeTarget>> answerTargets;

    // True between the reveal and the end: the drag listeners are subscribed.
    bool Listening() const { return listening_; }

protected:
    bool listening_ = false;
};

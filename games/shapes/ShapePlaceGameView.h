#pragma once
// What the shape-placing game shows that a player reads: its tiles, their outlines, the round, and
// whether it listens for drags. The game derives from it, so this header needs no game base.

#include <map>
#include <vector>

#include "core/Constants.h"
#include "platform/scene/Ref.h"

class ShapePlaceTile;
class ShapeTarget;

class ShapePlaceGameView {
public:
    enum class SIZES { SMALL = 0, LARGE = 1 };

    // The tables the tiles and outlines are drawn by.
    static const std::map<Constants::SHAPES, float>& shapeTextOffsets();
    static const std::map<SIZES, float>& shapeSizes();

    int roundCounter = 0;
    std::vector<platform::Ref<ShapePlaceTile>> answerTiles;
    std::vector<platform::Ref<ShapeTarget>> answerTargets;

    // True between the reveal and the end: the drag listeners are subscribed.
    bool Listening() const { return listening_; }

protected:
    bool listening_ = false;
};

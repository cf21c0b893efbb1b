#pragma once
// What the shape-cutting game shows that a player reads: the target piece, and whether a cut is being
// judged or the slicer listens. The game derives from it, so this header needs no game base.

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class SpriteCutterGameView {
public:
    platform::Ref<platform::GameObject> shapeSolution;

    // True from a judged cut until the replacement shape is ready (or the end).
    bool Judging() const { return judging_; }
    bool Listening() const { return listening_; }

protected:
    bool judging_ = false;
    bool listening_ = false;
};

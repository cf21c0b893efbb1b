#pragma once
// The drag of a placed sticker: a finger may take it only while no other finger drags, and never
// while the page strip is being scrolled by an arrow.

#include "gamekit/DraggableObject.h"
#include "platform/time/Routine.h"

class StickerDrag : public DraggableObject {
public:
    void DragStart() override;
    // The drag start a frame later, without registering the active drag. Nothing starts it.
    platform::Routine DelayedDragStart();

protected:
    bool MayStartDrag(const platform::Touch& touch) const override;
};

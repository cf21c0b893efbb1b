#pragma once
// A drag component with nothing of its own: the sticker drags and the pattern tiles build on it, so
// that they share one set of defaults (draggable, no finger yet).

#include "core/Draggable.h"

class DraggableObject : public Draggable {
public:
    DraggableObject() {
        allowDrag = true;
        fingerIndex = -1;
    }
};

#pragma once
// The sticker book at the end of a run.

#include "platform/scene/Component.h"

class Draggable;
class StickerOption;

class StickerBook : public platform::Component {
public:
    // Unsubscribes the book's sticker and drag handlers.
    void ClearEventListeners();

    void HandleStickerChosen(StickerOption* /*sticker*/) {}
    void HandleStickerDragStarted(StickerOption* /*sticker*/) {}
    void HandleDragStart(Draggable* /*d*/) {}
    void HandleDragRelease(Draggable* /*d*/) {}

protected:
    void Start() override;
};

// The sticker drag: the finger claim that respects the strip's scrolling, and the guarded drag start.

#include "shell/StickerDrag.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "gamekit/GameContext.h"

namespace {
bool GateOpen() {
    InputManager* input = kit::Existing<InputManager>();
    return input && input->IsEnabled();
}

bool ScrollingDisablesDrag() {
    GameManager* hub = kit::Existing<GameManager>();
    return hub && hub->newStickerDragDisabled;
}
}  // namespace

// Stickers sit on the book's canvas, so the UI test does not apply; the strip's scrolling does.
bool StickerDrag::MayStartDrag(const platform::Touch& /*touch*/) const { return !ScrollingDisablesDrag(); }

void StickerDrag::DragStart() {
    if (!GateOpen() || ScrollingDisablesDrag()) return;
    Draggable::DragStart();
}

platform::Routine StickerDrag::DelayedDragStart() {
    co_await platform::Wait(0.01f);
    if (!GateOpen() || ScrollingDisablesDrag()) co_return;
    if (allowDrag) isDragging = true;
    if (EventManager* events = kit::Existing<EventManager>()) events->TriggerDragStart(this);
}

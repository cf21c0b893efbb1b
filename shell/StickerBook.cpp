// The sticker book.

#include "shell/StickerBook.h"

#include "core/EventManager.h"
#include "core/GameManager.h"

void StickerBook::Start() {
    if (GameManager* hub = GameManager::instance()) hub->activeBook = this;
}

void StickerBook::ClearEventListeners() {
    EventManager* events = EventManager::instance();
    if (!events) return;
    events->HandleStickerChosen.Unsubscribe(this, &StickerBook::HandleStickerChosen);
    events->HandleStickerDragStarted.Unsubscribe(this, &StickerBook::HandleStickerDragStarted);
    events->DragStart.Unsubscribe(this, &StickerBook::HandleDragStart);
    events->DragRelease.Unsubscribe(this, &StickerBook::HandleDragRelease);
}

// The sticker book's drop for its test scene.

#include "devscenes/StickerBookTester.h"

#include "gamekit/Game.h"
#include "platform/time/Await.h"
#include "shell/StickerBook.h"
#include "shell/StickerBookEntrance.h"
#include "shell/StickerBookGameView.h"

void StickerBookTester::Start() {
    // The cast gives null for an unset step and for a game of another kind; in both cases no book
    // drops.
    if (auto* step = dynamic_cast<StickerBookGameView*>(stickerBookGame.get()))
        step->TriggerBookDrop(kDropDelay);
}

platform::Routine StickerBookTester::StickerBookEnterCo() {
    co_await platform::Wait(0.5f);
    // The reference is read after the wait, so a book that went away meanwhile is skipped.
    if (StickerBookEntrance* book = stickerbook.get()) book->DoOpen(0.0f, [] {});
}

platform::Routine StickerBookTester::StickerBookStartCo() {
    co_await platform::Wait(0.5f);
    if (StickerBook* book = stickerBookMain.get()) book->ChangeBGMask();
}

// The sticker-book step: drop, idle hint, tap and the clean-up once the book is open.

#include "shell/StickerBookGame.h"

#include "core/GameManager.h"
#include "gamekit/GameContext.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Bound.h"
#include "shell/StickerBookEntrance.h"

StickerBookGameView* AddStickerBookGame(platform::GameObject* root) {
    // A null root gives null, so the caller must check the result.
    return root ? root->AddComponent<StickerBookGame>() : nullptr;
}

// Hooks up both ends of the drop before starting it: the tap callback has to be in place before
// the landing makes the book clickable. Without a book nothing happens and no callback follows.
void StickerBookGame::TriggerBookDrop(float dly) {
    StickerBookEntrance* entrance = book.get();
    if (!entrance) return;
    entrance->bookClickedCallback = platform::BoundTo(this, &StickerBookGame::HandleBookClicked);
    entrance->DropIn(1, dly, platform::BoundTo(this, &StickerBookGame::OnBookLanded));
}

// The active character is remembered at the landing because the opening later moves and destroys
// that one. Idle checks start here too, so no hint can come while the book is still falling.
void StickerBookGame::OnBookLanded() {
    GameManager* hub = kit::Existing<GameManager>();
    previousMonkey = hub ? hub->activeMonkey.get() : nullptr;
    checkForIdle = true;
    // The opening book's masks must not cut into the character.
    if (MonkeyController* monkey = previousMonkey.get())
        for (auto* r : monkey->gameObject()->GetComponentsInChildren<platform::SpriteRenderer>(true))
            r->maskInteraction = platform::SpriteMaskInteraction::VisibleOutsideMask;
}

void StickerBookGame::HandleBookClicked() {
    checkForIdle = false;
    // A hint that is still running reads this when it ends and then leaves the book unclickable
    // and the idle check off.
    openstarted = true;
    StartRoutine(EnterBookCo());
}

// Half a second after the tap, the character and the background are moved under this step with
// their world places kept, the character jumps, and the book starts to open. OnBookOpened follows
// when the pages have turned.
platform::Routine StickerBookGame::EnterBookCo() {
    co_await platform::Wait(0.5f);
    if (MonkeyController* monkey = previousMonkey.get()) {
        monkey->transform()->SetParent(transform(), true);
        monkey->DoJump(0);
        StartRoutine(monkey->DelayedSFX(0));
    }
    if (platform::GameObject* bg = activeBG.get()) bg->transform()->SetParent(transform(), true);
    if (StickerBookEntrance* entrance = book.get())
        entrance->DoOpen(0, platform::BoundTo(this, &StickerBookGame::OnBookOpened));
}

// Called by the entrance at the end of the flip, when the open book covers the view. Each
// reference is tested just before use, so a part that was not set or has already gone is passed
// over.
void StickerBookGame::OnBookOpened() {
    if (platform::GameObject* g = prevGame.get()) platform::Destroy(g);
    if (platform::GameObject* g = nextBGColor.get()) platform::Destroy(g);
    if (MonkeyController* monkey = previousMonkey.get()) platform::Destroy(monkey->gameObject());
    if (platform::GameObject* g = activeBG.get()) platform::Destroy(g);
}

void StickerBookGame::HandleIdle() {
    BaseGame::HandleIdle();
    ShowTut();
}

void StickerBookGame::ShowTut() {
    BaseGame::ShowTut();
    StickerBookEntrance* entrance = book.get();
    if (!entrance) return;
    // Taps on the book are shut out while the hand plays; the callback below opens them again.
    entrance->isClickable = false;
    const platform::Vector3 at = entrance->transform()->localPosition();
    // The hand points 2 units to the right of the book's local place.
    TutorialHandTap(at + platform::Vector3{2.0f, 0.0f, 0.0f}, 0.0f, true, false,
                    platform::BoundTo(this, [this] {
                        // The hint shut the input gate in the step's name; it gives it back, or the
                        // book's first touch finds the gate held by another.
                        SetInputEnabled(true);
                        if (openstarted) return;
                        if (StickerBookEntrance* e = book.get()) e->isClickable = true;
                        // Arms the idle check again, so the hint comes back if the child goes on
                        // waiting.
                        checkForIdle = true;
                    }));
}

// The strip arrow: the hold under the pointer, its speed multiplier and the end of a hold.

#include "shell/StickerBookNavButton.h"

#include <algorithm>

#include "core/InputManager.h"
#include "platform/input/Input.h"
#include "shell/StickerBook.h"

void StickerBookNavButton::Awake() { bcol = GetComponent<platform::BoxCollider2D>(); }

// Measures how far the finger is from the inner edge as a share of the width. On a forward arrow
// from 6 to 8, a finger at 7 gives 1 + 2 * 1 / 2 = 2; the back arrow measures from its right edge.
// Clamping keeps the result from 1 to 3, and a box without width gives 1 instead of dividing by
// zero.
float StickerBookNavButton::AccelerationMultiplier(const platform::Bounds& bounds, float pointerX,
                                                   bool forward) {
    const float width = bounds.size().x;
    if (width <= 0.0f) return 1.0f;
    const float closest = std::clamp(pointerX, bounds.min().x, bounds.max().x);
    const float d = forward ? closest - bounds.min().x : bounds.max().x - closest;
    return 1.0f + 2.0f * d / width;
}

// Tells the book once per hold; later frames without a finger return at the first line.
void StickerBookNavButton::EndHold() {
    if (!touchStarted) return;
    touchStarted = false;
    if (StickerBook* owner = book.get()) owner->ResetHold();
}

void StickerBookNavButton::Update() {
    // An arrow switched off in the middle of a hold must still end it, or the book would keep new
    // stickers from being dragged.
    if (!isTouchable) {
        EndHold();
        return;
    }
    const platform::Vector3 mouse = platform::Input::mousePosition();
    const platform::Vector2 p = InputManager::ScreenToWorld(platform::Vector2(mouse.x, mouse.y));
    platform::BoxCollider2D* box = bcol.get();
    if (platform::Input::GetMouseButton(0) && box && box->BoundsContainPoint(p)) {
        // Marks the hold so that lifting the finger or sliding off the box ends it through
        // EndHold.
        touchStarted = true;
        const float multiplier =
            useAcceleration ? AccelerationMultiplier(box->bounds(), p.x, nextButton) : 1.0f;
        if (StickerBook* owner = book.get()) owner->UpdatePagePos(nextButton, multiplier);
        return;
    }
    EndHold();
}

#pragma once
// An arrow at the edge of the sticker book: while a finger holds it the page strip scrolls, the
// farther out the finger, the faster.

#include "platform/math/Math.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class StickerBook;

class StickerBookNavButton : public platform::Component {
public:
    platform::Ref<StickerBook> book;  // template
    bool nextButton = false;          // template: the forward arrow
    bool isTouchable = false;
    bool touchStarted = false;
    bool useAcceleration = false;  // template
    platform::Ref<platform::BoxCollider2D> bcol;

    // The speed multiplier of a finger at pointerX over the arrow's bounds: 1 at the inner edge (the
    // left one of the forward arrow) to 3 at the screen-side edge.
    static float AccelerationMultiplier(const platform::Bounds& bounds, float pointerX, bool forward);

protected:
    void Awake() override;
    void Update() override;

private:
    void EndHold();
};

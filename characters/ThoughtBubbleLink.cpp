// Calls into the game kit's thought bubble.
#include "characters/ThoughtBubbleLink.h"

#include "gamekit/ThoughtBubble.h"

namespace bubblelink {

// An absent object gives an empty Ref, and the calls below accept the null pointer it yields by
// doing nothing.
platform::Ref<ThoughtBubble> Find(platform::GameObject* bubbleObject) {
    if (!bubbleObject) return {};
    return platform::Ref<ThoughtBubble>(bubbleObject->GetComponentInChildren<ThoughtBubble>(true));
}

void SetTall(ThoughtBubble* bubble) {
    if (bubble) bubble->SetTallBubble();
}

void PlaceOn(ThoughtBubble* bubble, platform::GameObject* target) {
    if (bubble && target) bubble->PlaceOnBubble(target);
}

// With no bubble the callback is dropped, not run, so a caller cannot count on it to continue.
void Animate(ThoughtBubble* bubble, std::function<void()> onComplete) {
    if (bubble) bubble->AnimateBubbles(std::move(onComplete));
}

}  // namespace bubblelink

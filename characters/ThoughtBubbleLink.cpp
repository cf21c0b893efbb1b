// Calls into the game kit's thought bubble; until that component is part of the build, bubble objects
// are made and removed but have nothing to animate.
#include "characters/ThoughtBubbleLink.h"

#if __has_include("gamekit/ThoughtBubble.h")
#include "gamekit/ThoughtBubble.h"
#define CHARACTERS_HAVE_THOUGHT_BUBBLE 1
#else
class ThoughtBubble : public platform::Component {};
#define CHARACTERS_HAVE_THOUGHT_BUBBLE 0
#endif

namespace bubblelink {

platform::Ref<ThoughtBubble> Find(platform::GameObject* bubbleObject) {
    if (!bubbleObject) return {};
    return platform::Ref<ThoughtBubble>(bubbleObject->GetComponentInChildren<ThoughtBubble>(true));
}

#if CHARACTERS_HAVE_THOUGHT_BUBBLE
void SetTall(ThoughtBubble* bubble) {
    if (bubble) bubble->SetTallBubble();
}
void PlaceOn(ThoughtBubble* bubble, platform::GameObject* target) {
    if (bubble && target) bubble->PlaceOnBubble(target);
}
void Animate(ThoughtBubble* bubble, std::function<void()> onComplete) {
    if (bubble) bubble->AnimateBubbles(std::move(onComplete));
}
#else
void SetTall(ThoughtBubble*) {}
void PlaceOn(ThoughtBubble*, platform::GameObject*) {}
void Animate(ThoughtBubble*, std::function<void()> onComplete) {
    if (onComplete) onComplete();
}
#endif

}  // namespace bubblelink

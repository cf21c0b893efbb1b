#pragma once
// The character's reach into the thought bubble of the game kit: the few calls it makes on it.

#include <functional>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class ThoughtBubble;

namespace bubblelink {
// The bubble component on a freshly made bubble object (empty when the object carries none).
platform::Ref<ThoughtBubble> Find(platform::GameObject* bubbleObject);
void SetTall(ThoughtBubble* bubble);
void PlaceOn(ThoughtBubble* bubble, platform::GameObject* target);
void Animate(ThoughtBubble* bubble, std::function<void()> onComplete);
}  // namespace bubblelink

// Random time offset for a doodle's shader.

#include "gamekit/DoodleElement.h"

#include "core/RandomUtil.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

void DoodleElement::Awake() {
    platform::SpriteRenderer* renderer = GetComponentInChildren<platform::SpriteRenderer>(true);
    if (!renderer) return;
    // material() hands out this renderer's own copy, so the offset touches no other doodle.
    renderer->material()->SetFloat(kTimeOffsetProperty, RandomUtil::RandomFloatInRange(0.0f, kMaxTimeOffset));
}

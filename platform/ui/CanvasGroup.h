#pragma once
// Group settings for a UI subtree: alpha multiplies every graphic below; a group that is not
// interactable still blocks pointers but hands them to nothing inside it; one that does not block
// raycasts lets pointers fall through to whatever lies beneath.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace platform::ui {

class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }

    bool interactable = true;
    bool blocksRaycasts = true;
    // Starts afresh here instead of combining with the groups above.
    bool ignoreParentGroups = false;

private:
    float alpha_ = 1.0f;
};

}  // namespace platform::ui

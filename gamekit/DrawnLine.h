#pragma once
// A line drawn in from left to right: a sliding sprite mask uncovers the line sprite, then the line is
// shown unmasked. The number-blocks and adding games draw their dividers with it.

#include <vector>

#include "platform/render/SpriteMask.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// Base of the pieces that draw themselves in.
class DrawnComponent : public platform::Component {
public:
    std::vector<platform::Ref<platform::SpriteMask>>
        spriteMasks;  // active ones, taken before the first frame

    // Seconds the drawing takes; nothing in the base.
    virtual float DoDrawIn(float /*delay*/) { return 0.0f; }

protected:
    void Start() override;
    void CollectMasks();
};

class DrawnLine : public DrawnComponent {
public:
    static constexpr float kMaskRestX = -0.05f;

    float animDuration = 0.5f;
    bool drawn = false;

    float DoDrawIn(float delay) override;
};

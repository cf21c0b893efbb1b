#pragma once
// A find target's parachute: a two-coloured canopy from a shuffled palette, with shaded hems, that
// rocks gently above the target while it drifts down.

#include <array>

#include "platform/math/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

class Parachute : public platform::Component {
public:
    static constexpr float kCanopyAlpha = 0.65f;
    static constexpr float kShade = 0.6f;
    static constexpr float kSwingDegrees = -4.3f;
    static constexpr float kSwingSeconds = 1.0f;

    platform::Ref<platform::Transform> parachuteTarget;  // template: the part that swings
    platform::Ref<platform::SpriteRenderer> chute1, chute1dark, chute2, chute2dark;  // template
    std::array<platform::Color, 10> colors{
        platform::Color::FromBytes(255, 0, 153),  platform::Color::FromBytes(71, 58, 255),
        platform::Color::FromBytes(45, 232, 231), platform::Color::FromBytes(255, 51, 255),
        platform::Color::FromBytes(1, 255, 153),  platform::Color::FromBytes(250, 254, 92),
        platform::Color::FromBytes(255, 0, 50),   platform::Color::FromBytes(153, 204, 101),
        platform::Color::FromBytes(95, 34, 171),  platform::Color::FromBytes(204, 204, 50),
    };

protected:
    void Awake() override;
    void Start() override;
};

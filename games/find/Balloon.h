#pragma once
// A find target's balloon: one of four bright colours, and the burst of matching confetti left where it
// pops.

#include <map>

#include "platform/math/Math.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Balloon : public platform::Component {
public:
    static constexpr float kBalloonAlpha = 0.8f;

    platform::Ref<platform::ParticleSystem> burstEffect;    // template
    platform::Ref<platform::SpriteRenderer> balloonSprite;  // template
    std::map<int, platform::Color> balloonColors{
        {0, platform::Color(1.0f, 0.9f, 0.4f, kBalloonAlpha)},
        {1, platform::Color(1.0f, 0.2f, 0.4f, kBalloonAlpha)},
        {2, platform::Color(0.0f, 0.4f, 1.0f, kBalloonAlpha)},
        {3, platform::Color(1.0f, 0.4f, 0.0f, kBalloonAlpha)},
    };

    // A number with no colour of its own takes one of the four at random.
    void SetColor(int num);
    void SetColor(platform::Color c);
};

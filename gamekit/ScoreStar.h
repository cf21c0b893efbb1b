#pragma once
// One star of the find games' score board: an empty star that turns into a filled one with a punch
// and a burst.

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class ScoreStar : public platform::Component {
public:
    platform::Ref<platform::GameObject> starBase;
    platform::Ref<platform::GameObject> starFilled;
    platform::Ref<platform::ParticleSystem> fillParticles;  // may be none

    // Fills the star.
    void SetActive();
};

/*
 * Materials chosen by the current game category go onto three groups of particle systems, then the
 * drop or landing object is switched on and its systems are played; a landing also schedules a
 * stop for both.
 */
#pragma once
// Drop-in, landing and running particles under a character, tinted for the active topic's character.

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

class ParticlesMonkeyTransition : public platform::Component {
public:
    platform::Ref<platform::GameObject> dropParticles;
    platform::Ref<platform::GameObject> landParticles;
    bool playing = false;
    // In each of these three sets, entry 0 goes to spritesToSwap1, entry 1 to spritesToSwap2 and
    // entry 2 to spritesToSwap3, so their order matters.
    std::vector<std::shared_ptr<platform::Material>> quennaSprites;
    std::vector<std::shared_ptr<platform::Material>> tobbleSprites;
    std::vector<std::shared_ptr<platform::Material>> ferrickSprites;
    std::vector<platform::Ref<platform::ParticleSystem>> spritesToSwap1;
    std::vector<platform::Ref<platform::ParticleSystem>> spritesToSwap2;
    std::vector<platform::Ref<platform::ParticleSystem>> spritesToSwap3;

    void SetSprites();
    void PlayDropIn();
    void StopDropIn();
    void PlayLanding();
    void StopLanding();
    void StopAll();
    void PlayAllOnObject(platform::GameObject* go);
    void StopAllOnObject(platform::GameObject* go);

protected:
    void Awake() override;
};

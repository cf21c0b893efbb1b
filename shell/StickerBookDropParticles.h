#pragma once
// The stickers that rain around the closed sticker book as it drops and wiggles, and the burst when it
// lands; every play draws the sticker pictures anew.

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class StickerBookDropParticles : public platform::Component {
public:
    static constexpr float kLandingSeconds = 1.5f;

    std::vector<std::shared_ptr<platform::Material>> stickerMaterials;  // template: one per sticker picture
    platform::Ref<platform::GameObject> dropParticles;                  // template
    platform::Ref<platform::GameObject> landParticles;                  // template
    bool playing = false;
    // Template: renderers whose material is swapped for a random sticker; the second and third lists
    // are at least as long as the first, and there are at least as many materials.
    std::vector<platform::Ref<platform::ParticleSystem>> spritesToSwap;
    std::vector<platform::Ref<platform::ParticleSystem>> spritesToSwap2;
    std::vector<platform::Ref<platform::ParticleSystem>> spritesToSwap3;

    void SetSprites();
    void PlayDropIn();
    void StopDropIn();
    void PlayLanding();
    void StopLanding();
    void StopAll();

protected:
    void Awake() override;

private:
    static void PlayAllIn(platform::GameObject* go);
    static void StopAllIn(platform::GameObject* go);
};

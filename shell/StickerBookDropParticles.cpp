// The sticker book's falling-stickers effect and landing burst.

#include "shell/StickerBookDropParticles.h"

#include "core/ArrayUtil.h"

// Plays two particle effects, a drop and a landing burst, whose objects stay inactive until first
// played. Each start deals shuffled materials to the particle systems, then activates the effect's
// object. A landing also schedules StopAll, by the name registered here, and that ends both
// effects.
void StickerBookDropParticles::Awake() {
    if (platform::GameObject* drop = dropParticles.get()) drop->SetActive(false);
    if (platform::GameObject* land = landParticles.get()) land->SetActive(false);
    RegisterInvokable("StopAll", [this] { StopAll(); });
}

void StickerBookDropParticles::SetSprites() {
    if (stickerMaterials.empty()) return;
    const std::vector<std::shared_ptr<platform::Material>> shuffled = ArrayUtil::Shuffle(stickerMaterials);
    for (size_t i = 0; i < spritesToSwap.size(); ++i) {
        // Wraps when slots outnumber materials: with 3 materials, slot 4 takes shuffled[1]. Slot i
        // shares one material across the three lists; slots beyond spritesToSwap's length keep
        // theirs.
        const std::shared_ptr<platform::Material>& material = shuffled[i % shuffled.size()];
        for (auto* list : {&spritesToSwap, &spritesToSwap2, &spritesToSwap3})
            if (i < list->size())
                if (platform::ParticleSystem* system = (*list)[i].get()) system->sharedMaterial = material;
    }
}

void StickerBookDropParticles::PlayAllIn(platform::GameObject* go) {
    if (!go) return;
    go->SetActive(true);
    // A system on the object itself gets the single call; the loop below runs only when there is
    // none.
    if (auto* system = go->GetComponent<platform::ParticleSystem>()) {
        system->Play(true);
        return;
    }
    for (auto* system : go->GetComponentsInChildren<platform::ParticleSystem>()) system->Play(false);
}

// Stops the systems but leaves the object active.
void StickerBookDropParticles::StopAllIn(platform::GameObject* go) {
    if (!go) return;
    for (auto* system : go->GetComponentsInChildren<platform::ParticleSystem>(true)) system->Stop(false);
}

void StickerBookDropParticles::PlayDropIn() {
    SetSprites();
    playing = true;
    PlayAllIn(dropParticles.get());
}

void StickerBookDropParticles::StopDropIn() {
    playing = false;
    StopAllIn(dropParticles.get());
}

void StickerBookDropParticles::PlayLanding() {
    SetSprites();
    PlayAllIn(landParticles.get());
    Invoke("StopAll", kLandingSeconds);
}

void StickerBookDropParticles::StopLanding() { StopAllIn(landParticles.get()); }

void StickerBookDropParticles::StopAll() {
    StopLanding();
    playing = false;
    StopAllIn(dropParticles.get());
}

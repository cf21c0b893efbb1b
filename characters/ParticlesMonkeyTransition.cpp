// Plays and stops the character's transition particles.
#include "characters/ParticlesMonkeyTransition.h"

#include "characters/CharacterServices.h"
#include "platform/log/Log.h"

using platform::GameObject;
using platform::ParticleSystem;

// Both objects start switched off, and the play methods switch them on. The string registered here
// must match the one PlayLanding passes to Invoke, which names StopAll by text.
void ParticlesMonkeyTransition::Awake() {
    if (GameObject* d = dropParticles.get()) d->SetActive(false);
    if (GameObject* l = landParticles.get()) l->SetActive(false);
    RegisterInvokable("StopAll", [this] { StopAll(); });
}

void ParticlesMonkeyTransition::SetSprites() {
    const std::vector<std::shared_ptr<platform::Material>>* set = nullptr;
    switch (characters::services().activeCategory()) {
        case Constants::GAME_CATEGORIES::READING:
            set = &tobbleSprites;
            break;
        case Constants::GAME_CATEGORIES::MATH:
            set = &quennaSprites;
            break;
        case Constants::GAME_CATEGORIES::MISC:
            set = &ferrickSprites;
            break;
        default:
            return;  // demo and none keep the materials as they are
    }
    // The default case has returned, so set is not null here. The empty-group test comes before
    // the size test, so an unused group raises no warning: with two materials in the set, index 2
    // warns and keeps the old materials only when spritesToSwap3 has entries.
    auto give = [set](const std::vector<platform::Ref<ParticleSystem>>& group, size_t index) {
        if (group.empty()) return;
        if (index >= set->size()) {
            platform::Log::Warning("ParticlesMonkeyTransition: material set has no entry " +
                                   std::to_string(index));
            return;
        }
        for (const auto& ps : group)
            if (ps) ps->sharedMaterial = (*set)[index];
    };
    give(spritesToSwap1, 0);
    give(spritesToSwap2, 1);
    give(spritesToSwap3, 2);
}

// The playing flag is set even when dropParticles is gone. PlayLanding does not touch it directly;
// StopDropIn or StopAll clears it.
void ParticlesMonkeyTransition::PlayDropIn() {
    SetSprites();
    playing = true;
    if (GameObject* d = dropParticles.get()) {
        d->SetActive(true);
        PlayAllOnObject(d);
    }
}

void ParticlesMonkeyTransition::StopDropIn() {
    playing = false;
    StopAllOnObject(dropParticles.get());
}

void ParticlesMonkeyTransition::PlayLanding() {
    SetSprites();
    if (GameObject* l = landParticles.get()) {
        l->SetActive(true);
        PlayAllOnObject(l);
    }
    // A landing needs no stop call from outside: this one comes 1.5 seconds later. StopAll also
    // stops the drop particles and clears playing, so the timer ends both effects.
    Invoke("StopAll", 1.5f);
}

void ParticlesMonkeyTransition::StopLanding() { StopAllOnObject(landParticles.get()); }

void ParticlesMonkeyTransition::StopAll() {
    StopLanding();
    playing = false;
    StopAllOnObject(dropParticles.get());
}

void ParticlesMonkeyTransition::PlayAllOnObject(GameObject* go) {
    if (!go) return;
    for (ParticleSystem* ps : go->GetComponentsInChildren<ParticleSystem>(true)) ps->Play(false);
}

void ParticlesMonkeyTransition::StopAllOnObject(GameObject* go) {
    if (!go) return;
    for (ParticleSystem* ps : go->GetComponentsInChildren<ParticleSystem>(true)) ps->Stop(false);
}

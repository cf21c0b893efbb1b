// A tile's particle instances.

#include "devscenes/ParticleTester.h"

#include "devscenes/SpriteTweens.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Templates.h"
#include "platform/tween/TweenShortcuts.h"

namespace {

// Takes the field by reference, so the slot ends null even when its object had already gone by
// itself.
void DropInstance(platform::Ref<platform::GameObject>& instance) {
    if (platform::GameObject* go = instance.get()) {
        // Off the tester at once, so the new set is its only child of the kind from now on.
        go->transform()->SetParent(nullptr, true);
        platform::Destroy(go);
    }
    instance = nullptr;
}

void PlayAll(platform::GameObject* instance) {
    if (!instance) return;
    instance->SetActive(true);
    // The search covers the whole instance, so an effect built from several nested systems starts
    // as one.
    for (auto* system : instance->GetComponentsInChildren<platform::ParticleSystem>()) system->Play(false);
}

// The instance stays active and only its systems are told to stop, so PlayAll can start the same
// one again.
void StopActive(platform::GameObject* instance) {
    if (!instance) return;
    for (auto* system : instance->GetComponentsInChildren<platform::ParticleSystem>()) system->Stop(false);
}

}  // namespace

platform::GameObject* ParticleTester::MakeInstance(const std::string& key, const char* what) {
    // The warning names the tile, the slot and the key. SetParts then leaves that slot null, and
    // playing or stopping it does nothing.
    if (key.empty() || !platform::Templates::Has(key)) {
        platform::Log::Warning(std::string("ParticleTester on ") + gameObject()->name + ": no " + what +
                               " template '" + key + "'");
        return nullptr;
    }
    return platform::Templates::Instantiate(key);
}

void ParticleTester::SetParts(const std::string& dragger, const std::string& popper) {
    // The old pair goes first, so a key that makes nothing leaves an empty slot and not the
    // previous set's effect.
    ClearParticles();
    if (platform::GameObject* d = MakeInstance(dragger, "drag")) {
        platform::Log::Info("DRAGGER IS " + d->name);
        d->transform()->SetParent(transform(), false);
        platform::Log::Info("Dragger parent is " + gameObject()->name);
        // Set after the parent, because the position is meant relative to the tile.
        d->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        drag = d;
    }
    if (platform::GameObject* p = MakeInstance(popper, "pop")) {
        p->transform()->SetParent(transform(), false);
        p->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
        pop = p;
    }
    // Both new instances are told to stop at once, so an effect whose template plays by itself
    // waits for PlayDrag or PlayPop.
    StopDrag();
    StopPop();
}

void ParticleTester::ClearParticles() {
    platform::Log::Info("CLEAR CALLED");
    DropInstance(drag);
    DropInstance(pop);
}

void ParticleTester::PlayDrag() {
    // SetParts gives the exploder a drag instance too, but it is never started here.
    if (isExploder) return;
    PlayAll(drag.get());
}

void ParticleTester::StopDrag() { StopActive(drag.get()); }

void ParticleTester::StopPop() { StopActive(pop.get()); }

void ParticleTester::PlayPop() {
    PlayAll(pop.get());
    if (!isExploder) return;
    auto* picture = GetComponentInChildren<platform::SpriteRenderer>();
    if (!picture) return;
    platform::Transform* t = picture->transform();
    // The burst waits 0.05 s, fades out while growing for 0.2 s, stays hidden for 1.5 s and comes
    // back in 0.05 s: 1.8 s in all. Each Join runs beside the fade appended just before it.
    burst = platform::Sequence::Create();
    // No ease is named for the burst: the default one.
    burst.SetTarget(picture);
    burst.AppendInterval(0.05f);
    burst.Append(devscenes::FadeSprite(picture, 0.0f, 0.2f));
    burst.Join(platform::DOScale(t, 3.75f, 0.2f));
    burst.AppendInterval(1.5f);
    burst.Append(devscenes::FadeSprite(picture, 1.0f, 0.05f));
    // The end scale is a fixed 2.5, not the scale before the burst, so a picture laid out at
    // another size rests at 2.5 after a pop.
    burst.Join(platform::DOScale(t, 2.5f, 0.05f));
}

// Flapping loop and trail space.
#include "characters/Butterfly.h"

#include "characters/TransformTweens.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"

// Builds an endless wing sequence of three squeezes to about a third of the width, with a longer
// pause after the second. The particle trail is simulated in the parent's space, so emitted
// particles do not follow the butterfly's own movement.
void Butterfly::Start() {
    if (platform::Transform* w = wings.get()) {
        // The starting scale is read once, so each flap reopens to the same width and repeats do
        // not drift.
        const platform::Vector3 s = w->localScale();
        platform::Sequence seq = platform::Sequence::Create();
        for (float pause : {0.15f, 0.5f, 0.15f}) {
            seq.Append(chartween::ScaleLocal(w, {s.x * 0.33f, s.y, 1}, 0.1f));
            seq.Append(chartween::ScaleLocal(w, {s.x, s.y, 1}, 0.1f));
            seq.AppendInterval(pause);
        }
        seq.SetTarget(w);
        seq.SetLoops(-1);
    }
    if (auto* trail = GetComponentInChildren<platform::ParticleSystem>(true)) {
        trail->simulationSpace = platform::ParticleSystemSimulationSpace::Custom;
        trail->customSimulationSpace = transform()->parent();
    }
}

#pragma once
// The particle holder of a tile or drop area: a trail while dragged, a 1 s burst on landing.

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class ParticlesGameTile : public platform::Component {
public:
    static constexpr float kPlaceSeconds = 1.0f;

    platform::Ref<platform::GameObject> dragParticles;
    platform::Ref<platform::GameObject> placeParticles;
    bool playing = false;  // the drag particles run

    ParticlesGameTile();

    void PlayDrag();
    void StopDrag();
    void PlayPlace();
    void StopPlace();
    void StopAll();
    void PlayAllOnObject(platform::GameObject* object);
    void StopAllOnObject(platform::GameObject* object);
    // A denser trail for dragged word tiles.
    void IncreaseDragEmit();
    void ResetDragEmit();

protected:
    void Awake() override;

private:
    void SetDragEmit(float multiplier);
};

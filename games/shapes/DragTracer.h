#pragma once
// The tracer: the marker a child holds and drags along the active stroke of a tracing figure. It only
// ever moves forward along the stroke, by less than a step limit at a time, and lets go when the finger
// wanders off the stroke; a release near the stroke's end completes it.

#include "core/Draggable.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

class TraceableObject;

class DragTracer : public Draggable {
public:
    static constexpr const char* kPathFollowerTag = "PathFollower";
    static constexpr float kStepLimit = 1.5f;         // along the stroke, in its own units
    static constexpr float kOffPathLimit = 1.0f;      // world units from the finger to the stroke
    static constexpr float kReleaseCompletes = 0.9f;  // share of the stroke's length
    static constexpr const char* kPaintLoop = "paintin";
    static constexpr float kPaintLoopVolume = 0.3f;

    platform::Ref<TraceableObject> shape;
    float prevPos = 0.0f;   // distance along the active stroke of the last accepted position
    platform::Vector3 pos;  // the finger at the last accepted move
    platform::Ref<platform::AudioSource> paintLoop;

    void DragStart() override;
    void HandleDragCollision() override;
    void DragUpdate(platform::Vector2 pt) override;
    void DragStop(bool overrideBools) override;

    // Faces into the screen with the top pointing from ptStart toward pt.
    void SetRotationTarget(platform::Vector3 pt, platform::Vector3 ptStart);
    void Reset() { prevPos = 0.0f; }

protected:
    void OnDestroy() override;

private:
    void StopPaintLoop();
};

#pragma once
// One control point of a tracing figure: a small trigger on the stroke that reports the tracer entering
// it to its figure while the tracer is held.

#include "platform/physics2d/Collider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class TraceableObject;

class TracerControlPoint : public platform::Component {
public:
    static constexpr const char* kTemplate = "TracerControlPoint";
    static constexpr float kTriggerSize = 0.2f;  // stroke units; the points lie 0.15 apart

    platform::Ref<TraceableObject> parentShape;
    bool alreadyActivated = false;
    int idx = -1;  // overall index through the figure

    void ActivateControlPoint();
    void DeactivateControlPoint();
    bool IsActive() const;

    void OnTriggerEnter2D(platform::Collider2D* other) override;
};

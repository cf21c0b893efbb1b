// A control point's trigger and the template every figure lays along its strokes.

#include "games/shapes/TracerControlPoint.h"

#include "games/shapes/DragTracer.h"
#include "games/shapes/TraceableObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"

void TracerControlPoint::ActivateControlPoint() {
    if (auto* box = GetComponent<platform::BoxCollider2D>()) box->SetEnabled(true);
}

void TracerControlPoint::DeactivateControlPoint() {
    if (auto* box = GetComponent<platform::BoxCollider2D>()) box->SetEnabled(false);
}

bool TracerControlPoint::IsActive() const {
    auto* box = GetComponent<platform::BoxCollider2D>();
    return box && box->enabled();
}

void TracerControlPoint::OnTriggerEnter2D(platform::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag(DragTracer::kPathFollowerTag)) return;
    TraceableObject* figure = parentShape.get();
    if (figure && figure->isDragging) figure->HandleControlPointHit(this);
}

namespace {
// Off until the figure switches it on: only the first stroke and the active point listen, so a stroke
// still to come that the tracer crosses is not traced by accident.
platform::GameObject* BuildControlPoint(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(TracerControlPoint::kTemplate, parent);
    auto* box = root->AddComponent<platform::BoxCollider2D>();
    box->isTrigger = true;
    box->size = platform::Vector2(TracerControlPoint::kTriggerSize, TracerControlPoint::kTriggerSize);
    box->SetEnabled(false);
    root->AddComponent<TracerControlPoint>();
    return root;
}

const platform::TemplateRegistrar kControlPointTemplate(TracerControlPoint::kTemplate, BuildControlPoint);
}  // namespace

// The shape-cutting game's slicer: registration, the per-frame snap and collect, and the commands the
// game and the shapes give it.

#include "games/shapes/PelkSlicerController.h"

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"

namespace {
// Each engine starts with no slicer in use.
const platform::EngineReset kSlicerReset("slicer instance", [] { PelkSlicerController::instance = nullptr; });
}  // namespace

void PelkSlicerController::Awake() {
    instance = this;
    pelkSlicerObject.SetUp(this);
}

void PelkSlicerController::OnDestroy() {
    // A controller that is gone must not be reached through the shared handle.
    if (instance.get() == this || instance.IsDestroyed()) instance = nullptr;
}

void PelkSlicerController::Start() {
    SlicerController::Start();
    targetShape = GetComponentInChildren<PelkCuttableShape>(true);
    pelkSlicerObject.SetUp(this);
}

void PelkSlicerController::LateUpdate() {
    if (!slicer2d::SlicerInput::BlockedByUI()) input.Update();
    const platform::Vector2 p = input.GetInputPosition(0).ToVector2();
    PelkCuttableShape* shape = targetShape.get();
    if (!shape) return;
    const platform::Vector2 q = shape->GetPathPos(p);
    const platform::Vector2 c = shape->GetControlIntersects(q);
    if (!PelkCuttableShape::IsPosition(q)) return;
    pelkSlicerObject.Update(q, PelkCuttableShape::IsPosition(c), c.x, c.y);
    Draw(q);
}

void PelkSlicerController::Draw() {
    if (visuals.drawSlicer) pelkSlicerObject.Draw(transform());
}

void PelkSlicerController::Draw(platform::Vector2 inputPos) {
    if (visuals.drawSlicer) pelkSlicerObject.Draw(transform(), slicer2d::Vector2D(inputPos));
}

void PelkSlicerController::ResetPoints() {
    if (PelkCuttableShape* shape = targetShape.get()) shape->ResetPoints();
}

void PelkSlicerController::UnsetCenter() {
    if (PelkCuttableShape* shape = targetShape.get()) shape->RemoveCenterFromActivated();
}

void PelkSlicerController::ForceAddPoint(platform::Vector2 pt) {
    pelkSlicerObject.Update(pt, true, pt.x, pt.y);
}

void PelkSlicerController::StopInput() { input.StopInput(0); }

void PelkSlicerController::StartInput() { input.StartInput(0); }

void PelkSlicerController::Reset() { pelkSlicerObject.Reset(); }

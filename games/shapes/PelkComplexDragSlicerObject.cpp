// Point collection, the cut and its report, and the cut line of the shape-cutting game's slicer.

#include "games/shapes/PelkComplexDragSlicerObject.h"

#include <cmath>

#include "core/EventManager.h"
#include "gamekit/GameContext.h"
#include "games/shapes/PelkSlicerController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

using slicer2d::Vector2D;

// Collects the points the finger reaches, cuts along them and draws the line that shows the cut so
// far. Update adds to pointsList and calls ComplexSlice, which tells the listeners about the
// pieces and then pushes them apart; the Draw overloads only read the list. lockPath marks that a
// cut at the points limit was tried, and it holds until Reset. The controller is looked up from
// the owner on each use and may be null, so callers test it.
PelkSlicerController* PelkComplexDragSlicerObject::Controller() const {
    return dynamic_cast<PelkSlicerController*>(owner_.get());
}

void PelkComplexDragSlicerObject::Update(platform::Vector2 /*pos*/, bool interesected, float intersectX,
                                         float intersectY) {
    if (!endSliceIfPossible) {
        if (interesected) {
            pointsList.emplace_back(intersectX, intersectY);
            // With the default limit of 3, the first two points are only stored and the third
            // starts the cut.
            if (static_cast<int>(pointsList.size()) >= pointsLimit) {
                // The lock is set before the cut, so that if a listener calls Reset during it, the
                // unlocking is not overwritten afterwards. It also keeps the release branch below
                // from resetting the points after this cut.
                lockPath = true;
                slicer2d::CurrentSliceMode() = complexSliceType;
                ComplexSlice(pointsList);
                pointsList.clear();
            }
        }
    } else if (interesected) {
        pointsList.emplace_back(intersectX, intersectY);
        slicer2d::CurrentSliceMode() = complexSliceType;
        // In this mode every new point tries a cut. A failed try keeps the points, so the next one
        // tests a longer path.
        if (ComplexSlice(pointsList)) pointsList.clear();
    }
    const slicer2d::SlicerInput* input = Input();
    // Lifting the finger before the cut abandons the path: the controller's points and the list
    // here are dropped together, so that they do not disagree when the next path starts.
    if (input && input->GetInputReleased(0) && !lockPath) {
        platform::Log::Info("release");
        if (PelkSlicerController* controller = Controller()) controller->ResetPoints();
        pointsList.clear();
    }
}

bool PelkComplexDragSlicerObject::ComplexSlice(std::vector<Vector2D> slice) {
    if (sliceJoints) slicer2d::SliceJointsAll(slice);
    std::vector<slicer2d::Slice2D> results = slicer2d::ComplexSliceAll(slice, SliceLayer());
    // The listeners may destroy pieces; the push below only moves the ones still standing.
    std::vector<std::vector<platform::Ref<platform::GameObject>>> standing;
    for (const slicer2d::Slice2D& result : results) {
        standing.emplace_back(result.pieces.begin(), result.pieces.end());
    }
    bool success = false;
    EventManager* events = kit::Existing<EventManager>();
    for (const slicer2d::Slice2D& result : results) {
        // Listeners hear of each result, even one without pieces, but only a result with pieces
        // counts as success.
        if (events) events->TriggerShapeSliced(result.pieces);
        if (!result.pieces.empty()) success = true;
        if (const slicer2d::SlicerEventHandling* handling = EventHandling()) handling->Perform(result);
    }
    if (addForce) {
        for (size_t k = 0; k < results.size(); ++k) {
            // The raw piece pointers may be stale after the listeners ran, so they are thrown away
            // and refilled from the Refs taken earlier. Index k matches because both lists were
            // built in the same order.
            results[k].pieces.clear();
            for (const auto& piece : standing[k]) {
                if (piece && !piece->IsPendingDestroy()) results[k].pieces.push_back(piece.get());
            }
        }
        slicer2d::AddForce(results, addForceAmount);
    }
    return success;
}

// pointsList must not be empty, since the line starts from its last point; both Draw overloads
// check this first.
void PelkComplexDragSlicerObject::DrawTowards(Vector2D target, float stepWhileAbove) {
    slicer2d::SlicerVisuals* visuals = Visuals();
    if (!visuals) return;
    std::vector<Vector2D> line = pointsList;
    const double scale = visuals->GetVisualScale();
    Vector2D last = line.back();
    // Each step is one visual scale long. With scale 1, threshold 0.5 and a target 3.2 away,
    // points go in at 1, 2 and 3, and the target closes the remaining 0.2. The step limit bounds
    // the work for a far target or a tiny scale.
    for (int steps = 0; steps < kMaxLineSteps && Vector2D::Distance(last, target) > stepWhileAbove; ++steps) {
        const double d = Vector2D::Distance(last, target);
        last = Vector2D(last.x + (target.x - last.x) / d * scale, last.y + (target.y - last.y) / d * scale);
        line.push_back(last);
    }
    line.push_back(target);
    visuals->Clear();
    visuals->Draw(line);
}

void PelkComplexDragSlicerObject::Draw(platform::Transform* /*transform*/, Vector2D inputPos) {
    slicer2d::SlicerVisuals* visuals = Visuals();
    if (!visuals) return;
    if (pointsList.empty()) {
        visuals->Clear();
        if (PelkSlicerController* controller = Controller()) controller->UnsetCenter();
        return;
    }
    // Half a scale as threshold allows a last step slightly past the target; the other overload
    // uses a full scale and so stops short of it.
    DrawTowards(inputPos, visuals->GetVisualScale() * 0.5f);
}

void PelkComplexDragSlicerObject::Draw(platform::Transform* /*transform*/) {
    slicer2d::SlicerVisuals* visuals = Visuals();
    const slicer2d::SlicerInput* input = Input();
    if (!visuals || !input) return;
    if (pointsList.empty()) {
        visuals->Clear();
        return;
    }
    DrawTowards(input->GetInputPosition(0), visuals->GetVisualScale());
}

// Clears the lock as well as the points, unlike a release, so that the release handling works
// again for the next path.
void PelkComplexDragSlicerObject::Reset() {
    lockPath = false;
    pointsList.clear();
}

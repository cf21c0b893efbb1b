// The cuttable shape: guide paths, snapping, the order in which control points are collected, and the
// automatic cut.

#include "games/shapes/PelkCuttableShape.h"

#include <algorithm>
#include <set>
#include <string>

#include "core/RandomUtil.h"
#include "games/shapes/PelkSlicerController.h"
#include "games/shapes/TraceableObject.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Await.h"

using platform::Vector2;
using platform::Vector3;

namespace {
// Keeps the state of one cuttable shape while it is being cut: the guide paths from edge points to
// centre, and which points have been collected. centerPosActive drives the collection by saying
// whether the centre or an edge point is due next, so a full cut runs edge, centre, edge.
// BuildPaths must have run before GetPathPos can snap to anything. The automatic cut bypasses the
// collection and feeds world positions straight to the slicer, which is why points are converted
// to world coordinates here.
Vector2 WorldXY(const PelkSlicerControlPoint* point) {
    const Vector3 p = point->transform()->position();
    return {p.x, p.y};
}
}  // namespace

void PelkCuttableShape::BuildPaths() {
    // The old path objects are removed first, so calling this again replaces the paths instead of
    // doubling them. The map is cleared after the loop because the loop still walks it.
    for (const auto& pair : paths.Pairs()) {
        if (StrokePath* path = pair.Value.get()) platform::DestroyImmediate(path->gameObject());
    }
    paths.Clear();
    const PelkSlicerControlPoint* centre = centerPoint.get();
    if (!centre) {
        platform::Log::Warning("PelkCuttableShape " + gameObject()->name +
                               " has no centre point to build paths to");
        return;
    }
    for (size_t i = 0; i < controlPoints.size(); ++i) {
        PelkSlicerControlPoint* edge = controlPoints[i].get();
        if (!edge) continue;
        // Local positions are right here because the holder is a child of the shape, just as the
        // points are; world positions would have the shape's scale applied twice.
        const Vector3 from = edge->transform()->localPosition();
        const Vector3 to = centre->transform()->localPosition();
        platform::GameObject* holder = platform::GameObject::Create("Path" + std::to_string(i), transform());
        auto* path = holder->AddComponent<StrokePath>();
        path->path = platform::BezierPath({{from.x, from.y}, {to.x, to.y}}, false);
        paths.Set(edge, path);
    }
}

Vector2 PelkCuttableShape::GetPathPos(Vector2 pt) const {
    Vector2 result = kNoPosition;
    const float z = transform()->position().z;
    for (const auto& pair : paths.Pairs()) {
        const StrokePath* path = pair.Value.get();
        if (!path) continue;
        const Vector3 closest = path->GetClosestPointOnPath(Vector3(pt.x, pt.y, z));
        const Vector2 onPath(closest.x, closest.y);
        // When several paths are within reach, as near the centre where they meet, the last one in
        // the map decides. With none in reach the result stays kNoPosition.
        if (Vector2::Distance(onPath, pt) < kSnapDistance) result = onPath;
    }
    return result;
}

bool PelkCuttableShape::IsActivated(const PelkSlicerControlPoint* point) const {
    return std::any_of(activatedControlPoints.begin(), activatedControlPoints.end(),
                       [point](const platform::Ref<PelkSlicerControlPoint>& p) { return p.get() == point; });
}

// Returns the world position of a newly collected point, or kNoPosition when nothing new was
// reached, so holding the finger on a point does not report it again.
Vector2 PelkCuttableShape::GetControlIntersects(Vector2 pt) {
    Vector2 result = kNoPosition;
    for (const auto& ref : controlPoints) {
        PelkSlicerControlPoint* edge = ref.get();
        // Once an edge point is taken, centerPosActive blocks the other edges, also for the rest
        // of this loop, until the centre has been reached.
        if (!edge || !edge->CheckIntersect(pt) || IsActivated(edge) || centerPosActive) continue;
        activatedControlPoints.emplace_back(edge);
        centerPosActive = true;
        result = WorldXY(edge);
    }
    PelkSlicerControlPoint* centre = centerPoint.get();
    // The centre counts only after an edge point. Taking it clears the flag, which opens the
    // remaining edge points for the way out.
    if (centre && centre->CheckIntersect(pt) && !IsActivated(centre) && centerPosActive) {
        activatedControlPoints.emplace_back(centre);
        centerPosActive = false;
        return WorldXY(centre);
    }
    return result;
}

void PelkCuttableShape::ResetPoints() {
    centerPosActive = false;
    activatedControlPoints.clear();
}

// Edge points already collected stay collected, but the flag now asks for an edge point, so a
// different one has to be reached before the centre can be taken again.
void PelkCuttableShape::RemoveCenterFromActivated() {
    centerPosActive = false;
    const PelkSlicerControlPoint* centre = centerPoint.get();
    std::erase_if(activatedControlPoints,
                  [centre](const platform::Ref<PelkSlicerControlPoint>& p) { return p.get() == centre; });
}

void PelkCuttableShape::CutRandomShape() { StartRoutine(CutCoroutine()); }

platform::Routine PelkCuttableShape::CutCoroutine() {
    // The points and the slicer are checked after the wait, since they may have changed or gone in
    // the meantime.
    co_await platform::Wait(kCutDelay);
    const int count = static_cast<int>(controlPoints.size());
    if (count < 2 || !centerPoint) {
        platform::Log::Warning("PelkCuttableShape " + gameObject()->name +
                               " needs two edge points and a centre to be cut");
        co_return;
    }
    const int i = RandomUtil::RandomIntInRange(0, count);
    // Leaving out i makes the cut leave by a different edge point from the one it entered; this is
    // why at least two are required above.
    const int j = RandomUtil::RandomIntInRangeExcluding(0, count, {i});
    PelkSlicerController* slicer = PelkSlicerController::instance.get();
    PelkSlicerControlPoint* first = controlPoints[static_cast<size_t>(i)].get();
    PelkSlicerControlPoint* last = controlPoints[static_cast<size_t>(j)].get();
    if (!slicer || !first || !last) {
        platform::Log::Warning("PelkCuttableShape " + gameObject()->name +
                               " has no slicer or edge point to cut with");
        co_return;
    }
    // The order matters: edge, centre, edge is the same path a finger would collect, and another
    // order would bend the cut differently.
    slicer->ForceAddPoint(WorldXY(first));
    slicer->ForceAddPoint(WorldXY(centerPoint.get()));
    slicer->ForceAddPoint(WorldXY(last));

    const auto points = GetComponentsInChildren<PelkSlicerControlPoint>();
    platform::Log::Info(std::to_string(points.size()));
    // Switching off the points also hides their dots and guides, which are children of the points.
    for (PelkSlicerControlPoint* point : points) point->gameObject()->SetActive(false);
}

#pragma once
// A shape the child cuts: edge points on its outline, one centre point, and a straight guide path from
// every edge point to the centre. A finger is snapped onto the nearest guide path, and points are
// collected edge point, centre, another edge point; the third one cuts. It also makes the automatic cut
// with which the game prepares its target piece.

#include <vector>

#include "core/GenericDictionary.h"
#include "games/shapes/PelkSlicerControlPoint.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class StrokePath;

class PelkCuttableShape : public platform::Component {
public:
    // The far-off point that stands for "no position"; a result whose x is not above -200 is none.
    static constexpr platform::Vector2 kNoPosition{-200.0f, -200.0f};
    static bool IsPosition(platform::Vector2 p) { return p.x > kNoPosition.x; }
    static constexpr float kSnapDistance = 0.5f;
    static constexpr float kCutDelay = 0.1f;

    std::vector<platform::Ref<PelkSlicerControlPoint>> controlPoints;  // template: the edge points
    std::vector<platform::Ref<PelkSlicerControlPoint>> activatedControlPoints;
    platform::Ref<PelkSlicerControlPoint> centerPoint;  // template
    // One guide path per edge point, in controlPoints order. Keyed by the point's address: the table is
    // only ever walked in order, never looked up through a point that is gone.
    GenericDictionary<PelkSlicerControlPoint*, platform::Ref<StrokePath>> paths;
    bool centerPosActive = false;

    // Authoring: makes the guide paths anew ("Path0", "Path1", ... under the shape).
    void BuildPaths();
    // The finger snapped onto a guide path: the closest point of the last path within kSnapDistance.
    platform::Vector2 GetPathPos(platform::Vector2 pt) const;
    // Collects the control point under pt when it may be collected now; its world position, else none.
    platform::Vector2 GetControlIntersects(platform::Vector2 pt);
    void ResetPoints();
    void RemoveCenterFromActivated();
    void CutRandomShape();
    platform::Routine CutCoroutine();

    bool IsActivated(const PelkSlicerControlPoint* point) const;
};

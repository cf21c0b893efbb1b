#pragma once
// The cutting logic of the shape-cutting game's slicer: collects the control points the finger reaches,
// cuts along them when enough are collected, reports the pieces of every object cut through ShapeSliced,
// and draws the cut line from the collected points towards the finger.

#include <vector>

#include "games/shapes/Slicer2D.h"
#include "platform/math/Math.h"

namespace platform {
class Transform;
}

class PelkSlicerController;

class PelkComplexDragSlicerObject : public slicer2d::SlicerControllerObject {
public:
    // The line steps towards the finger at most this many times, then jumps straight to it.
    static constexpr int kMaxLineSteps = 151;

    std::vector<slicer2d::Vector2D> pointsList;
    slicer2d::SliceMode complexSliceType = slicer2d::SliceMode::SliceHoles;
    int pointsLimit = 3;
    bool sliceJoints = false;
    bool endSliceIfPossible = false;
    bool addForce = true;
    float addForceAmount = 5.0f;
    bool lockPath = false;

    // One step of collection; pos is not used.
    void Update(platform::Vector2 pos, bool interesected, float intersectX, float intersectY);
    // Cuts every sliceable of the slicer's layer along the points; true when anything was cut.
    bool ComplexSlice(std::vector<slicer2d::Vector2D> slice);
    void Draw(platform::Transform* transform);
    void Draw(platform::Transform* transform, slicer2d::Vector2D inputPos);
    void Reset();

private:
    PelkSlicerController* Controller() const;
    void DrawTowards(slicer2d::Vector2D target, float stepWhileAbove);
};

#pragma once
// The slicer of the shape-cutting game: each frame it snaps the finger onto the target shape's guide
// paths, collects the control points reached and hands them to its slice object, which cuts and draws
// the cut line. The game reaches it through `instance`.

#include "games/shapes/PelkComplexDragSlicerObject.h"
#include "games/shapes/PelkCuttableShape.h"
#include "games/shapes/Slicer2D.h"
#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

class PelkSlicerController : public slicer2d::SlicerController {
public:
    PelkComplexDragSlicerObject pelkSlicerObject;
    platform::Ref<PelkCuttableShape> targetShape;
    static inline platform::Ref<PelkSlicerController> instance;

    void Draw() override;
    void Draw(platform::Vector2 inputPos);
    void ResetPoints();
    void UnsetCenter();
    // Collects pt as if a control point had been reached there.
    void ForceAddPoint(platform::Vector2 pt);
    void StopInput();
    void StartInput();
    void Reset();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
};

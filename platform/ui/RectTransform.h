#pragma once
// Placement of a UI element inside its parent's rectangle: anchors (fractions of the parent rect),
// pivot (fraction of the own rect), anchored position (pivot from the anchor point) and size delta
// (size beyond the anchor span). The local position is kept in step with them; when the parent's
// rect changes (a screen resize, a parent resized) the element keeps its anchored placement.
// Create UI objects with GameObject::CreateWithTransform<RectTransform>(name, parent).

#include "platform/math/Math.h"
#include "platform/scene/Transform.h"

namespace platform::ui {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    // Pivot position relative to the anchor reference point, in parent units.
    Vector2 anchoredPosition() const;
    // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    // Each setter keeps the anchored position (and the other values) and moves the element to match.
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Gives the element this width or height with the anchors it has.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors over the whole parent, no offsets.
    void StretchToParent();

    // The rectangle in local units around the pivot (x, y is its lower-left corner).
    Rect rect() const;
    // Corners in local and in world space: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 (&corners)[4]) const;
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    // Re-places this element and its descendants after their parents' rects changed. Canvases call
    // it every frame before raycasts and drawing.
    void RefreshLayout();

protected:
    void OnParentChanged(bool worldPositionStays) override;

private:
    Rect ParentRect() const;
    Rect RectIn(const Rect& parentRect) const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    // Sets the local position for an anchored position against the current parent rect.
    void Place(Vector2 anchored);
    void RefreshTree(const Rect& parentRect);
    void RefreshChildren();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Rect placedIn_;  // the parent rect the local position was last placed against
};

}  // namespace platform::ui

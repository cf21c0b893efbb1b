// Rect placement: the local position follows the anchored position against the parent's rect.
#include "platform/ui/RectTransform.h"

namespace platform::ui {

Rect RectTransform::ParentRect() const {
    if (const auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return {};  // under a plain transform (or none) the anchors span nothing
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    const Vector2 size{parentRect.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                       parentRect.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

Vector2 RectTransform::AnchorReference(const Rect& pr) const {
    const Vector2 a{Mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
                    Mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 lp = localPosition();
    return Vector2{lp.x, lp.y} - AnchorReference(placedIn_);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
}

void RectTransform::Place(Vector2 anchored) {
    const Vector2 p = AnchorReference(placedIn_) + anchored;
    const Vector3 lp = localPosition();
    if (lp.x != p.x || lp.y != p.y) SetLocalPosition({p.x, p.y, lp.z});
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    placedIn_ = ParentRect();
    Place(v);
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    const Vector2 ap = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    placedIn_ = ParentRect();
    Place(ap);
    RefreshChildren();
}

void RectTransform::SetPivot(Vector2 v) {
    if (v == pivot_) return;
    const Vector2 ap = anchoredPosition();
    pivot_ = v;
    placedIn_ = ParentRect();
    Place(ap);
    RefreshChildren();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    const Vector2 ap = anchoredPosition();
    sizeDelta_ = v;
    placedIn_ = ParentRect();
    Place(ap);
    RefreshChildren();
}

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    const Vector2 ap = anchoredPosition();
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(ap + Vector2::Scale(offset, Vector2::One() - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    const Vector2 ap = anchoredPosition();
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(ap + Vector2::Scale(offset, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect pr = ParentRect();
    Vector2 sd = sizeDelta_;
    if (axis == Axis::Horizontal)
        sd.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(sd);
}

void RectTransform::StretchToParent() {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    SetAnchoredPosition({0, 0});
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
    const Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    GetLocalCorners(corners);
    const Matrix4x4& m = localToWorldMatrix();
    for (Vector3& c : corners) c = m.MultiplyPoint(c);
}

void RectTransform::RefreshLayout() { RefreshTree(ParentRect()); }

void RectTransform::RefreshTree(const Rect& parentRect) {
    if (!(parentRect == placedIn_)) {
        const Vector2 ap = anchoredPosition();
        placedIn_ = parentRect;
        Place(ap);
    }
    const Rect own = RectIn(parentRect);
    for (Transform* child : children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->RefreshTree(own);
}

void RectTransform::RefreshChildren() {
    const Rect own = rect();
    for (Transform* child : children())
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->RefreshTree(own);
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
    const Rect pr = ParentRect();
    if (worldPositionStays) {
        // The world placement was kept: keep the size too and read the anchored position anew.
        const Rect old = RectIn(placedIn_);
        placedIn_ = pr;
        sizeDelta_ = {old.width - pr.width * (anchorMax_.x - anchorMin_.x),
                      old.height - pr.height * (anchorMax_.y - anchorMin_.y)};
    } else {
        const Vector2 ap = anchoredPosition();
        placedIn_ = pr;
        Place(ap);
    }
    RefreshChildren();
}

}  // namespace platform::ui

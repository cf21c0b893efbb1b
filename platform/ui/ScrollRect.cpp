// Scroll view: drag with a rubber band past the edges, inertia and the spring back, on real time.
#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform::ui {

namespace {

// Moves scroll content by drag, spring, inertia or a set normalized position, measured in the
// view's local space. UpdateBounds stores the view and content boxes, and CalculateOffset reads
// them to tell how far the content must move to cover the view again, so the boxes must be fresh
// before it runs. A drag works from the positions stored in OnBeginDrag; while it lasts LateUpdate
// measures velocity instead of moving the content, and after release it spends that velocity or
// springs back.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Grows ever more slowly towards viewSize: 100 past the edge of a 200 view gives (1 - 1 /
    // 1.275) * 200, about 43.
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize *
           Mathf::Sign(overStretching);
}

// A critically damped spring towards the target (what scroll views use to settle).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x), so the decay follows the time passed rather than the number of frames.
    const float ex = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * ex;
    float out = target + (change + temp) * ex;
    // Holds when the step went past the target; out then lands on it and the velocity becomes
    // zero.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0.0f;
    }
    return out;
}

float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

bool ScrollRect::UpdateBounds() {
    RectTransform* view = ViewRect();
    RectTransform* c = content.get();
    if (!view || !c) return false;
    const Rect vr = view->rect();
    viewBounds_ = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
    Vector3 corners[4];
    // The corners go through world space into the view's local space, so scaled or rotated content
    // still gets a box that encloses it.
    c->GetWorldCorners(corners);
    const Matrix4x4 toView = view->worldToLocalMatrix();
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{-lo.x, -lo.y};
    for (const Vector3& w : corners) {
        const Vector3 p = toView.MultiplyPoint(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Vector2 size = hi - lo;
    Vector2 centre = (lo + hi) * 0.5f;
    const Vector2 excess = viewBounds_.size() - size;
    const Vector2 pv = c->pivot();
    if (excess.x > 0) {
        // Pivot 0 keeps the lower edge and pivot 1 the upper. With a view of 0..100 and content of
        // 0..60 at pivot 0, the excess is 40, the centre moves from 30 to 50 and the box becomes
        // 0..100.
        centre.x -= excess.x * (pv.x - 0.5f);
        size.x = viewBounds_.size().x;
    }
    if (excess.y > 0) {
        centre.y -= excess.y * (pv.y - 0.5f);
        size.y = viewBounds_.size().y;
    }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
    return true;
}

// Returns the correction for the content box once shifted by delta, zero on an axis without a gap.
// With a view of 0..100 and content of 0..300, a delta of 20 leaves a gap of 20 on the left and
// gives -20. UpdateBounds made the content at least view-sized, so only one side can have a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Vector2 min = contentBounds_.min + delta;
    const Vector2 max = contentBounds_.max + delta;
    if (horizontal) {
        if (min.x > viewBounds_.min.x)
            offset.x = viewBounds_.min.x - min.x;
        else if (max.x < viewBounds_.max.x)
            offset.x = viewBounds_.max.x - max.x;
    }
    if (vertical) {
        if (max.y < viewBounds_.max.y)
            offset.y = viewBounds_.max.y - max.y;
        else if (min.y > viewBounds_.min.y)
            offset.y = viewBounds_.min.y - min.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 now = c->anchoredPosition();
    // A switched-off axis keeps its present position, whatever the drag, spring or glide worked
    // out for it.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position == now) return;
    c->SetAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!isActiveAndEnabled() || !UpdateBounds()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), eventData.position, local))
        return;
    // Both starting points stay fixed for the whole drag, so OnDrag places the content from the
    // total pointer movement and adds up no per-event errors.
    pointerStartLocal_ = local;
    contentStartPosition_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || !isActiveAndEnabled() || !UpdateBounds()) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(ViewRect(), eventData.position, local))
        return;
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // The stored box matches the present position, so the delta is taken from there and not from
    // the start of the drag.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The full offset has just put the content on the edge; this gives back the damped part.
        // Pulled 100 past the left edge of a 200 view, offset is -100 and the content ends about
        // 43 past it.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

// velocity_ is kept, as LateUpdate needs it for the glide.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    if (!UpdateBounds()) return;
    const float dt = Time::unscaledDeltaTime();
    // A zero step would divide by zero in the velocity measurement below.
    if (dt <= 0) return;
    RectTransform* c = content.get();
    const Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                float speed = Axis(velocity_, axis);
                Axis(position, axis) = SmoothDamp(
                    Axis(position, axis), Axis(position, axis) + Axis(offset, axis), speed, elasticity, dt);
                // Speeds under one unit per second are dropped so that the movement comes to an
                // end.
                if (std::fabs(speed) < 1) speed = 0;
                Axis(velocity_, axis) = speed;
            } else if (inertia) {
                float& v = Axis(velocity_, axis);
                // The power makes the slowdown independent of frame rate: at 0.135 a speed of 1000
                // is 135 after one second, however many frames that took.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                Axis(position, axis) += v * dt;
            } else {
                Axis(velocity_, axis) = 0;
            }
        }
        // The glide may have crossed an edge in this step, so the correction for the whole step
        // puts the content back on it.
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia) {
        // prevPosition_ still holds the last recorded position here, so this must run before the
        // update below. The blend smooths uneven pointer input: a step of 0.02 seconds takes in
        // 20% of the new velocity.
        const Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
    }
    // The first pass only records the position; listeners hear of changes after that.
    if (!havePrev_ || c->anchoredPosition() != prevPosition_) {
        const bool notify = havePrev_;
        prevPosition_ = c->anchoredPosition();
        havePrev_ = true;
        if (notify) onValueChanged.Invoke(normalizedPosition());
    }
}

float ScrollRect::NormalizedAxis(int axis) {
    if (!UpdateBounds()) return 0;
    const float contentSize = Axis(contentBounds_.size(), axis);
    const float viewSize = Axis(viewBounds_.size(), axis);
    const float viewMin = Axis(viewBounds_.min, axis);
    const float contentMin = Axis(contentBounds_.min, axis);
    // Content that fits has no scroll range, so this gives an end value and avoids dividing by
    // zero.
    if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    if (!UpdateBounds()) return;
    const float hidden = Axis(contentBounds_.size(), axis) - Axis(viewBounds_.size(), axis);
    // Inverse of NormalizedAxis: with content of 300, a view of 0..100 and value 0.25, 200 is
    // hidden and the content's lower edge belongs at -50.
    const float wantedMin = Axis(viewBounds_.min, axis) - value * hidden;
    Vector2 anchored = content->anchoredPosition();
    const float shift = wantedMin - Axis(contentBounds_.min, axis);
    if (std::fabs(shift) <= 0.01f) return;
    Axis(anchored, axis) += shift;
    content->SetAnchoredPosition(anchored);
    // Left running, the old glide would carry the content away from the position just set.
    Axis(velocity_, axis) = 0;
    UpdateBounds();
}

Vector2 ScrollRect::normalizedPosition() { return {NormalizedAxis(0), NormalizedAxis(1)}; }
void ScrollRect::SetNormalizedPosition(Vector2 v) {
    SetNormalizedAxis(v.x, 0);
    SetNormalizedAxis(v.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() { return NormalizedAxis(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedAxis(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }

}  // namespace platform::ui

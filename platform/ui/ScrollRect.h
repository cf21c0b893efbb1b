#pragma once
// A scroll view: dragging moves its content inside the viewport; released, the content glides on
// (inertia) and springs back inside the edges (elastic) or stops at them (clamped). Its drag
// handlers are public so a component that takes a drag itself can pass it on:
//   ExecuteEvents::Execute(scrollRect->gameObject(), data, &IBeginDragHandler::OnBeginDrag);
// The content is a child of the viewport (usually with a RectMask2D).

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/UIEvent.h"

namespace platform::ui {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this object's rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring takes to pull the content back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    UIEvent<Vector2> onValueChanged;  // the normalized position

    // 0..1 per axis: 0 shows the left (bottom) end of the content, 1 the right (top) end.
    Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);

    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Box {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    RectTransform* ViewRect() const;
    bool UpdateBounds();  // false without content or viewport
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedAxis(float value, int axis);
    float NormalizedAxis(int axis);

    Box viewBounds_;
    Box contentBounds_;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    bool havePrev_ = false;
};

}  // namespace platform::ui

#pragma once
// Base of the controls a pointer works (buttons, dropdowns, input fields): the interactable flag,
// the pressed and highlighted states and a colour tint of the target graphic for each state. A
// control is interactable only while its own flag and every canvas group above it say so.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/EventInterfaces.h"

namespace platform::ui {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // seconds of real time
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic that shows the state; null: the graphic on this object.
    Ref<Graphic> targetGraphic;
    // Scale of the drawn control while it is held down (1: none); the transform is left alone.
    float pressedScale = 1.0f;

    bool IsInteractable() const;
    // Held down with the pointer still over it.
    bool IsPressed() const;
    Graphic* GetTargetGraphic() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    // Subclasses that step every frame call these first.
    void Update() override;
    void OnDisable() override;

private:
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    bool tintApplied_ = false;
};

}  // namespace platform::ui

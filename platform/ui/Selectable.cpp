// Selectable: pointer states and the colour tint that shows them.
#include "platform/ui/Selectable.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

// Tracks pointer flags from the event handlers and turns them into a tint once per Update.
// Disabled wins over pressed, and pressed over highlighted. Interactability is worked out afresh
// by walking up the parents, so a changed canvas group shows at the next Update without any
// notification.
bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        for (const CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable) return false;
            // Reached only if this group allows interaction; groups on higher objects are then not
            // asked.
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

bool Selectable::IsPressed() const { return isActiveAndEnabled() && pointerDown_ && pointerInside_; }

Graphic* Selectable::GetTargetGraphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    // A press counts as inside even if no enter event came first.
    pointerInside_ = true;
}

void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }
void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

void Selectable::Update() {
    Graphic* g = GetTargetGraphic();
    if (!g) return;
    if (transition != Transition::ColorTint) {
        // Leaving ColorTint resets the graphic to white once; later frames leave its colour alone.
        if (tintApplied_) g->CrossFadeColor(Color::White(), 0.0f);
        tintApplied_ = false;
        return;
    }
    Color c = colors.normalColor;
    if (!IsInteractable())
        c = colors.disabledColor;
    else if (IsPressed())
        c = colors.pressedColor;
    else if (pointerInside_ && !pointerDown_)
        c = colors.highlightedColor;
    // The first tint is set at once so a control never fades in from white when it appears.
    g->CrossFadeColor(c * colors.colorMultiplier, tintApplied_ ? colors.fadeDuration : 0.0f);
    tintApplied_ = true;
}

void Selectable::OnDisable() {
    // Cleared so that a control disabled while held does not come back pressed.
    pointerDown_ = false;
    pointerInside_ = false;
}

}  // namespace platform::ui

// Button: the click.
#include "platform/ui/Button.h"

namespace platform::ui {

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace platform::ui

#pragma once
// A tap target: onClick runs when a pointer goes down and up on it without dragging away, while the
// button is interactable.
//   button->onClick.AddListener(this, &GameSplash::NextClick);

#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace platform::ui

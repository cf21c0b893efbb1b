#pragma once
// Takes every pointer event on its object and runs the callbacks listed for it. Subclasses that
// handle events themselves call the base handler first, so listed callbacks still run:
//   void OnBeginDrag(PointerEventData& d) override { EventTrigger::OnBeginDrag(d); ... }
// Because it takes drags, a drag that starts on it does not reach a scroll view above unless the
// subclass forwards it (ExecuteEvents::Execute on the scroll view's object).

#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/UIEvent.h"

namespace platform::ui {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
};

class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UIEvent<PointerEventData&> callback;
    };
    std::vector<Entry> triggers;

    // Adds a callback for one event type (an entry is made when there is none yet).
    int AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn,
                    const Object* owner = nullptr);

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

private:
    void Run(EventTriggerType type, PointerEventData& eventData);
};

}  // namespace platform::ui

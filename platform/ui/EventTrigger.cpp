// EventTrigger: pointer events to the listed callbacks.
#include "platform/ui/EventTrigger.h"

namespace platform::ui {

// Stores callbacks by event type and runs them when the matching handler is called. AddListener
// joins the first entry of its type or appends a new one; the On... overrides hand their type to
// Run, which invokes the matching entries in list order.
int EventTrigger::AddListener(EventTriggerType type, std::function<void(PointerEventData&)> fn,
                              const Object* owner) {
    for (Entry& e : triggers)
        if (e.eventID == type) return e.callback.AddListener(std::move(fn), owner);
    triggers.emplace_back();
    triggers.back().eventID = type;
    return triggers.back().callback.AddListener(std::move(fn), owner);
}

// Several entries may share a type, since `triggers` is public, and Run fires them all. The size
// is read again on each turn, so a matching entry appended by a callback is reached in the same
// pass.
void EventTrigger::Run(EventTriggerType type, PointerEventData& eventData) {
    // A callback may add entries (the vector may move): each entry's list is copied before it runs.
    for (size_t i = 0; i < triggers.size(); ++i) {
        if (triggers[i].eventID != type) continue;
        UIEvent<PointerEventData&> callback = triggers[i].callback;
        callback.Invoke(eventData);
    }
}

void EventTrigger::OnPointerEnter(PointerEventData& d) { Run(EventTriggerType::PointerEnter, d); }
void EventTrigger::OnPointerExit(PointerEventData& d) { Run(EventTriggerType::PointerExit, d); }
void EventTrigger::OnPointerDown(PointerEventData& d) { Run(EventTriggerType::PointerDown, d); }
void EventTrigger::OnPointerUp(PointerEventData& d) { Run(EventTriggerType::PointerUp, d); }
void EventTrigger::OnPointerClick(PointerEventData& d) { Run(EventTriggerType::PointerClick, d); }
void EventTrigger::OnInitializePotentialDrag(PointerEventData& d) {
    Run(EventTriggerType::InitializePotentialDrag, d);
}
void EventTrigger::OnBeginDrag(PointerEventData& d) { Run(EventTriggerType::BeginDrag, d); }
void EventTrigger::OnDrag(PointerEventData& d) { Run(EventTriggerType::Drag, d); }
void EventTrigger::OnEndDrag(PointerEventData& d) { Run(EventTriggerType::EndDrag, d); }

}  // namespace platform::ui

#pragma once
// Sends one handler call to an object: every enabled component of the object that implements the
// handler gets it (what an engine's "send message by name" does). Used by the event system and by
// components that pass events on, e.g. a drag forwarded to the scroll view above:
//   ExecuteEvents::Execute(scrollView, data, &IDragHandler::OnDrag);

#include <exception>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventInterfaces.h"

namespace platform::ui::ExecuteEvents {

// The object's enabled components implementing H, in component order.
template <class H>
std::vector<H*> GetHandlers(const GameObject* target) {
    std::vector<H*> out;
    if (!target || target->IsPendingDestroy() || !target->activeInHierarchy()) return out;
    for (const auto& c : target->components()) {
        if (!c || !c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c.get())) out.push_back(h);
    }
    return out;
}

template <class H>
bool CanHandle(const GameObject* target) {
    return !GetHandlers<H>(target).empty();
}

// Calls `fn` on every handler of the object; false when the object has none.
template <class H, class D>
bool Execute(GameObject* target, D& data, void (H::*fn)(D&)) {
    const std::vector<H*> handlers = GetHandlers<H>(target);
    // A handler may destroy its neighbours at once; each one is checked before its call.
    std::vector<Ref<Component>> alive;
    alive.reserve(handlers.size());
    for (H* h : handlers) alive.emplace_back(dynamic_cast<Component*>(h));
    for (size_t i = 0; i < handlers.size(); ++i) {
        if (!alive[i]) continue;
        H* h = handlers[i];
        try {
            (h->*fn)(data);
        } catch (const std::exception& e) {
            Log::Exception(e, "UI event handler");
        }
    }
    return !handlers.empty();
}

// The object itself or its nearest parent that handles H; null when none does.
template <class H>
GameObject* GetEventHandler(GameObject* start) {
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent())
        if (CanHandle<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Executes on the first object from `start` up its parents that handles H; returns that object.
template <class H, class D>
GameObject* ExecuteHierarchy(GameObject* start, D& data, void (H::*fn)(D&)) {
    GameObject* handler = GetEventHandler<H>(start);
    if (handler) Execute(handler, data, fn);
    return handler;
}

}  // namespace platform::ui::ExecuteEvents

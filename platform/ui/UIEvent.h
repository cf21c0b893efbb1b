#pragma once
// The callback list of a UI control (a button's click, a dropdown's change). Listeners are member
// functions or functions tied to an owner; a destroyed owner's listeners are skipped and dropped, an
// invoke walks a snapshot, and a listener that throws is logged without stopping the others.

#include <functional>
#include <memory>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Object.h"

namespace platform::ui {

template <class... Args>
class UIEvent {
public:
    // `owner` (may be null: the listener lives as long as the event) ends the listener when destroyed.
    int AddListener(std::function<void(Args...)> fn, const Object* owner = nullptr) {
        if (!fn) return 0;
        Listener l;
        l.id = nextId_++;
        l.hasOwner = owner != nullptr;
        if (owner) l.owner = owner->anchor();
        l.call = std::move(fn);
        listeners_.push_back(std::move(l));
        return listeners_.back().id;
    }
    template <class T>
    int AddListener(T* owner, void (T::*method)(Args...)) {
        if (!owner || !method) return 0;
        return AddListener([owner, method](Args... args) { (owner->*method)(args...); }, owner);
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) {
        if (listeners_.empty()) return;
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& l : snapshot) {
            if (l.Dead()) continue;
            try {
                l.call(args...);
            } catch (const std::exception& e) {
                Log::Exception(e, "UI event listener");
            }
        }
        std::erase_if(listeners_, [](const Listener& l) { return l.Dead(); });
    }

private:
    struct Listener {
        int id = 0;
        bool hasOwner = false;
        std::shared_ptr<detail::Anchor> owner;
        std::function<void(Args...)> call;
        bool Dead() const { return hasOwner && (!owner || !owner->object); }
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

}  // namespace platform::ui

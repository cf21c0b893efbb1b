#pragma once
// Multicast notification. A listener is (owner, member function), so two equal subscriptions compare
// equal; a raise walks the list as it stood when the raise began (listeners removed meanwhile are still
// called, ones added wait for the next raise), skips destroyed owners, and survives a listener that throws.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Object.h"

namespace platform {

template <class... Args>
class Event {
public:
    template <class T>
    void Subscribe(T* owner, void (T::*method)(Args...)) {
        if (!owner || !method) return;
        Listener l;
        l.owner = static_cast<const Object*>(owner)->anchor();
        l.ownerKey = owner;
        l.key = KeyOf(method);
        l.type = &typeid(T);
        l.call = [owner, method](Args... args) { (owner->*method)(args...); };
        listeners_.push_back(std::move(l));
    }

    // Removes the most recent equal subscription; false when there is none.
    template <class T>
    bool Unsubscribe(T* owner, void (T::*method)(Args...)) {
        auto key = KeyOf(method);
        for (size_t i = listeners_.size(); i-- > 0;) {
            const Listener& l = listeners_[i];
            if (l.ownerKey == owner && *l.type == typeid(T) && l.key == key) {
                listeners_.erase(listeners_.begin() + static_cast<long>(i));
                return true;
            }
        }
        return false;
    }

    void Raise(Args... args) {
        if (listeners_.empty()) return;
        std::vector<Listener> snapshot = listeners_;
        for (auto& l : snapshot) {
            if (!l.owner || !l.owner->object) continue;
            try {
                l.call(args...);
            } catch (const std::exception& e) {
                Log::Exception(e, "event listener");
            }
        }
        PruneDead();
    }

    void Clear() { listeners_.clear(); }
    int Count() const { return static_cast<int>(listeners_.size()); }
    bool empty() const { return listeners_.empty(); }

private:
    using Key = std::array<unsigned char, sizeof(void (Object::*)())>;
    struct Listener {
        std::shared_ptr<detail::Anchor> owner;
        const void* ownerKey = nullptr;
        Key key{};
        const std::type_info* type = nullptr;
        std::function<void(Args...)> call;
    };

    template <class M>
    static Key KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key), "member function pointer too large");
        Key k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }

    void PruneDead() {
        std::erase_if(listeners_, [](const Listener& l) { return !l.owner || !l.owner->object; });
    }

    std::vector<Listener> listeners_;
};

}  // namespace platform

#pragma once
// Multicast notification. A listener is (owner, member function), so two equal subscriptions compare
// equal; a raise walks the list as it stood when the raise began (listeners removed meanwhile are still
// called, ones added wait for the next raise), skips destroyed owners, and survives a listener that throws.
// A routine can also await the next raise: `auto args = co_await event.NextRaise().Within(3.0f);`.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Object.h"
#include "platform/time/Await.h"

namespace platform {

namespace detail {
// What awaiting a raise hands back: true, the one argument, or all of them; empty after the time limit.
template <class... Args>
struct RaiseResult {
    using type = std::optional<std::tuple<std::decay_t<Args>...>>;
};
template <>
struct RaiseResult<> {
    using type = bool;
};
template <class A>
struct RaiseResult<A> {
    using type = std::optional<std::decay_t<A>>;
};
}  // namespace detail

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

    using RaiseResult = typename detail::RaiseResult<Args...>::type;

    // Resumes the awaiting routine after the next raise; a raise is seen by the waits that stood before
    // it began. Dropping the wait (stopped routine, time limit) takes it off the event.
    Awaiting<RaiseResult> NextRaise() {
        auto waiter = std::make_shared<RaiseResult>();
        waiters_.push_back(waiter);
        return Awaiting<RaiseResult>(Until([waiter] { return static_cast<bool>(*waiter); }, waiter),
                                     [waiter] { return *waiter; });
    }
    // Waits still standing for the next raise.
    int WaiterCount() const {
        int n = 0;
        for (const auto& w : waiters_) n += w.expired() ? 0 : 1;
        return n;
    }

    void Raise(Args... args) {
        if (!waiters_.empty()) {
            std::vector<std::weak_ptr<RaiseResult>> waiting = std::move(waiters_);
            waiters_.clear();
            for (auto& w : waiting) {
                if (auto result = w.lock()) {
                    if constexpr (sizeof...(Args) == 0) {
                        *result = true;
                    } else if constexpr (sizeof...(Args) == 1) {
                        result->emplace(args...);
                    } else {
                        result->emplace(std::make_tuple(args...));
                    }
                }
            }
        }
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
    std::vector<std::weak_ptr<RaiseResult>> waiters_;
};

}  // namespace platform

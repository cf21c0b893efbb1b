#pragma once
// Callbacks bound to their owner, for tweens, events and loads that may call back after the owner is
// gone: the call does nothing once the owner has been destroyed.
//   seq.OnComplete(platform::BoundTo(this, &BounceAnim::KillCheck));
//   entrance->DropIn(1, dly, platform::BoundTo(this, [this] { OnBookLanded(); }));

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/scene/Ref.h"

namespace platform {

template <class T, class F>
auto BoundTo(T* owner, F fn) {
    if constexpr (std::is_member_function_pointer_v<F>) {
        return [ref = Ref<T>(owner), fn](auto&&... args) {
            if (T* o = ref.get()) (o->*fn)(std::forward<decltype(args)>(args)...);
        };
    } else {
        return [ref = Ref<T>(owner), fn = std::move(fn)](auto&&... args) mutable {
            if (ref) fn(std::forward<decltype(args)>(args)...);
        };
    }
}

}  // namespace platform

#pragma once
// Weak handle to a scene object or component: reads empty once the object is destroyed.

#include <memory>
#include <type_traits>

#include "platform/scene/Object.h"

namespace platform {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: lets a Ref be cleared with = nullptr
    Ref(T* object) {        // NOLINT: taking a handle from a pointer is the common case
        if (object) {
            anchor_ = static_cast<const Object*>(object)->anchor();
            ptr_ = object;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT

    T* get() const { return (anchor_ && anchor_->object) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // True when the handle once pointed at something that has since been destroyed.
    bool IsDestroyed() const { return anchor_ && !anchor_->object; }
    void Reset() {
        anchor_.reset();
        ptr_ = nullptr;
    }

    template <class U>
    Ref<U> Cast() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    std::shared_ptr<detail::Anchor> anchor_;
    T* ptr_ = nullptr;
};

}  // namespace platform

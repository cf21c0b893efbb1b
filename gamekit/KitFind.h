#pragma once
// A quiet lookup of an app manager: the kit asks "is there an event hub?" in many places where a
// missing manager is normal (tests, developer scenes), so a miss must not warn.

#include "platform/scene/GameObject.h"

namespace kit {

template <class T>
T* Existing() {
    if (!platform::FindObjectOfType<T>()) return nullptr;
    return T::instance();
}

}  // namespace kit

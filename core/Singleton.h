#pragma once
// Base of the long-lived managers: one instance per manager class, found on first use and kept
// across every scene change; a copy made while another is registered removes itself.

#include <string>
#include <typeinfo>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

// The readable name of a manager class, as the warnings print it.
std::string SingletonTypeName(const std::type_info& type);

template <class T>
class Singleton : public platform::Component {
public:
    // The registered instance; else an active one in the loaded scenes, which is then registered;
    // else a warning and none.
    static T* instance() {
        if (T* registered = myinstance.get()) return registered;
        if (T* found = platform::FindObjectOfType<T>()) {
            myinstance = found;
            return found;
        }
        platform::Log::Warning("An instance of " + SingletonTypeName(typeid(T)) +
                               " is needed in the scene, but there is none.");
        return nullptr;
    }

    // The same lookup without the warning, for callers to whom a missing manager is normal (tests,
    // developer scenes): the registered instance first, so a hot path does not scan the scene.
    static T* existing() {
        if (T* registered = myinstance.get()) return registered;
        if (T* found = platform::FindObjectOfType<T>()) {
            myinstance = found;
            return found;
        }
        return nullptr;
    }

protected:
    void Awake() override { SingletonAwake(); }

    // The base creation step. Registration waits for the first instance() call, so a copy made
    // before any lookup survives too. False when this copy destroyed itself: the manager's own
    // set-up must not run then.
    bool SingletonAwake() {
        T* registered = myinstance.get();
        if (!registered || registered == static_cast<T*>(this)) {
            platform::DontDestroyOnLoad(gameObject());
            return true;
        }
        platform::Log::Info("DESTROYING SINGLETON " + ToString());
        platform::DestroyImmediate(gameObject());
        return false;
    }

    static inline platform::Ref<T> myinstance;
};

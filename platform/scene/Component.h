#pragma once
// Base of every behaviour on a scene object. The engine calls the steps at named moments:
// Awake (creation), OnEnable, Start (before the first Update), Update, LateUpdate, OnDisable, OnDestroy.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

namespace platform {

class GameObject;
class Transform;
class Collider2D;
namespace detail {
struct WorldAccess;
}

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // "Name (Class)", as the engine prints objects.
    std::string ToString() const;
    // Class name shown in logs; defaults to the demangled type name.
    virtual std::string ClassName() const;

    // Routines hosted here end with this component (or its object's deactivation).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed calls by name. Only names registered with RegisterInvokable can be invoked.
    void Invoke(const std::string& methodName, float delay);
    void InvokeRepeating(const std::string& methodName, float delay, float repeatRate);
    void CancelInvoke(const std::string& methodName);
    void CancelInvoke();
    bool IsInvoking(const std::string& methodName) const;
    bool IsInvoking() const;

    // Trigger contacts between colliders, computed once per frame by the physics world.
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    void RegisterInvokable(const std::string& methodName, std::function<void()> method);

private:
    friend class GameObject;
    friend struct detail::WorldAccess;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    bool startQueued_ = false;
    bool inUpdateList_ = false;
    size_t worldIndex_ = 0;
    std::unordered_map<std::string, std::function<void()>> invokables_;
};

}  // namespace platform

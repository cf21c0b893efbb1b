#pragma once
// A scene object: name, tag, active flag, a transform and components. Scenes own their objects.

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace platform {

class GameObject : public Object {
public:
    // Creates an object in the active scene (or under `parent`, in its scene).
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    // Same, with a component type that replaces the plain transform (e.g. a UI rect transform).
    template <class TTransform>
    static GameObject* CreateWithTransform(const std::string& name, Transform* parent = nullptr);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    int sceneId() const { return sceneId_; }
    // True once Destroy has been asked for; the object goes at the end of the frame.
    bool IsPendingDestroy() const { return pendingDestroy_; }

    template <class T>
    T* AddComponent();
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    std::string ToString() const;

private:
    friend struct detail::WorldAccess;
    friend class Transform;
    friend class Component;
    GameObject() = default;
    static GameObject* CreateWith(const std::string& name, Transform* parent, std::unique_ptr<Transform> t);
    Component* AttachComponent(std::unique_ptr<Component> c);
    void SetActiveInHierarchy(bool value);

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool destroying_ = false;
    int sceneId_ = 0;
    size_t worldIndex_ = 0;
};

// Destroy at the end of this frame (or after `delay` seconds of game time).
void Destroy(GameObject* object, float delay = 0.0f);
void Destroy(Component* component, float delay = 0.0f);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// Keeps a root object (moved to the root when it has a parent) across scene loads.
void DontDestroyOnLoad(GameObject* object);

// Every live object, in creation order (kept objects included).
std::vector<GameObject*> AllGameObjects();
GameObject* FindGameObject(const std::string& name);  // active objects only
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* go : AllGameObjects()) {
        if (go->IsPendingDestroy() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (auto& c : go->components())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* go : AllGameObjects()) {
        if (go->IsPendingDestroy() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (auto& c : go->components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

// Objects built inside a batch get their creation steps only when the outermost batch closes,
// so a scene or template sees all of its objects before any Awake runs.
class BuildBatch {
public:
    BuildBatch();
    ~BuildBatch();
    BuildBatch(const BuildBatch&) = delete;
    BuildBatch& operator=(const BuildBatch&) = delete;
};

// ---- templates ----

template <class T>
GameObject* GameObject::CreateWithTransform(const std::string& objectName, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, T>);
    return CreateWith(objectName, parent, std::make_unique<T>());
}

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>();
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (c && !c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (c && !c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children()) {
        auto sub = child->gameObject()->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

}  // namespace platform

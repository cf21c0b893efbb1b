/*
 * Keeps a registry of factories by key and builds object hierarchies from them, at once or on a
 * later frame. The immediate calls run the factory inside a BuildBatch, attach and place the
 * result, and let the batch wake the components when its scope ends. The asynchronous calls only
 * queue a request; ProcessTemplateLoads later builds it through the same immediate path and hands
 * the object to a callback or to a waiting routine.
 */
#include "platform/scene/Templates.h"

#include <map>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace platform {

namespace {
// A local static exists from its first use on, so registrars in other source files can run in
// whatever order the program initialises them.
std::map<std::string, TemplateFactory>& Factories() {
    static std::map<std::string, TemplateFactory> f;  // filled from static initialisers
    return f;
}
// What an awaiting routine reads: set once the build ran.
struct AwaitedBuild {
    detail::Wakeup wake;
    Ref<GameObject> built;
};
struct PendingInstantiate {
    std::string key;
    Ref<Transform> parent;
    // Tells a request made without a parent from one whose parent has since been destroyed, as
    // both leave the handle null.
    bool hadParent;
    std::function<void(GameObject*)> done;
    int64_t requestedFrame;
    bool awaited = false;
    // Weak, so the queue does not keep the wait alive: once the awaiting side lets go, the lock in
    // ProcessTemplateLoads fails and the build is skipped.
    std::weak_ptr<AwaitedBuild> waiter;
};
std::vector<PendingInstantiate>& Pending() {
    static std::vector<PendingInstantiate> p;
    return p;
}
}  // namespace

namespace Templates {
void Register(const std::string& key, TemplateFactory factory) { Factories()[key] = std::move(factory); }

bool Has(const std::string& key) { return Factories().count(key) > 0; }

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (auto& [k, f] : Factories()) keys.push_back(k);
    return keys;
}

GameObject* Instantiate(const std::string& key, Transform* parent) {
    auto it = Factories().find(key);
    if (it == Factories().end()) {
        Log::Error("Template '" + key + "' does not exist");
        return nullptr;
    }
    GameObject* root = nullptr;
    {
        BuildBatch batch;
        try {
            root = it->second(parent);
        } catch (const std::exception& e) {
            Log::Exception(e, "template factory");
            root = nullptr;
        }
        if (root && parent && root->transform()->parent() != parent)
            root->transform()->SetParent(parent, false);
    }
    if (!root) Log::Error("Template '" + key + "' built nothing");
    return root;
}

GameObject* Instantiate(const std::string& key, Vector3 worldPosition, Transform* parent) {
    auto it = Factories().find(key);
    if (it == Factories().end()) {
        Log::Error("Template '" + key + "' does not exist");
        return nullptr;
    }
    GameObject* root = nullptr;
    {
        BuildBatch batch;
        try {
            root = it->second(parent);
        } catch (const std::exception& e) {
            Log::Exception(e, "template factory");
            root = nullptr;
        }
        // Parent first, then world position, because SetPosition converts through the current
        // parent. Both happen before the batch ends, so Awake already sees the final place.
        if (root) {
            if (parent && root->transform()->parent() != parent) root->transform()->SetParent(parent, false);
            root->transform()->SetPosition(worldPosition);
        }
    }
    if (!root) Log::Error("Template '" + key + "' built nothing");
    return root;
}

void InstantiateAsync(const std::string& key, Transform* parent, std::function<void(GameObject*)> done) {
    Pending().push_back(
        {key, Ref<Transform>(parent), parent != nullptr, std::move(done), Time::frameCount(), false, {}});
}

Awaiting<GameObject*> InstantiateAsync(const std::string& key, Transform* parent) {
    auto build = std::make_shared<AwaitedBuild>();
    Pending().push_back(
        {key, Ref<Transform>(parent), parent != nullptr, nullptr, Time::frameCount(), true, build});
    // The pointer to wake shares ownership of the whole AwaitedBuild, so holding the wait is what
    // keeps the request wanted.
    return Awaiting<GameObject*>(std::shared_ptr<detail::Wakeup>(build, &build->wake),
                                 [build] { return build->built.get(); });
}
}  // namespace Templates

namespace detail {
void ProcessTemplateLoads() {
    auto& pending = Pending();
    if (pending.empty()) return;
    std::vector<PendingInstantiate> due, later;
    // A request made in frame 10 is due from frame 11. Replacing the queue before building lets
    // factories and callbacks add requests without disturbing the loop below, and those wait for a
    // later frame.
    for (auto& p : pending) (p.requestedFrame < Time::frameCount() ? due : later).push_back(std::move(p));
    pending = std::move(later);
    for (auto& p : due) {
        std::shared_ptr<AwaitedBuild> waiter = p.waiter.lock();
        if (p.awaited && !waiter) continue;  // nobody waits for it any more
        GameObject* go = nullptr;
        if (p.hadParent && !p.parent) {
            Log::Warning("Template '" + p.key + "' arrived after its parent was destroyed; not created");
        } else {
            go = Templates::Instantiate(p.key, p.parent.get());
        }
        if (p.done) Guarded("template callback", [&] { p.done(go); });
        if (waiter) {
            waiter->built = go;
            waiter->wake.Happen();  // the routine takes the object before it first starts
        }
    }
}
void ResetTemplateLoads() { Pending().clear(); }
}  // namespace detail

}  // namespace platform

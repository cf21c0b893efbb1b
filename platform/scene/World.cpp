/*
 * Owns the scene's objects and drives their components through Awake, OnEnable, Start, the
 * per-frame updates, OnDisable and OnDestroy. Attaching a component activates it at once, or at
 * the end of the outermost BuildBatch; activation queues its Start, and updates reach it once
 * RunStarts has handled it. Destruction is split: DestroyImmediate runs the callbacks, unlinks and
 * nulls list slots, while EndFrameCleanup frees the memory and closes the gaps. That split lets
 * callbacks create and destroy objects while a pass is running over the same lists, which live in
 * one World.
 */
#include "platform/scene/World.h"

#include <cxxabi.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace platform {

namespace detail {

struct WorldAccess {
    static bool& Awoken(Component* c) { return c->awoken_; }
    static bool& Started(Component* c) { return c->started_; }
    static bool& EnableCalled(Component* c) { return c->enableCalled_; }
    static bool& Destroyed(Component* c) { return c->destroyed_; }
    static bool& StartQueued(Component* c) { return c->startQueued_; }
    static bool& InUpdateList(Component* c) { return c->inUpdateList_; }
    static size_t& Index(Component* c) { return c->worldIndex_; }
    static size_t& Index(GameObject* g) { return g->worldIndex_; }
    static bool& PendingDestroy(GameObject* g) { return g->pendingDestroy_; }
    static bool& Destroying(GameObject* g) { return g->destroying_; }
    static int& SceneId(GameObject* g) { return g->sceneId_; }
    static std::vector<std::unique_ptr<Component>>& Components(GameObject* g) { return g->components_; }
    static void CallAwake(Component* c) { c->Awake(); }
    static void CallOnEnable(Component* c) { c->OnEnable(); }
    static void CallStart(Component* c) { c->Start(); }
    static void CallUpdate(Component* c) { c->Update(); }
    static void CallLateUpdate(Component* c) { c->LateUpdate(); }
    static void CallOnDisable(Component* c) { c->OnDisable(); }
    static void CallOnDestroy(Component* c) { c->OnDestroy(); }
    static void Clear(Object* o) { o->ClearAnchor(); }
    static std::unordered_map<std::string, std::function<void()>>& Invokables(Component* c) {
        return c->invokables_;
    }
};

}  // namespace detail

namespace {
using W = detail::WorldAccess;

// Cancelling just sets a flag, because TickInvokes may be in the middle of the list; it erases
// flagged entries after its loop. hostKey is compared and never followed, so it still matches once
// host has gone null.
struct InvokeEntry {
    Ref<Component> host;
    const Component* hostKey;
    std::string name;
    double at;
    float repeat;
    bool repeating;
    bool cancelled = false;
};

struct DestroyRequest {
    Ref<GameObject> object;
    Ref<Component> component;
    double at;
};

struct World {
    // An object's worldIndex_ is its slot here. Destroying nulls the slot without shifting the
    // others, so indices hold until EndFrameCleanup renumbers them.
    std::vector<std::unique_ptr<GameObject>> objects;  // creation order; empty slots compacted
    std::vector<Component*> behaviours;                // creation order for the per-frame steps
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<Component>> pendingAwake;
    std::vector<DestroyRequest> destroyQueue;
    std::vector<InvokeEntry> invokes;
    // Destroyed objects wait here so that a method of theirs still on the call stack keeps valid
    // memory until EndFrameCleanup.
    std::vector<std::unique_ptr<GameObject>> graveyard;
    std::vector<Ref<GameObject>> componentCompaction;  // objects that lost a component this frame
    int batchDepth = 0;
    int activeSceneId = 1;
    bool objectsDirty = false;
    bool behavioursDirty = false;
};
World& TheWorld() {
    static World w;
    return w;
}

// Brings a component as far as its state allows and can be called repeatedly: the flags keep Awake
// to once, OnEnable to once per enabling and Start to one queue entry. A disabled component on an
// active object still gets Awake. Each flag is set before its callback, so a callback that leads
// back here does not run it twice.
void ActivateComponent(Component* c) {
    GameObject* go = c->gameObject();
    if (!go || !go->activeInHierarchy() || W::Destroyed(c)) return;
    Ref<Component> alive(c);
    if (!W::Awoken(c)) {
        W::Awoken(c) = true;
        detail::Guarded("Awake", [c] { W::CallAwake(c); });
        if (!alive || W::Destroyed(c)) return;
    }
    // Asked after Awake, which may have disabled the component or switched the object off.
    if (c->enabled() && !W::EnableCalled(c) && go->activeInHierarchy()) {
        W::EnableCalled(c) = true;
        detail::Guarded("OnEnable", [c] { W::CallOnEnable(c); });
        if (!alive || W::Destroyed(c)) return;
        // Disabling and enabling again before the first Start must not queue a second one.
        if (!W::Started(c) && !W::StartQueued(c)) {
            W::StartQueued(c) = true;
            TheWorld().startQueue.push_back(alive);
        }
    }
}

// OnDisable runs just for a component whose OnEnable has been called, which keeps the two paired.
// Routines are left alone here; callers stop them where that is wanted.
void DisableComponent(Component* c) {
    if (!W::EnableCalled(c)) return;
    W::EnableCalled(c) = false;
    detail::Guarded("OnDisable", [c] { W::CallOnDisable(c); });
}

// Parents come before their children; DestroyImmediate walks the result backwards to clear
// children first.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children()) CollectSubtree(child->gameObject(), out);
}

// Gives the bare class name: game::ui::Panel becomes Panel. The demangler allocates its text with
// malloc, hence the free, and if it fails the raw name is used.
std::string Demangle(const char* mangled) {
    int status = 0;
    char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && out) ? out : mangled;
    std::free(out);
    auto pos = name.rfind("::");
    if (pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}
}  // namespace

namespace detail {

// A callback that throws is logged here and the caller's loop goes on, so the remaining components
// still get their turn.
void Guarded(const char* where, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(e, where);
    } catch (...) {
        Log::Error(std::string("Something that is not a std::exception escaped ") + where);
    }
}

void RunStarts() {
    World& w = TheWorld();
    // Components enabled during a Start get theirs in the same pass.
    for (size_t i = 0; i < w.startQueue.size(); ++i) {
        // Read by index on each turn, as a Start that enables components can grow the queue and
        // move its storage.
        Component* c = w.startQueue[i].get();
        if (!c) continue;
        // Cleared even when Start is skipped below: a component that is disabled now can then be
        // queued again by ActivateComponent when it is enabled.
        W::StartQueued(c) = false;
        if (W::Started(c) || W::Destroyed(c) || !c->isActiveAndEnabled()) continue;
        if (c->gameObject()->IsPendingDestroy()) continue;
        W::Started(c) = true;
        Guarded("Start", [c] { W::CallStart(c); });
    }
    w.startQueue.clear();
}

void RunUpdates() {
    World& w = TheWorld();
    // The count is fixed up front, so components added during the pass wait for a later one. Those
    // destroyed during it leave a null slot, which keeps the remaining indices right.
    size_t n = w.behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = w.behaviours[i];
        if (!c || !W::Started(c) || !c->enabled() || !c->gameObject()->activeInHierarchy()) continue;
        try {
            W::CallUpdate(c);
        } catch (const std::exception& e) {
            Log::Exception(e, "Update");
        }
    }
}

void RunLateUpdates() {
    World& w = TheWorld();
    // Counted afresh, so a component added during Update is in range, yet it is passed over until
    // it has been started.
    size_t n = w.behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = w.behaviours[i];
        if (!c || !W::Started(c) || !c->enabled() || !c->gameObject()->activeInHierarchy()) continue;
        try {
            W::CallLateUpdate(c);
        } catch (const std::exception& e) {
            Log::Exception(e, "LateUpdate");
        }
    }
}

// Runs an entry at most once per call. A repeating one due at 1.0 with a rate of 0.1, seen at
// 1.35, runs once and moves to 1.1, so it catches up over the next calls instead of in a burst.
void TickInvokes() {
    World& w = TheWorld();
    double now = Time::timeAsDouble();
    // Entries added by a callback lie beyond n and wait for the next call. They may also move the
    // list's storage, so entries are reached by index and no reference is held across the
    // callback.
    size_t n = w.invokes.size();
    for (size_t i = 0; i < n; ++i) {
        if (w.invokes[i].cancelled || w.invokes[i].at > now + 1e-5) continue;
        Component* host = w.invokes[i].host.get();
        std::string name = w.invokes[i].name;
        // Rescheduled or marked before the call, so the callback can cancel its own repetition and
        // IsInvoking no longer counts a one-shot while it runs.
        if (w.invokes[i].repeating) {
            w.invokes[i].at += std::max(0.0001f, w.invokes[i].repeat);
        } else {
            w.invokes[i].cancelled = true;
        }
        if (!host) {
            w.invokes[i].cancelled = true;
            continue;
        }
        auto& table = W::Invokables(host);
        auto it = table.find(name);
        if (it == table.end()) continue;
        // A copy, because the callback may register another function under its own name and so
        // replace the one being run.
        std::function<void()> fn = it->second;
        Guarded("Invoke", fn);
    }
    std::erase_if(w.invokes, [](const InvokeEntry& e) { return e.cancelled; });
}

void ProcessDestroyQueue() {
    World& w = TheWorld();
    double now = Time::timeAsDouble();
    // Destroying may queue more destruction (OnDestroy of a parent); loop until settled.
    for (int pass = 0; pass < 8; ++pass) {
        // The queue is split and put back before destroying, since OnDestroy may add requests to
        // it. One made there without delay is due in the next pass; what eight passes leave over
        // stays queued for the next call.
        std::vector<DestroyRequest> due;
        std::vector<DestroyRequest> later;
        for (auto& r : w.destroyQueue) (r.at <= now + 1e-5 ? due : later).push_back(r);
        w.destroyQueue = std::move(later);
        if (due.empty()) break;
        for (auto& r : due) {
            if (GameObject* go = r.object.get())
                DestroyImmediate(go);
            else if (Component* c = r.component.get())
                DestroyImmediate(c);
        }
    }
}

// Pointers to objects and components destroyed since the last cleanup become invalid here, so none
// of their methods may still be running.
void EndFrameCleanup() {
    World& w = TheWorld();
    w.graveyard.clear();
    for (auto& r : w.componentCompaction)
        if (GameObject* g = r.get())
            std::erase_if(W::Components(g),
                          [](const std::unique_ptr<Component>& c) { return W::Destroyed(c.get()); });
    w.componentCompaction.clear();
    if (w.objectsDirty) {
        std::erase_if(w.objects, [](const std::unique_ptr<GameObject>& o) { return !o; });
        // Closing the gap in A, null, C moves C from slot 2 to slot 1; without a new index
        // DestroyImmediate would not find it in its slot.
        for (size_t i = 0; i < w.objects.size(); ++i) W::Index(w.objects[i].get()) = i;
        w.objectsDirty = false;
    }
    if (w.behavioursDirty) {
        std::erase(w.behaviours, nullptr);
        for (size_t i = 0; i < w.behaviours.size(); ++i) W::Index(w.behaviours[i]) = i;
        w.behavioursDirty = false;
    }
}

// Roots are enough, as DestroyImmediate takes the whole subtree. Those with scene id 0 are spared
// unless includeKept is set; a full clear also empties the queues, so no start, invoke or delayed
// destroy carries over.
void DestroyAllObjects(bool includeKept) {
    World& w = TheWorld();
    std::vector<GameObject*> roots;
    for (auto& o : w.objects)
        if (o && !o->transform()->parent() && (includeKept || W::SceneId(o.get()) != 0))
            roots.push_back(o.get());
    // Held by handle, because an OnDestroy may destroy another root before its turn.
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (GameObject* go = r.get()) DestroyImmediate(go);
    if (includeKept) {
        w.startQueue.clear();
        w.pendingAwake.clear();
        w.destroyQueue.clear();
        w.invokes.clear();
    }
    EndFrameCleanup();
}

int ActiveSceneId() { return TheWorld().activeSceneId; }
void SetActiveSceneId(int id) { TheWorld().activeSceneId = id; }
int LiveObjectCount() {
    int n = 0;
    for (auto& o : TheWorld().objects)
        if (o) ++n;
    return n;
}

void CancelInvokesOf(const Component* host) {
    for (auto& e : TheWorld().invokes)
        if (e.hostKey == host) e.cancelled = true;
}

}  // namespace detail

// ---- BuildBatch ----

BuildBatch::BuildBatch() { ++TheWorld().batchDepth; }

BuildBatch::~BuildBatch() {
    World& w = TheWorld();
    if (--w.batchDepth > 0) return;
    // Awake may create objects of its own; those run at once since the batch is closed.
    std::vector<Ref<Component>> pending = std::move(w.pendingAwake);
    w.pendingAwake.clear();
    // An earlier Awake may destroy a later component, hence the handles. A component on an
    // inactive object is passed over by ActivateComponent and wakes when the object is activated.
    for (auto& r : pending)
        if (Component* c = r.get()) ActivateComponent(c);
}

// ---- GameObject ----

GameObject* GameObject::Create(const std::string& objectName, Transform* parent) {
    return CreateWith(objectName, parent, std::make_unique<Transform>());
}

// The world owns the object and the caller gets a plain pointer. It starts in the active scene;
// SetParent then replaces the scene id by the parent's and takes over its active state.
GameObject* GameObject::CreateWith(const std::string& objectName, Transform* parent,
                                   std::unique_ptr<Transform> t) {
    World& w = TheWorld();
    std::unique_ptr<GameObject> owned(new GameObject());
    GameObject* go = owned.get();
    go->name = objectName;
    go->sceneId_ = w.activeSceneId;
    go->worldIndex_ = w.objects.size();
    w.objects.push_back(std::move(owned));
    go->transform_ = t.get();
    go->AttachComponent(std::move(t));
    if (parent) go->transform_->SetParent(parent, false);
    return go;
}

GameObject::~GameObject() = default;

// Outside a batch, Awake and OnEnable have already run on return if the object is active, so
// values they need must be set earlier or the attach be put inside a BuildBatch.
Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    World& w = TheWorld();
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    if (!dynamic_cast<Transform*>(raw)) {
        raw->worldIndex_ = w.behaviours.size();
        raw->inUpdateList_ = true;
        w.behaviours.push_back(raw);
    } else {
        // Transforms count as awoken and started, so they get neither Awake nor Start and stay out
        // of the per-frame list; their OnEnable still runs.
        raw->awoken_ = true;
        raw->started_ = true;
    }
    if (w.batchDepth > 0)
        w.pendingAwake.emplace_back(raw);
    else
        ActivateComponent(raw);
    return raw;
}

// Stores the object's own setting and works out the effective state: an object set active under an
// inactive parent stays off until the parent comes on, when SetActiveInHierarchy reads
// activeSelf_.
void GameObject::SetActive(bool active) {
    if (destroying_) return;
    activeSelf_ = active;
    Transform* p = transform_->parent();
    bool should = active && (!p || p->gameObject()->activeInHierarchy());
    SetActiveInHierarchy(should);
}

// Applies the effective state to the components and then to the children. Callbacks may add
// components, so the size is read again each turn, and may destroy the object, so self is checked
// as well.
void GameObject::SetActiveInHierarchy(bool value) {
    if (value == activeInHierarchy_) return;
    activeInHierarchy_ = value;
    Ref<GameObject> self(this);
    World& w = TheWorld();
    if (value) {
        for (size_t i = 0; i < components_.size() && self; ++i) {
            Component* c = components_[i].get();
            if (w.batchDepth > 0 && !c->awoken_) continue;  // the batch will wake it
            ActivateComponent(c);
        }
    } else {
        for (size_t i = 0; i < components_.size() && self; ++i) {
            Component* c = components_[i].get();
            DisableComponent(c);
            // Routines end when the object is deactivated; SetEnabled(false) on the component
            // alone does not stop them.
            StopRoutinesOf(c);
        }
    }
    if (!self) return;
    // Copied as handles, since callbacks may reparent or destroy children.
    std::vector<Ref<GameObject>> kids;
    for (Transform* child : transform_->children()) kids.emplace_back(child->gameObject());
    for (auto& k : kids) {
        GameObject* g = k.get();
        if (!g || !self) continue;
        // Uses the current state and not value, because a callback may have switched this object
        // back meanwhile.
        g->SetActiveInHierarchy(activeInHierarchy_ && g->activeSelf_);
    }
}

std::string GameObject::ToString() const { return name + " (GameObject)"; }

// ---- Component ----

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string none;
    return gameObject_ ? gameObject_->name : none;
}

// On an inactive object or before Awake just the flag changes; ActivateComponent reads it later.
void Component::SetEnabled(bool value) {
    if (enabled_ == value || destroyed_) return;
    enabled_ = value;
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
    if (value)
        ActivateComponent(this);
    else
        DisableComponent(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

std::string Component::ToString() const { return name() + " (" + ClassName() + ")"; }

std::string Component::ClassName() const { return Demangle(typeid(*this).name()); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (destroyed_) return {};
    return platform::StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { platform::StopRoutine(handle); }

void Component::StopAllRoutines() { StopRoutinesOf(this); }

void Component::RegisterInvokable(const std::string& methodName, std::function<void()> method) {
    invokables_[methodName] = std::move(method);
}

// The method must have been registered with RegisterInvokable. A negative delay counts as zero,
// and even then the call waits for TickInvokes.
void Component::Invoke(const std::string& methodName, float delay) {
    if (!invokables_.count(methodName)) {
        Log::Warning("Trying to Invoke method: " + ClassName() + "." + methodName + " couldn't be called.");
        return;
    }
    TheWorld().invokes.push_back(
        {Ref<Component>(this), this, methodName, Time::timeAsDouble() + std::max(0.0f, delay), 0, false});
}

void Component::InvokeRepeating(const std::string& methodName, float delay, float repeatRate) {
    if (!invokables_.count(methodName)) {
        Log::Warning("Trying to Invoke method: " + ClassName() + "." + methodName + " couldn't be called.");
        return;
    }
    TheWorld().invokes.push_back({Ref<Component>(this), this, methodName,
                                  Time::timeAsDouble() + std::max(0.0f, delay), repeatRate, true});
}

void Component::CancelInvoke(const std::string& methodName) {
    for (auto& e : TheWorld().invokes)
        if (e.hostKey == this && e.name == methodName) e.cancelled = true;
}

void Component::CancelInvoke() { detail::CancelInvokesOf(this); }

bool Component::IsInvoking(const std::string& methodName) const {
    // Cancelled entries stay in the list until TickInvokes erases them, so the flag has to be
    // checked.
    for (auto& e : TheWorld().invokes)
        if (e.hostKey == this && !e.cancelled && e.name == methodName) return true;
    return false;
}

bool Component::IsInvoking() const {
    for (auto& e : TheWorld().invokes)
        if (e.hostKey == this && !e.cancelled) return true;
    return false;
}

// ---- destruction ----

void Destroy(GameObject* object, float delay) {
    if (!object) return;
    World& w = TheWorld();
    // Without a delay the object is marked at once: name and tag lookups and RunStarts pass over
    // it from now on, though ProcessDestroyQueue destroys it later. With a delay it stays a normal
    // object until its time.
    if (delay <= 0) W::PendingDestroy(object) = true;
    w.destroyQueue.push_back({Ref<GameObject>(object), {}, Time::timeAsDouble() + std::max(0.0f, delay)});
}

void Destroy(Component* component, float delay) {
    if (!component) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Warning("Can't destroy the Transform of '" + component->name() +
                     "'; destroy the object instead.");
        return;
    }
    TheWorld().destroyQueue.push_back(
        {{}, Ref<Component>(component), Time::timeAsDouble() + std::max(0.0f, delay)});
}

// Destroys the whole subtree in phases: OnDisable everywhere, then OnDestroy, then unlinking and
// clearing handles. During OnDestroy the components can thus still reach the rest of the subtree
// through their handles.
void DestroyImmediate(GameObject* object) {
    if (!object || W::Destroying(object)) return;
    World& w = TheWorld();
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* g : subtree) {
        // Flagged up front, so a callback that calls SetActive or DestroyImmediate on one of these
        // objects changes nothing.
        W::Destroying(g) = true;
        W::PendingDestroy(g) = true;
    }
    std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
    for (auto& r : refs) {
        GameObject* g = r.get();
        if (!g) continue;
        auto& comps = W::Components(g);
        for (size_t i = 0; i < comps.size(); ++i) DisableComponent(comps[i].get());
    }
    for (auto& r : refs) {
        GameObject* g = r.get();
        if (!g) continue;
        auto& comps = W::Components(g);
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            StopRoutinesOf(c);
            detail::CancelInvokesOf(c);
            // A component that never woke gets no OnDestroy, and one already destroyed on its own
            // does not get a second. The flag goes first, so a nested DestroyImmediate on it
            // returns at once.
            if (W::Awoken(c) && !W::Destroyed(c)) {
                W::Destroyed(c) = true;
                detail::Guarded("OnDestroy", [c] { W::CallOnDestroy(c); });
            }
            W::Destroyed(c) = true;
        }
    }
    // Unlink from the parent, then clear every handle, children first.
    if (Transform* p = object->transform()->parent()) {
        auto& siblings = const_cast<std::vector<Transform*>&>(p->children());
        std::erase(siblings, object->transform());
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* g = *it;
        for (auto& c : W::Components(g)) {
            StopRoutinesOf(c.get());
            detail::DropRoutinesOwnedBy(c.get());
            if (W::InUpdateList(c.get())) {
                size_t idx = W::Index(c.get());
                // Nulled and not erased, because RunUpdates or RunLateUpdates may be walking this
                // list.
                if (idx < w.behaviours.size() && w.behaviours[idx] == c.get()) w.behaviours[idx] = nullptr;
                w.behavioursDirty = true;
            }
            detail::WorldAccess::Clear(c.get());
        }
        detail::DropRoutinesOwnedBy(g);
        detail::WorldAccess::Clear(g);
        size_t idx = W::Index(g);
        if (idx < w.objects.size() && w.objects[idx].get() == g) {
            w.graveyard.push_back(std::move(w.objects[idx]));
            w.objectsDirty = true;
        }
    }
}

// Follows the order used for whole objects. The component stays in its object's list, marked
// destroyed, until EndFrameCleanup removes it, so code that walks components has to expect it
// there.
void DestroyImmediate(Component* component) {
    if (!component || W::Destroyed(component)) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Warning("Can't destroy the Transform of '" + component->name() +
                     "'; destroy the object instead.");
        return;
    }
    World& w = TheWorld();
    DisableComponent(component);
    StopRoutinesOf(component);
    detail::DropRoutinesOwnedBy(component);
    detail::CancelInvokesOf(component);
    if (W::Awoken(component)) {
        W::Destroyed(component) = true;
        detail::Guarded("OnDestroy", [component] { W::CallOnDestroy(component); });
    }
    W::Destroyed(component) = true;
    if (W::InUpdateList(component)) {
        size_t idx = W::Index(component);
        if (idx < w.behaviours.size() && w.behaviours[idx] == component) w.behaviours[idx] = nullptr;
        w.behavioursDirty = true;
    }
    detail::WorldAccess::Clear(component);
    // The component's memory stays until the end of the frame, so callers up the stack stay safe.
    w.componentCompaction.emplace_back(component->gameObject());
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // DestroyAllObjects looks at the scene id of roots, so an object left under a parent would be
    // destroyed with it.
    if (object->transform()->parent()) object->transform()->SetParent(nullptr, true);
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* g : subtree) W::SceneId(g) = 0;
}

// A snapshot in creation order that includes inactive objects and those marked for destruction,
// unlike the lookups by name and tag.
std::vector<GameObject*> AllGameObjects() {
    std::vector<GameObject*> out;
    out.reserve(TheWorld().objects.size());
    for (auto& o : TheWorld().objects)
        if (o) out.push_back(o.get());
    return out;
}

GameObject* FindGameObject(const std::string& objectName) {
    for (auto& o : TheWorld().objects)
        if (o && o->activeInHierarchy() && !o->IsPendingDestroy() && o->name == objectName) return o.get();
    return nullptr;
}

std::vector<GameObject*> FindGameObjectsWithTag(const std::string& t) {
    std::vector<GameObject*> out;
    for (auto& o : TheWorld().objects)
        if (o && o->activeInHierarchy() && !o->IsPendingDestroy() && o->tag == t) out.push_back(o.get());
    return out;
}

}  // namespace platform

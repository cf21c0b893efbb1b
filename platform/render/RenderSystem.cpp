// Per-frame draw list building: a depth-first walk of the scene gives every renderer its hierarchy place.
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace platform::RenderSystem {

namespace {
struct ScreenHook {
    int id;
    int order;
    std::function<void(DrawList&)> fn;
};
struct State {
    DrawList world;
    DrawList screen;
    std::vector<ScreenHook> hooks;
    int nextHookId = 1;
    FrameStats stats;
};
// Built on first call, so other static initialisers can add hooks in whatever order they run.
State& S() {
    static State s;
    return s;
}

// Visits a parent before its children, so children get higher hierarchy places. An inactive or
// dying object cuts off its whole subtree. The counter is shared by reference across roots: a root
// with two renderers and a child with one take 0, 1 and 2, and the next root starts at 3.
void Walk(GameObject* go, std::uint64_t& counter, DrawList& list) {
    if (!go || !go->activeSelf() || go->IsPendingDestroy()) return;
    for (const auto& c : go->components()) {
        auto* r = dynamic_cast<Renderer*>(c.get());
        if (!r || !r->enabled()) continue;
        DrawItemDesc base;
        base.sortingLayer = r->sortingLayerID();
        base.sortingOrder = r->sortingOrder;
        base.z = go->transform()->position().z;
        base.hierarchyOrder = counter++;
        base.maskInteraction = r->maskInteraction;
        if (r->sharedMaterial) base.blend = r->sharedMaterial->blend;
        r->Draw(list, base);
    }
    for (Transform* child : go->transform()->children()) Walk(child->gameObject(), counter, list);
}
}  // namespace

void BuildFrame() {
    auto t0 = std::chrono::steady_clock::now();
    State& s = S();
    s.world.Clear();
    s.screen.Clear();
    std::uint64_t counter = 0;
    // Walks start at parentless objects only; the rest are reached through their parents and would
    // otherwise be drawn twice.
    for (GameObject* go : AllGameObjects())
        if (!go->transform()->parent()) Walk(go, counter, s.world);
    s.world.Sort();
    // Working on the copy also means a hook removed during this loop still runs this frame, and
    // one added first runs next frame.
    auto hooks = s.hooks;  // a hook may add or remove hooks
    for (auto& h : hooks) {
        // A hook that throws loses only the rest of its own drawing: what it had already added
        // stays, and later hooks still run.
        try {
            h.fn(s.screen);
        } catch (const std::exception& e) {
            Log::Exception(e, "screen draw hook");
        }
    }
    s.screen.Sort();
    // The fields are set one by one so that presentMs, which the backend writes, is kept.
    s.stats.frame = Time::frameCount();
    s.stats.worldItems = static_cast<int>(s.world.size());
    s.stats.screenItems = static_cast<int>(s.screen.size());
    s.stats.vertices = static_cast<int>(s.world.vertices().size() + s.screen.vertices().size());
    s.stats.buildMs = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

DrawList& worldList() { return S().world; }
DrawList& screenList() { return S().screen; }

// The frame points at the shared lists rather than copying them, so its contents last until the
// next BuildFrame clears them.
RenderFrame CurrentFrame() {
    RenderFrame f;
    f.width = Screen::width();
    f.height = Screen::height();
    f.world = &S().world;
    f.screen = &S().screen;
    if (Camera* cam = Camera::main()) {
        f.background = cam->backgroundColor;
        f.view = cam->View();
    } else {
        f.background = Color::Black();
        f.world = nullptr;  // nothing can see the world
    }
    return f;
}

int AddScreenHook(std::function<void(DrawList&)> fn, int order) {
    State& s = S();
    const int id = s.nextHookId++;
    s.hooks.push_back({id, order, std::move(fn)});
    // The sort is stable, so hooks with equal order run in the order they were added.
    std::stable_sort(s.hooks.begin(), s.hooks.end(),
                     [](const ScreenHook& a, const ScreenHook& b) { return a.order < b.order; });
    // The list outlives the engine: a hook goes with the engine it was added under, so the next
    // engine's frames never draw what an earlier scene left.
    if (Engine* engine = Engine::instance()) engine->AddShutdownHook([id] { RemoveScreenHook(id); });
    return id;
}

// An unknown id removes nothing, so the shutdown hook does no harm after an explicit removal.
void RemoveScreenHook(int id) {
    std::erase_if(S().hooks, [id](const ScreenHook& h) { return h.id == id; });
}

FrameStats& stats() { return S().stats; }

}  // namespace platform::RenderSystem

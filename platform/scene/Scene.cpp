/*
 * Queues load requests in one shared state, from which a ProcessSceneLoads pass later activates at
 * most one scene. Activation destroys the old objects, advances the scene id, runs the registered
 * builder and then unloads unused assets. Requests whose allowSceneActivation is false stay
 * queued, and operations are marked done only after the builder has run.
 */
#include "platform/scene/Scene.h"

#include <map>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace platform {

struct SceneAccess {
    static void Finish(AsyncOperation& op) {
        op.done_ = true;
        op.progress_ = 1.0f;
    }
    static void SetProgress(AsyncOperation& op, float p) { op.progress_ = p; }
};

namespace {
struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op;
    int framesToWait;
};
struct Scenes {
    std::map<std::string, SceneBuilder>& builders() {
        static std::map<std::string, SceneBuilder> b;  // filled from static initialisers
        return b;
    }
    std::vector<PendingLoad> pending;
    std::string active;
    std::function<void()> unloadHandler;
};
// Built on first use, so a SceneRegistrar in another source file can register before this file's
// own statics would exist.
Scenes& S() {
    static Scenes s;
    return s;
}

void Activate(const std::string& name) {
    auto it = S().builders().find(name);
    if (it == S().builders().end()) return;
    detail::DestroyAllObjects(false);
    detail::SetActiveSceneId(detail::ActiveSceneId() + 1);
    S().active = name;
    {
        // The inner scope closes the batch before the unload below, so creation steps held back by
        // it run while the old assets are still loaded.
        BuildBatch batch;
        detail::Guarded("scene builder", it->second);
    }
    // What only the old scene held goes now; what the new one asked for again is held by its loads.
    SceneManager::UnloadUnusedAssets();
}
}  // namespace

namespace SceneManager {
void RegisterScene(const std::string& name, SceneBuilder builder) {
    // A second registration under the same name replaces the first.
    S().builders()[name] = std::move(builder);
}

bool HasScene(const std::string& name) { return S().builders().count(name) > 0; }

SceneBuilder GetSceneBuilder(const std::string& name) {
    auto it = S().builders().find(name);
    return it == S().builders().end() ? SceneBuilder() : it->second;
}

bool LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build.");
        return false;
    }
    S().pending.push_back({name, std::make_shared<AsyncOperation>(), 0});
    return true;
}

std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been added to the build.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // One frame "loading", activation at the end of the next.
    S().pending.push_back({name, op, 1});
    return op;
}

std::string ActiveSceneName() { return S().active; }

void UnloadUnusedAssets() {
    if (S().unloadHandler) detail::Guarded("UnloadUnusedAssets", S().unloadHandler);
}

void SetUnloadUnusedAssetsHandler(std::function<void()> handler) { S().unloadHandler = std::move(handler); }
}  // namespace SceneManager

namespace detail {
void ProcessSceneLoads() {
    auto& pending = S().pending;
    if (pending.empty()) return;
    // Only the most recent ready request wins; earlier ones complete as superseded.
    for (auto& p : pending)
        if (p.framesToWait > 0) {
            --p.framesToWait;
            SceneAccess::SetProgress(*p.op, 0.9f);
        }
    std::vector<PendingLoad> ready, waiting;
    for (auto& p : pending)
        (p.framesToWait <= 0 && p.op->allowSceneActivation ? ready : waiting).push_back(p);
    // Stored before Activate runs, so a load requested by the builder joins this list and waits
    // for the next pass.
    pending = std::move(waiting);
    if (ready.empty()) return;
    // With A and then B ready, only B is built, yet both operations finish.
    Activate(ready.back().name);
    for (auto& p : ready) SceneAccess::Finish(*p.op);
}

void ResetScenes() {
    // Builders and the unload handler stay registered; operations dropped here never report done.
    S().pending.clear();
    S().active.clear();
}
}  // namespace detail

}  // namespace platform

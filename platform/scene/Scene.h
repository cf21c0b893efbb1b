#pragma once
// Scenes are registered by name as builder functions. Loading replaces every object of the active
// scene except the kept ones; an unknown name logs an error and changes nothing.

#include <functional>
#include <memory>
#include <string>

namespace platform {

using SceneBuilder = std::function<void()>;

// Polled once per frame by whoever started the load.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : progress_; }
    bool allowSceneActivation = true;

private:
    friend struct SceneAccess;
    bool done_ = false;
    float progress_ = 0.0f;
};

namespace SceneManager {
void RegisterScene(const std::string& name, SceneBuilder builder);
bool HasScene(const std::string& name);
// The builder registered under a name, or an empty one (lets a test stand in for a scene and put it back).
SceneBuilder GetSceneBuilder(const std::string& name);
// Takes effect at the end of the current frame. False (with an error) for an unknown scene.
bool LoadScene(const std::string& name);
// Completes on a later frame; nullptr (with an error) for an unknown scene.
std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
std::string ActiveSceneName();
// Frees assets nothing references any more; the asset layer installs the real work.
void UnloadUnusedAssets();
void SetUnloadUnusedAssetsHandler(std::function<void()> handler);
}  // namespace SceneManager

// Registers a scene from a static initialiser next to the code that builds it.
struct SceneRegistrar {
    SceneRegistrar(const std::string& name, SceneBuilder builder) {
        SceneManager::RegisterScene(name, builder);
    }
};

namespace detail {
void ProcessSceneLoads();  // engine use, end of frame
void ResetScenes();
}  // namespace detail

}  // namespace platform

#pragma once
// Templates: factory functions registered by key that build an object hierarchy (what an editor's
// prefab would be). Instantiation runs the creation steps only after the whole hierarchy is built.

#include <functional>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/time/Await.h"

namespace platform {

class GameObject;
class Transform;

using TemplateFactory = std::function<GameObject*(Transform* parent)>;

namespace Templates {
void Register(const std::string& key, TemplateFactory factory);
bool Has(const std::string& key);
std::vector<std::string> Keys();
// nullptr with an error for an unknown key or a factory that fails.
GameObject* Instantiate(const std::string& key, Transform* parent = nullptr);
GameObject* Instantiate(const std::string& key, Vector3 worldPosition, Transform* parent = nullptr);
// Completes on a later frame on the main thread; nullptr to the callback when it fails.
void InstantiateAsync(const std::string& key, Transform* parent, std::function<void(GameObject*)> done);
// co_await InstantiateAsync(key, parent).Within(2.0f): the built object, nullptr when it failed or the time
// limit passed first. The routine goes on as the object is built, before its first Start, so it can place
// the object first. A wait dropped before the build (stopped routine, owner gone, time limit) cancels it.
Awaiting<GameObject*> InstantiateAsync(const std::string& key, Transform* parent = nullptr);
}  // namespace Templates

struct TemplateRegistrar {
    TemplateRegistrar(const std::string& key, TemplateFactory factory) {
        Templates::Register(key, std::move(factory));
    }
};

namespace detail {
void ProcessTemplateLoads();  // engine use, early in the frame
void ResetTemplateLoads();
}  // namespace detail

}  // namespace platform

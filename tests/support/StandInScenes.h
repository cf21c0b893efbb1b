#pragma once
// Empty stand-ins for named scenes while a test runs; the real builders are put back afterwards, so
// tests of scene changes neither build the real screens nor leave other tests without them.

#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Scene.h"

namespace testing_support {

class StandInScenes {
public:
    explicit StandInScenes(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            saved_.emplace_back(name, platform::SceneManager::GetSceneBuilder(name));
            platform::SceneManager::RegisterScene(name, [] {});
        }
    }
    ~StandInScenes() {
        // A name that had no builder keeps its empty stand-in: there is nothing to put back.
        for (auto& [name, builder] : saved_)
            if (builder) platform::SceneManager::RegisterScene(name, builder);
    }
    StandInScenes(const StandInScenes&) = delete;
    StandInScenes& operator=(const StandInScenes&) = delete;

private:
    std::vector<std::pair<std::string, platform::SceneBuilder>> saved_;
};

}  // namespace testing_support

#pragma once
// The player managers as the first scene keeps them (UserManager and SaveManager on one kept object)
// on a fresh engine with its own data folder, and helpers to read and write the save file.

#include <memory>
#include <string>

#include "platform/scene/GameObject.h"
#include "shell/SaveManager.h"
#include "shell/UserManager.h"
#include "support/TestEngine.h"

namespace testing_support {

struct PlayerRig {
    PlayerRig() {
        platform::BuildBatch batch;
        managers = platform::GameObject::Create("PlayerManagers");
        users = managers->AddComponent<UserManager>();
        save = managers->AddComponent<SaveManager>();
    }

    std::string SavePath() const { return engine.dataDir() + "/" + SaveManager::kSaveFileName; }
    std::string ReadSaveFile() const;
    void WriteSaveFile(const std::string& text) const;
    // Appends a record directly, as a loaded file would.
    std::shared_ptr<UserData> Add(const std::string& name, const std::string& icon = "icon_lemon");

    TestEngine engine;
    platform::GameObject* managers = nullptr;
    UserManager* users = nullptr;
    SaveManager* save = nullptr;
};

}  // namespace testing_support

// Reading and writing the save file.

#include "shell/SaveManager.h"

#include "platform/log/Log.h"

void SaveManager::DoSave() {
    if (!loadComplete) {
        platform::Log::Info("***Called Save but Save was not initialized, ignoring (normal in editor tests)");
        return;
    }
    platform::Log::Error("***Save Failed: the save file writer is not part of this build");
}

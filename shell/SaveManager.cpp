// Reading and writing the save file.

#include "shell/SaveManager.h"

#include <filesystem>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/storage/Storage.h"
#include "shell/SaveFileFormat.h"
#include "shell/UserManager.h"

void SaveManager::InitAndLoad() {
    savePath = platform::Storage::PathInDataFolder(kSaveFileName);
    LoadFromPath();
}

void SaveManager::DoLoad() { LoadFromPath(); }

void SaveManager::DoLoadSaveFile() { LoadFromPath(); }

void SaveManager::LoadFromPath() {
    readFailed = false;
    std::string text = GetSaveFileText();
    if (readFailed) {
        platform::Log::Error("***Save file " + savePath + " could not be read; saving is off for this run");
        return;
    }
    BuildUsersFromSaveData(text);
}

std::string SaveManager::GetSaveFileText() {
    readFailed = false;
    if (savePath.empty()) return {};
    std::error_code ec;
    const auto status = std::filesystem::status(savePath, ec);
    if (status.type() == std::filesystem::file_type::not_found) return {};
    std::string text;
    std::string error;
    if (ec) {
        error = ec.message();
    } else if (status.type() != std::filesystem::file_type::regular) {
        error = savePath + " is not a regular file";
    }
    if (!error.empty() || !platform::Storage::ReadAllText(savePath, text, &error)) {
        readFailed = true;
        platform::Log::Error("***Load Save File Failed: " + error);
        return {};
    }
    if (text.empty()) {
        Log("***Load Save File NotFound");
        return {};
    }
    return text;
}

void SaveManager::BuildUsersFromSaveData(const std::string& saveData) {
    if (!saveData.empty()) {
        SaveFileFormat::ReadResult read = SaveFileFormat::Read(saveData);
        if (!read.parsed) {
            if (!MoveUnreadableFileAside(read.parseError)) return;
        } else {
            for (const std::string& line : read.errors) platform::Log::Error(line);
            for (const std::string& line : read.warnings) platform::Log::Warning(line);
            if (read.skippedRecords > 0 || read.repairedRecords > 0) KeepCopyBeforeRepair(saveData);
            Log("***Loaded Users: " + std::to_string(read.users.size()));
            if (!read.users.empty()) {
                if (UserManager* users = UserManager::instance()) {
                    users->savedUsers = std::move(read.users);
                } else {
                    platform::Log::Error(
                        "***No UserManager to hold the loaded players; saving is off for this run");
                    return;
                }
            }
        }
    }
    loadComplete = true;
}

bool SaveManager::MoveUnreadableFileAside(const std::string& why) {
    platform::Log::Error("***Load Save File Failed: the save data does not parse: " + why);
    if (savePath.empty() || !platform::Storage::Exists(savePath)) {
        platform::Log::Error("***No save file to move aside; saving is off for this run");
        return false;
    }
    const std::string aside = platform::Storage::MoveAside(savePath, "corrupt");
    if (aside.empty()) {
        platform::Log::Error("***The unreadable save file stays in place; saving is off for this run");
        return false;
    }
    platform::Log::Error("***The unreadable save file is kept as " + aside + "; starting with no players");
    return true;
}

void SaveManager::KeepCopyBeforeRepair(const std::string& text) {
    if (savePath.empty()) return;
    for (int n = 1; n < 1000; ++n) {
        const std::string copy = savePath + ".before-repair-" + std::to_string(n);
        if (platform::Storage::Exists(copy)) continue;
        std::string error;
        if (platform::Storage::WriteAllText(copy, text, &error)) {
            platform::Log::Warning("***Save file had damaged records; its old text is kept as " + copy);
        } else {
            platform::Log::Error("***Could not keep a copy of the damaged save file: " + error);
        }
        return;
    }
    platform::Log::Error("***Could not keep a copy of the damaged save file: no free name");
}

void SaveManager::DoSave() {
    if (!loadComplete) {
        Log("***Called Save but Save was not initialized, ignoring (normal in editor tests)");
        return;
    }
    UserManager* users = UserManager::instance();
    if (!users) {
        platform::Log::Error("***Save Failed: there is no UserManager holding the players");
        return;
    }
    std::string error;
    if (!platform::Storage::WriteAllText(savePath, SaveFileFormat::Write(users->savedUsers), &error)) {
        platform::Log::Error("***Save Failed: " + error);
    }
}

void SaveManager::Log(const std::string& msg, bool /*doHighlight*/) { platform::Log::Info(msg); }

// Reading and writing the save file.

#include "shell/SaveManager.h"

#include <filesystem>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/storage/SaveWriter.h"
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
    // The game never writes an empty file (no players is "[]"), so an empty one was cut short.
    std::error_code ec;
    if (text.empty() && !savePath.empty() && std::filesystem::is_regular_file(savePath, ec) &&
        std::filesystem::file_size(savePath, ec) == 0 && !ec) {
        if (RecoverFromDamage("the save file is empty")) loadComplete = true;
        return;
    }
    BuildUsersFromSaveData(text);
}

std::string SaveManager::GetSaveFileText() {
    // A save still on the writer's thread is part of what the file holds.
    platform::SaveWriter::Main().Flush();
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
            if (!RecoverFromDamage("the save data does not parse: " + read.parseError)) return;
        } else {
            for (const std::string& line : read.errors) platform::Log::Error(line);
            for (const std::string& line : read.warnings) platform::Log::Warning(line);
            if (read.skippedRecords > 0 || read.repairedRecords > 0) KeepCopyBeforeRepair(saveData);
            if (!TakeUsers(read)) return;
        }
    }
    loadComplete = true;
}

bool SaveManager::TakeUsers(SaveFileFormat::ReadResult& read) {
    Log("***Loaded Users: " + std::to_string(read.users.size()));
    if (read.users.empty()) return true;
    UserManager* users = UserManager::instance();
    if (!users) {
        platform::Log::Error("***No UserManager to hold the loaded players; saving is off for this run");
        return false;
    }
    users->savedUsers = std::move(read.users);
    return true;
}

bool SaveManager::RecoverFromDamage(const std::string& why) {
    if (!MoveUnreadableFileAside(why)) return false;
    LoadLastGoodCopy();
    return true;
}

bool SaveManager::MoveUnreadableFileAside(const std::string& why) {
    platform::Log::Error("***Load Save File Failed: " + why);
    if (savePath.empty() || !platform::Storage::Exists(savePath)) {
        platform::Log::Error("***No save file to move aside; saving is off for this run");
        return false;
    }
    const std::string aside = platform::Storage::MoveAside(savePath, "corrupt");
    if (aside.empty()) {
        platform::Log::Error("***The unreadable save file stays in place; saving is off for this run");
        return false;
    }
    platform::Log::Error("***The unreadable save file is kept as " + aside);
    return true;
}

bool SaveManager::LoadLastGoodCopy() {
    const std::string copy = savePath + kLastGoodSuffix;
    if (!platform::Storage::Exists(copy)) {
        platform::Log::Error("***There is no last good copy of the save file; starting with no players");
        return false;
    }
    std::string text;
    std::string error;
    if (!platform::Storage::ReadAllText(copy, text, &error)) {
        platform::Log::Error("***The last good copy of the save file could not be read (" + error +
                             "); starting with no players");
        return false;
    }
    SaveFileFormat::ReadResult read = SaveFileFormat::Read(text);
    if (!read.parsed) {
        platform::Log::Error(
            "***The last good copy of the save file does not parse either; starting with no "
            "players");
        return false;
    }
    platform::Log::Error(
        "***Loaded the last good copy of the save file: " + std::to_string(read.users.size()) + " players");
    for (const std::string& line : read.warnings) platform::Log::Warning(line);
    return TakeUsers(read);
}

void SaveManager::KeepCopyBeforeRepair(const std::string& text) {
    if (savePath.empty()) return;
    for (int n = 1; n < 1000; ++n) {
        const std::string copy = savePath + ".before-repair-" + std::to_string(n);
        if (platform::Storage::Exists(copy)) {
            // A damaged file that is never saved again is read at every start: one copy is enough.
            std::string kept;
            if (platform::Storage::ReadAllText(copy, kept) && kept == text) return;
            continue;
        }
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
    // The players are copied here, on the main thread, as text; the writer's thread only writes it.
    const std::string text = SaveFileFormat::Write(users->savedUsers);
    platform::SaveWriter::Main().Post(
        savePath, {{savePath, text}, {savePath + kLastGoodSuffix, text}},
        [](int failedFile, const std::string& error) {
            if (failedFile == 0) platform::Log::Error("***Save Failed: " + error);
            if (failedFile == 1)
                platform::Log::Error("***The last good copy of the save file could not be written: " + error);
        });
}

void SaveManager::Log(const std::string& msg, bool /*doHighlight*/) { platform::Log::Info(msg); }

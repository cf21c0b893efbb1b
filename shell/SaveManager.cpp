// Reading and writing the save file.

#include "shell/SaveManager.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <unordered_set>
#include <vector>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/SaveWriter.h"
#include "platform/storage/Storage.h"
#include "shell/SaveFileFormat.h"
#include "shell/UserManager.h"

namespace {
// Loads the players from the save file, or from its last good copy when that file is missing,
// empty or damaged, and hands later saves to the writer's thread as text. InitAndLoad comes first,
// since the rest relies on the path and the folder lock it sets up. loadComplete is the gate
// between the two halves: DoSave does nothing until a load has opened it. lastGoodPlayers carries
// the copy's player count from loading to saving, so that a smaller save leaves the copy alone.
// Outcomes come back through OnSaveOutcome, which keeps the reason shown to the grown-ups.
constexpr const char* kAnotherCopy = "another copy of the game is using its data folder";

// At quit or SIGTERM the game's last state is saved and on disk before the process ends: topic plays and
// a running game's scores are not saved as they change.
const platform::EngineModule kSaveAtExit("save at exit", [](platform::Engine& engine) {
    engine.AddShutdownHook([] {
        if (SaveManager* saver = SaveManager::existing(); saver && saver->loadComplete) saver->DoSave();
        // DoSave only posts the text, so the wait for the disk must come after it. It runs even
        // when there is nothing new to save, for the sake of a save posted earlier.
        platform::SaveWriter::Main().Flush();
    });
});

// What the grown-ups are told for a failed save's errno.
std::string ProblemOf(int errorNumber) {
    switch (errorNumber) {
        case ENOSPC:
        // A used-up quota is told as a full disk, since the remedy is the same.
        case EDQUOT:
            return "the disk is full";
        case EROFS:
        case EACCES:
        case EPERM:
            return "the data folder is read-only";
        case ENOENT:
            return "the data folder is gone";
        default:
            return "the save file cannot be written";
    }
}
}  // namespace

void SaveManager::InitAndLoad() {
    savePath = platform::Storage::PathInDataFolder(kSaveFileName);
    lockedOut = false;
    savingProblem_.clear();
    std::string lockError;
    // Only a known path is locked, by its parent folder. Failing to get the lock does not stop the
    // load: the players are still read, and lockedOut keeps this copy from writing.
    if (!savePath.empty() &&
        !folderLock.Take(std::filesystem::path(savePath).parent_path().string(), &lockError)) {
        // Two copies saving one folder would each overwrite the other's players.
        lockedOut = true;
        savingProblem_ = kAnotherCopy;
        platform::Log::Error("***Progress is not being saved: " + lockError +
                             "; this copy plays without saving");
    }
    LoadFromPath();
}

void SaveManager::OnDestroy() { folderLock.Release(); }

std::string SaveManager::SavingNotice() const {
    return savingProblem_.empty() ? std::string() : "Progress is not being saved: " + savingProblem_;
}

void SaveManager::NotePlayerDeleted() {
    // Call it once for each player deleted. With a floor of 3, a deletion makes it 2, so the next
    // save of 2 players may replace the copy. The test for zero keeps the unsigned count from
    // wrapping to a huge floor that no save could reach.
    if (lastGoodPlayers > 0) --lastGoodPlayers;
}

void SaveManager::DoLoad() { LoadFromPath(); }

void SaveManager::DoLoadSaveFile() { LoadFromPath(); }

// Sorts the cases in a fixed order: unreadable, missing with a copy beside it, empty, and last a
// text to parse. The first three have to be told apart here, because GetSaveFileText returns an
// empty string for each of them.
void SaveManager::LoadFromPath() {
    readFailed = false;
    lastGoodPlayers = 0;
    std::string text = GetSaveFileText();
    if (readFailed) {
        platform::Log::Error("***Save file " + savePath + " could not be read; saving is off for this run");
        // loadComplete is not set on this path, so after a failed first load DoSave ignores every
        // call and the unread file keeps its bytes.
        return;
    }
    std::error_code ec;
    const auto status = std::filesystem::status(savePath, ec);
    if (status.type() == std::filesystem::file_type::not_found && !savePath.empty() &&
        platform::Storage::Exists(savePath + kLastGoodSuffix)) {
        // A recovery whose write-back never landed, or a main file lost: its last good copy stands in.
        platform::Log::Error("***Load Save File Failed: there is no save file, but a last good copy");
        const bool loaded = LoadLastGoodCopy();
        // Set before the write-back, which goes through DoSave and would otherwise be ignored. It
        // is set even when the copy could not be loaded: no main file exists that a save could
        // destroy.
        loadComplete = true;
        if (loaded) WriteBackRecovered();
        return;
    }
    // The game never writes an empty file (no players is "[]"), so an empty one was cut short.
    if (text.empty() && !savePath.empty() && std::filesystem::is_regular_file(savePath, ec) &&
        std::filesystem::file_size(savePath, ec) == 0 && !ec) {
        if (RecoverFromDamage("the save file is empty")) loadComplete = true;
        // Returns even when recovery failed. Going on with the empty text would make
        // BuildUsersFromSaveData mark the load complete, and the next save would overwrite a file
        // that could not be moved aside.
        return;
    }
    // On a first start there is neither file nor copy; the text is empty, and the call only marks
    // the load complete.
    BuildUsersFromSaveData(text);
}

std::string SaveManager::GetSaveFileText() {
    // A save still on the writer's thread is part of what the file holds.
    platform::SaveWriter::Main().Flush();
    readFailed = false;
    if (savePath.empty()) return {};
    std::error_code ec;
    const auto status = std::filesystem::status(savePath, ec);
    // Tested before ec, as a missing file may set ec too, yet it means no players and not a failed
    // read.
    if (status.type() == std::filesystem::file_type::not_found) return {};
    std::string text;
    std::string error;
    if (ec) {
        error = ec.message();
    } else if (status.type() != std::filesystem::file_type::regular) {
        // A folder or a device at this path counts as a failed read, which keeps saving off
        // instead of treating it as a fresh start.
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
            // When recovery succeeds, control falls through to the last line of the method. When
            // it fails, loadComplete stays as RecoverFromDamage left it.
            if (!RecoverFromDamage("the save data does not parse: " + read.parseError)) return;
        } else {
            for (const std::string& line : read.errors) platform::Log::Error(line);
            for (const std::string& line : read.warnings) platform::Log::Warning(line);
            // Has to happen before any save: the next one writes only the records that were
            // understood, and the old text of the others would be gone.
            if (read.skippedRecords > 0 || read.repairedRecords > 0) KeepCopyBeforeRepair(saveData);
            const int recovered = read.skippedRecords > 0 ? RecoverRecordsFromLastGood(read) : 0;
            // Counted before TakeUsers moves the list away. With 3 whole records in the main file
            // and 5 in the copy, 2 are recovered, the floor is 5 and the list holds 5, so the
            // write-back may renew the copy.
            lastGoodPlayers = std::max(lastGoodPlayers, read.users.size());
            // Needed only when nothing was recovered, as a recovery has already read the copy and
            // counted its players. It compares against the floor set just above.
            if (recovered == 0) NoteLastGoodPlayers(saveData);
            // With nobody to hold the players, loadComplete stays unset; a save would otherwise
            // write a list without them.
            if (!TakeUsers(read)) return;
            loadComplete = true;
            if (recovered > 0) WriteBackRecovered();
            return;
        }
    }
    loadComplete = true;
}

// Adds to read.users the players found only in the last good copy and returns how many were added.
// Zero covers a missing, unreadable or unparsable copy as well, and then read.users is unchanged.
int SaveManager::RecoverRecordsFromLastGood(SaveFileFormat::ReadResult& read) {
    const std::string copy = savePath + kLastGoodSuffix;
    std::string text;
    if (savePath.empty() || !platform::Storage::Exists(copy) || !platform::Storage::ReadAllText(copy, text)) {
        platform::Log::Error("***" + std::to_string(read.skippedRecords) +
                             " damaged save records have no last good copy; their text is kept aside");
        return 0;
    }
    SaveFileFormat::ReadResult good = SaveFileFormat::Read(text);
    if (!good.parsed) {
        platform::Log::Error("***The last good copy does not parse; the damaged records' text is kept aside");
        return 0;
    }
    // Raised even if no player is recovered, so that a save with fewer players cannot replace the
    // fuller copy.
    lastGoodPlayers = std::max(lastGoodPlayers, good.users.size());
    // The players the copy holds whole that the main file lost, each put back where the copy has it.
    std::unordered_set<std::string> present;
    for (const auto& u : read.users) present.insert(u->uName);
    int recovered = 0;
    for (size_t i = 0; i < good.users.size(); ++i) {
        std::shared_ptr<UserData>& u = good.users[i];
        // Names decide, and the main file's version of a player wins over the copy's.
        if (present.contains(u->uName)) continue;
        platform::Log::Error("***Player '" + u->uName +
                             "' was damaged in the save file; recovered from its last good copy");
        // Noted before the move below empties u; it also stops a name that the copy holds twice
        // from being added twice.
        present.insert(u->uName);
        // With A, B, C in the copy and A, C in the main file, B goes in at index 1, between them.
        // The limit matters when the copy repeats a name: for A, A, B and an empty main list, B
        // has index 2 while the list holds only one player.
        read.users.insert(read.users.begin() + static_cast<std::ptrdiff_t>(std::min(i, read.users.size())),
                          std::move(u));
        ++recovered;
    }
    if (recovered < read.skippedRecords)
        platform::Log::Error("***" + std::to_string(read.skippedRecords - recovered) +
                             " damaged save records are not in the last good copy; their text is kept aside");
    return recovered;
}

void SaveManager::NoteLastGoodPlayers(const std::string& mainText) {
    std::string text;
    if (savePath.empty() || !platform::Storage::Exists(savePath + kLastGoodSuffix) ||
        !platform::Storage::ReadAllText(savePath + kLastGoodSuffix, text) || text == mainText)
        return;  // the usual case: the copy is the main file's twin
    const SaveFileFormat::ReadResult good = SaveFileFormat::Read(text);
    // With 4 players in the copy and 3 in the main file the floor becomes 4, so saving those 3
    // leaves the copy as it is. A copy that does not parse sets no floor.
    if (good.parsed && good.users.size() > lastGoodPlayers) {
        platform::Log::Warning("***The last good copy holds " + std::to_string(good.users.size()) +
                               " players, the save file " + std::to_string(lastGoodPlayers) +
                               "; the copy is kept until a save holds as many");
        lastGoodPlayers = good.users.size();
    }
}

// The caller must have set loadComplete, or DoSave ignores the call. The flush then waits for the
// writer, so the load does not go on while the recovered players exist only in memory.
void SaveManager::WriteBackRecovered() {
    if (lockedOut) return;
    platform::Log::Warning("***The recovered players are written back to " + savePath);
    DoSave();
    platform::SaveWriter::Main().Flush();
}

bool SaveManager::TakeUsers(SaveFileFormat::ReadResult& read) {
    Log("***Loaded Users: " + std::to_string(read.users.size()));
    // No players is a success, and UserManager's list is left untouched; it need not even exist.
    if (read.users.empty()) return true;
    UserManager* users = UserManager::instance();
    if (!users) {
        platform::Log::Error("***No UserManager to hold the loaded players; saving is off for this run");
        return false;
    }
    users->savedUsers = std::move(read.users);
    return true;
}

// True only when the damaged file was moved aside, whether or not a copy could then be loaded. A
// caller that gets false must not set loadComplete itself.
bool SaveManager::RecoverFromDamage(const std::string& why) {
    if (lockedOut) {
        platform::Log::Error("***Load Save File Failed: " + why +
                             "; another copy holds the folder, so "
                             "it is left as it is");
        // Marks the load complete here because the caller is told false. Saving stays off all the
        // same, as DoSave also tests lockedOut.
        if (LoadLastGoodCopy()) loadComplete = true;
        return false;
    }
    // If the bytes cannot be moved, nothing more is loaded and loadComplete is not set, so no save
    // can replace them.
    if (!MoveUnreadableFileAside(why)) return false;
    // The path is free now, so saving may begin. This comes before the write-back, which needs it,
    // and holds even if there is no usable copy and the game starts with no players.
    loadComplete = true;
    if (LoadLastGoodCopy()) WriteBackRecovered();
    return true;
}

bool SaveManager::MoveUnreadableFileAside(const std::string& why) {
    platform::Log::Error("***Load Save File Failed: " + why);
    if (savePath.empty() || !platform::Storage::Exists(savePath)) {
        platform::Log::Error("***No save file to move aside; saving is off for this run");
        return false;
    }
    const std::string aside = platform::Storage::MoveAside(savePath, "corrupt");
    // An empty name is taken as a failed move.
    if (aside.empty()) {
        platform::Log::Error("***The unreadable save file stays in place; saving is off for this run");
        return false;
    }
    platform::Log::Error("***The unreadable save file is kept as " + aside);
    return true;
}

// Each way of failing is logged and answered with false, leaving UserManager's players as they
// were; what that means for saving is up to the caller.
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
    // Must come before TakeUsers, which moves the list out and would leave a count of zero.
    lastGoodPlayers = std::max(lastGoodPlayers, read.users.size());
    return TakeUsers(read);
}

void SaveManager::KeepCopyBeforeRepair(const std::string& text) {
    if (savePath.empty() || lockedOut) return;
    // Takes the first free number, so earlier copies are not overwritten. If copy 1 holds other
    // text and copy 2 this very text, it stops at 2 and writes nothing.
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
        // One attempt is enough, written or not: a full disk would refuse the next number as well.
        // The load goes on either way.
        return;
    }
    platform::Log::Error("***Could not keep a copy of the damaged save file: no free name");
}

void SaveManager::DoSave() {
    if (!loadComplete) {
        Log("***Called Save but Save was not initialized, ignoring (normal in editor tests)");
        return;
    }
    if (lockedOut) {
        Log("***Not saved: " + std::string(kAnotherCopy));
        return;
    }
    UserManager* users = UserManager::instance();
    if (!users) {
        platform::Log::Error("***Save Failed: there is no UserManager holding the players");
        return;
    }
    // The players are copied here, on the main thread, as text; the writer's thread only writes it.
    const std::string text = SaveFileFormat::Write(users->savedUsers);
    // Empty slots in the list are not players and must not help a save reach the floor.
    const size_t players = static_cast<size_t>(std::count_if(
        users->savedUsers.begin(), users->savedUsers.end(), [](const auto& u) { return u != nullptr; }));
    // The order matters: the main file is index 0 and the copy index 1, and OnSaveOutcome tells
    // them apart by that number.
    std::vector<platform::SaveWriter::File> files{{savePath, text, true}};
    // With a floor of 5, a save of 5 or more renews the copy and becomes the new floor, while a
    // save of 4 writes only the main file.
    if (players >= lastGoodPlayers) {
        files.push_back({savePath + kLastGoodSuffix, text, false});
        lastGoodPlayers = players;
    } else {
        platform::Log::Warning("***The last good copy keeps its " + std::to_string(lastGoodPlayers) +
                               " players: this save holds " + std::to_string(players));
    }
    platform::SaveWriter::Main().Post(savePath, std::move(files),
                                      [](int failedFile, const std::string& error, int errorNumber) {
                                          // The manager is looked up when the outcome arrives, not
                                          // captured, because it may be gone by then; a failure is
                                          // still logged in that case.
                                          if (SaveManager* saver = SaveManager::existing())
                                              saver->OnSaveOutcome(failedFile, error, errorNumber);
                                          else if (failedFile >= 0)
                                              platform::Log::Error("***Save Failed: " + error);
                                      });
}

void SaveManager::OnSaveOutcome(int failedFile, const std::string& error, int errorNumber) {
    // A negative index means that no file failed. The lock's message is not cleared by this, since
    // that problem lasts for as long as this copy is locked out.
    if (failedFile < 0) {
        if (!savingProblem_.empty() && !lockedOut) {
            platform::Log::Info("***Saving works again");
            savingProblem_.clear();
        }
        return;
    }
    // Only the copy failed, so the grown-ups' notice is left as it was.
    if (failedFile == 1) {
        platform::Log::Error("***The last good copy of the save file could not be written: " + error);
        return;
    }
    // The next change saves everything again; until one lands, the grown-ups are told.
    std::error_code ec;
    // A folder in the file's place is looked for first, because the errno alone would give a
    // vaguer or misleading reason.
    savingProblem_ = std::filesystem::is_directory(savePath, ec) ? "a folder stands where the save file goes"
                                                                 : ProblemOf(errorNumber);
    platform::Log::Error("***Save Failed: " + error + "; progress is not being saved: " + savingProblem_);
}

void SaveManager::Log(const std::string& msg, bool /*doHighlight*/) { platform::Log::Info(msg); }

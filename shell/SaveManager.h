#pragma once
// Reads the save file once at start-up into UserManager's player list and rewrites the whole file
// after every change. The file is never lost: writes are atomic, a file that does not parse is moved
// aside and the last good copy (written beside it at every save) is loaded instead, a file with bad
// records keeps one copy of its old bytes beside it, and a file that cannot be read at all is never
// overwritten in that run. A save recovered from the last good copy is written back at once, and the
// last good copy never loses a player to a save unless one was deleted. One copy of the game writes a
// data folder at a time (a lock on it); a second copy plays without saving. A save that fails is tried
// again at the next change, and the grown-ups see why progress is not being saved.

#include <string>

#include "core/Singleton.h"
#include "platform/storage/Storage.h"
#include "shell/SaveFileFormat.h"

class SaveManager : public Singleton<SaveManager> {
public:
    static constexpr const char* kSaveFileName = "kwz_savedata.json";
    // Beside the save: the text of the last save that was written, loaded when the save does not parse.
    static constexpr const char* kLastGoodSuffix = ".last-good";

    std::string savePath;
    bool loadComplete = false;

    // Sets savePath in the persistent data folder, then reads and builds the players.
    void InitAndLoad();
    void DoLoad();
    void DoLoadSaveFile();
    // The file's whole text; empty for no file or an empty one. A read error is logged and marks the
    // load as failed.
    std::string GetSaveFileText();
    // Builds UserManager.savedUsers from the text and marks the load complete.
    void BuildUsersFromSaveData(const std::string& saveData);
    // Writes every player; nothing until the load has completed, so an unread file is never replaced.
    void DoSave();
    // A player was deleted in the grown-ups area: the last good copy may hold one player fewer.
    void NotePlayerDeleted();
    // Why progress is not being saved now ("the disk is full"), or empty while saves land.
    const std::string& savingProblem() const { return savingProblem_; }
    // The grown-ups' notice for it: "Progress is not being saved: <why>", or empty.
    std::string SavingNotice() const;
    // The outcome of a save: a failure's errno names the problem, a success clears it.
    void OnSaveOutcome(int failedFile, const std::string& error, int errorNumber);
    void Log(const std::string& msg, bool doHighlight = false);

private:
    void LoadFromPath();
    // A file that does not parse goes aside, so the next save cannot overwrite its bytes.
    bool MoveUnreadableFileAside(const std::string& why);
    void KeepCopyBeforeRepair(const std::string& text);
    // The players of the last good copy, when there is one that parses; true when they were loaded.
    bool LoadLastGoodCopy();
    // Hands the players read to UserManager; false (logged) when there is none to hold them.
    bool TakeUsers(SaveFileFormat::ReadResult& read);
    // A save that cannot be used as it is: its bytes go aside, the last good copy is loaded.
    bool RecoverFromDamage(const std::string& why);

    // Players recovered from the last good copy: the main file is written again at once.
    void WriteBackRecovered();
    // Records of the main file that could not be read, taken from the last good copy where it has them.
    int RecoverRecordsFromLastGood(SaveFileFormat::ReadResult& read);
    // The players of a last good copy that differs from the main file count for the copy's floor.
    void NoteLastGoodPlayers(const std::string& mainText);
    void OnDestroy() override;

    bool readFailed = false;
    // Another copy of the game holds the data folder: this one reads but never writes there.
    bool lockedOut = false;
    platform::Storage::FolderLock folderLock;
    // The readable players the last good copy holds as far as this run knows: it is not overwritten by
    // a save with fewer, unless players were deleted.
    size_t lastGoodPlayers = 0;
    std::string savingProblem_;
};

#pragma once
// Reads the save file once at start-up into UserManager's player list and rewrites the whole file
// after every change. The file is never lost: writes are atomic, a file that does not parse is moved
// aside and the last good copy (written beside it at every save) is loaded instead, a file with bad
// records keeps one copy of its old bytes beside it, and a file that cannot be read at all is never
// overwritten in that run.

#include <string>

#include "core/Singleton.h"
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

    bool readFailed = false;
};

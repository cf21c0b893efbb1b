/*
 * Reads a data folder's save file back through the game's own format reader and copies the outcome
 * into a plain struct. Pending saves are flushed first, so call it after the saves to check.
 */
#include "support/SaveFileProbe.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/storage/SaveWriter.h"
#include "shell/SaveFileFormat.h"
#include "shell/SaveManager.h"

namespace testing_support {

const UserData* SavedPlayers::Find(const std::string& name) const {
    // Null entries are skipped, and the first of two equal names wins.
    for (const auto& u : users)
        if (u && u->uName == name) return u.get();
    return nullptr;
}

SavedPlayers ReadSaveFile(const std::string& dataDir) {
    SavedPlayers out;
    platform::SaveWriter::Main().Flush();  // what the game has asked to save is on disk first
    const std::filesystem::path path = std::filesystem::path(dataDir) / SaveManager::kSaveFileName;
    std::ifstream in(path, std::ios::binary);
    // A missing file leaves both exists and parsed false; one that is there but unreadable as a
    // save sets only exists.
    if (!in) {
        out.error = "no file at " + path.string();
        return out;
    }
    out.exists = true;
    std::ostringstream text;
    text << in.rdbuf();
    const SaveFileFormat::ReadResult read = SaveFileFormat::Read(text.str());
    out.parsed = read.parsed;
    out.error = read.parseError;
    out.skippedRecords = read.skippedRecords;
    out.users = read.users;
    return out;
}

}  // namespace testing_support

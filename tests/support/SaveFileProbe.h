#pragma once
// Reads the save file of a data folder as the next start of the app would, for tests that check what
// a run has written.

#include <memory>
#include <string>
#include <vector>

#include "shell/UserData.h"

namespace testing_support {

struct SavedPlayers {
    bool exists = false;  // the file is there
    bool parsed = false;  // its text reads as the save format
    std::string error;    // why it did not read
    int skippedRecords = 0;
    std::vector<std::shared_ptr<UserData>> users;

    // The record of the named player, or null.
    const UserData* Find(const std::string& name) const;
};

SavedPlayers ReadSaveFile(const std::string& dataDir);

}  // namespace testing_support

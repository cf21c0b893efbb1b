/*
 * Moves the save file's exact bytes between disk and test, in binary so no line ending is
 * translated, and puts records straight into the user list without calling UserManager's own
 * methods.
 */
#include "PlayerRig.h"

#include <fstream>
#include <sstream>

#include "platform/storage/SaveWriter.h"

namespace testing_support {

std::string PlayerRig::ReadSaveFile() const {
    platform::SaveWriter::Main().Flush();  // saves are written on their own thread
    std::ifstream in(SavePath(), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void PlayerRig::WriteSaveFile(const std::string& text) const {
    // Truncating leaves no tail of a longer old file.
    std::ofstream out(SavePath(), std::ios::binary | std::ios::trunc);
    out << text;
}

std::shared_ptr<UserData> PlayerRig::Add(const std::string& name, const std::string& icon) {
    auto user = std::make_shared<UserData>(name, icon);
    users->savedUsers.push_back(user);
    return user;
}

}  // namespace testing_support

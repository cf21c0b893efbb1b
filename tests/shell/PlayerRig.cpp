#include "PlayerRig.h"

#include <fstream>
#include <sstream>

namespace testing_support {

std::string PlayerRig::ReadSaveFile() const {
    std::ifstream in(SavePath(), std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void PlayerRig::WriteSaveFile(const std::string& text) const {
    std::ofstream out(SavePath(), std::ios::binary | std::ios::trunc);
    out << text;
}

std::shared_ptr<UserData> PlayerRig::Add(const std::string& name, const std::string& icon) {
    auto user = std::make_shared<UserData>(name, icon);
    users->savedUsers.push_back(user);
    return user;
}

}  // namespace testing_support

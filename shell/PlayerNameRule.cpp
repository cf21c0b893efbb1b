#include "shell/PlayerNameRule.h"

bool NameCharacterAllowed(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '\'' || c == '_' || c == '-';
}

std::string ApplyPlayerNameRule(const std::string& userName) {
    std::string name;
    for (unsigned char c : userName) {
        if (name.size() == kMaxPlayerNameLength) break;
        if (NameCharacterAllowed(c)) name.push_back(static_cast<char>(c));
    }
    if (name.empty()) name = "Player";
    return name;
}

/*
 * Filters names down to a small ASCII set and a length cap; the stored-name variant first tries to
 * keep a name ending in a number whole, then falls back to the plain filter.
 */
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

std::string ApplyStoredPlayerNameRule(const std::string& storedName) {
    constexpr std::size_t kMostNumberDigits = 10;  // the counter is an int
    std::size_t numberFrom = storedName.size();
    while (numberFrom > 0 && storedName[numberFrom - 1] >= '0' && storedName[numberFrom - 1] <= '9')
        --numberFrom;
    const std::size_t digits = storedName.size() - numberFrom;
    // A 15-letter base followed by 12 is kept at 17 characters; a name made only of digits has no
    // base, so the plain rule handles it.
    if (numberFrom > 0 && digits > 0 && digits <= kMostNumberDigits) {
        const std::string base = storedName.substr(0, numberFrom);
        if (ApplyPlayerNameRule(base) == base) return storedName;
    }
    return ApplyPlayerNameRule(storedName);
}

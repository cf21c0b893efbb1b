// Random letters for grid fillers and idle letter tiles.

#include "gamekit/LetterManager.h"

#include <algorithm>
#include <cctype>

#include "platform/log/Log.h"
#include "platform/random/Random.h"

// Keeps the alphabet as one-letter strings and draws random letters from it. Awake fills both
// arrays, so the lists and draws are of use only after it has run; an instance that SingletonAwake
// turns away keeps empty strings. The draws with exclusions simply redraw until a permitted letter
// comes up.
void LetterManager::Awake() {
    if (!SingletonAwake()) return;
    for (int i = 0; i < 26; ++i) {
        upperCase_[static_cast<size_t>(i)] = std::string(1, static_cast<char>('A' + i));
        lowerCase_[static_cast<size_t>(i)] = std::string(1, static_cast<char>('a' + i));
    }
}

std::vector<std::string> LetterManager::GetLetterList() const {
    return std::vector<std::string>(lowerCase_.begin(), lowerCase_.end());
}

std::string LetterManager::GetRandomLetterLower() const {
    // The upper bound is exclusive, so the index runs from 0 to 25.
    return lowerCase_[static_cast<size_t>(platform::Random::Range(0, 26))];
}

std::string LetterManager::GetRandomLetterUpper() const {
    return upperCase_[static_cast<size_t>(platform::Random::Range(0, 26))];
}

std::string LetterManager::GetRandomLetterLower(const std::vector<std::string>& excludeLetters) const {
    auto excluded = [&](const std::string& letter) {
        return std::find(excludeLetters.begin(), excludeLetters.end(), letter) != excludeLetters.end();
    };
    // Redrawing with nothing left would never end.
    if (std::all_of(lowerCase_.begin(), lowerCase_.end(), excluded)) {
        platform::Log::Warning("GetRandomLetterLower: every letter is excluded");
        return {};
    }
    std::string letter = GetRandomLetterLower();
    while (excluded(letter)) letter = GetRandomLetterLower();
    return letter;
}

std::string LetterManager::GetRandomLetter(std::string_view excludeLetter, bool includeBothCases) const {
    std::string excludedLower(excludeLetter);
    // The draw is made in lower case, so "B" becomes "b" and is barred in both cases. The default
    // "." matches no letter and excludes nothing. The cast matters because tolower is undefined
    // for negative char values.
    for (char& c : excludedLower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string letter = GetRandomLetterLower();
    while (letter == excludedLower) letter = GetRandomLetterLower();
    // Decided after the exclusion test, which compares lower case only. A roll of 50 keeps the
    // letter small, 51 makes it a capital.
    if (includeBothCases && platform::Random::Range(0, 100) > 50) {
        letter[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
    }
    return letter;
}

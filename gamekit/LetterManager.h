#pragma once
// The alphabet as one-letter strings in both cases, and random letters drawn from it.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"

class LetterManager : public Singleton<LetterManager> {
public:
    // A fresh list of "a" to "z" the caller may change.
    std::vector<std::string> GetLetterList() const;
    std::string GetRandomLetterLower() const;
    std::string GetRandomLetterUpper() const;
    // A lower-case letter equal to none of excludeLetters (case counts); empty, with a warning,
    // when every lower-case letter is excluded.
    std::string GetRandomLetterLower(const std::vector<std::string>& excludeLetters) const;
    // Never excludeLetter in either case; upper case 49 times in 100 when includeBothCases.
    std::string GetRandomLetter(std::string_view excludeLetter = ".", bool includeBothCases = true) const;

    const std::array<std::string, 26>& upperCase() const { return upperCase_; }
    const std::array<std::string, 26>& lowerCase() const { return lowerCase_; }

protected:
    void Awake() override;

private:
    std::array<std::string, 26> upperCase_;
    std::array<std::string, 26> lowerCase_;
};

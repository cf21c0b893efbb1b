#pragma once
// Screens letter runs a game generates (scrambles, grid lines) so no offensive word is shown to a child.

#include <string>
#include <string_view>
#include <vector>

class BadWordList {
public:
    static BadWordList& Instance();

    // True (clean) when str contains none of the screened words, in any case.
    bool checkString(std::string_view str) const;

    const std::vector<std::string>& list() const { return list_; }

private:
    BadWordList();

    std::vector<std::string> list_;
};

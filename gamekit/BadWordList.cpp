// The screened words and the test against them.

#include "gamekit/BadWordList.h"

#include <cctype>
#include <iterator>

namespace {

// clang-format off
const char* const kScreenedWords[] = {
    "ass",
    "cum",
    "fag",
    "tit",
    "fuk",
    "jiz",
    "sex",
    "fuck",
    "shit",
    "cunt",
    "dick",
    "cock",
    "piss",
    "twat",
    "slut",
    "damn",
    "crap",
    "dyke",
    "homo",
    "jizz",
    "tits",
    "porn",
    "anal",
    "arse",
    "wank",
    "spic",
    "kike",
    "turd",
    "boob",
    "coon",
    "gook",
    "bitch",
    "whore",
    "pussy",
    "penis",
    "dildo",
    "prick",
    "boner",
    "nigga",
    "skank",
    "horny",
    "semen",
    "sperm",
    "titty",
    "fanny",
};
// clang-format on

}  // namespace

BadWordList& BadWordList::Instance() {
    static BadWordList instance;
    return instance;
}

BadWordList::BadWordList() : list_(std::begin(kScreenedWords), std::end(kScreenedWords)) {}

bool BadWordList::checkString(std::string_view str) const {
    // Screened words are lower case; folding the run catches capitals too.
    std::string lower(str);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string& word : list_) {
        if (lower.find(word) != std::string::npos) return false;
    }
    return true;
}

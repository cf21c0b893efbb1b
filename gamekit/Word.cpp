// One word of the word bank.

#include "gamekit/Word.h"

#include "platform/log/Log.h"

// Keeps a word both as a string and as a letter array that the lookups read. The array is filled
// from the member, not the moved-from argument, so word must stay declared before letterArray.
Word::Word(std::string aWord, bool hasPic, int pLevel)
    : word(std::move(aWord)), letterArray(word.begin(), word.end()), primerLevel(pLevel), hasPicture(hasPic) {
    if (word.empty()) platform::Log::Error("Null Word Created!");
}

char Word::GetLetter(int idx) const {
    if (idx < 0 || idx >= GetLength()) {
        platform::Log::Warning("Letter " + std::to_string(idx) + " asked of \"" + word + "\"");
        return '\0';
    }
    return letterArray[static_cast<size_t>(idx)];
}

bool Word::ContainsLetter(std::string_view l) const {
    // An empty string or a group such as "sh" never matches.
    if (l.size() != 1) return false;
    for (char c : letterArray) {
        if (c == l[0]) return true;
    }
    return false;
}

std::string Word::GetImageFileName() const {
    platform::Log::Info("image file name call");
    return "img_" + word;
}

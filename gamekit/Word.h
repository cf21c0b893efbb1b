#pragma once
// One word of the word bank: its letters, reading level and whether it has a picture ("img_" + word).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Word {
public:
    explicit Word(std::string aWord, bool hasPic = false, int pLevel = 1);

    const std::string& GetWord() const { return word; }
    // The letter at idx; '\0' with a warning when idx is outside the word.
    char GetLetter(int idx) const;
    const std::vector<char>& GetLetterArray() const { return letterArray; }
    int GetLength() const { return static_cast<int>(letterArray.size()); }
    // True when one letter equals l exactly; case counts.
    bool ContainsLetter(std::string_view l) const;
    std::string GetImageFileName() const;

    std::string word;
    std::vector<char> letterArray;
    std::vector<std::string> phonicsSounds;
    int primerLevel = 1;
    bool hasPicture = false;
};

// The bank hands out its own records; identity is what exclusions and the recent-word memory compare.
using WordPtr = std::shared_ptr<const Word>;

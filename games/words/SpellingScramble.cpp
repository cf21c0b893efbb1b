// Scrambles from the distinct letter orders of a word, and the picture word the spelling games ask for.

#include "games/words/SpellingScramble.h"

#include <algorithm>

#include "gamekit/BadWordList.h"
#include "gamekit/KitFind.h"
#include "gamekit/WordManager.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

namespace spelling {

namespace {
// Turns a word into its distinct rearrangements, without the word itself and without those the
// bad-word filter refuses, and finds picture words that leave enough of them. CleanScrambles lists
// the whole set, PickScrambles draws from it, and PickPictureWord uses its size to accept or pass
// over the words the bank offers, length by length in the order LengthsToTry gives.
constexpr int kShortestPictureWord = 3;
constexpr int kLongestPictureWord = 6;
// Draws per length before the next length is tried; the bank's memory keeps recent words back.
constexpr int kDrawsPerLength = 8;
}  // namespace

std::vector<std::string> CleanScrambles(const std::string& word) {
    std::vector<std::string> out;
    std::string letters = word;
    // next_permutation only climbs to the last order, so a start in the middle would miss the
    // earlier ones. Repeated letters give no duplicates: "moo" yields moo, omo and oom, and two
    // remain without the word.
    std::sort(letters.begin(), letters.end());
    const BadWordList& filter = BadWordList::Instance();
    do {
        if (letters != word && filter.checkString(letters)) out.push_back(letters);
    } while (std::next_permutation(letters.begin(), letters.end()));
    return out;
}

std::vector<std::string> PickScrambles(const std::string& word, int count) {
    std::vector<std::string> all = CleanScrambles(word);
    if (count < 0 || static_cast<int>(all.size()) < count) return {};
    for (int i = 0; i < count; ++i) {
        // A shuffle of the first `count` places only: j runs from i to the last index, so an entry
        // already picked is not drawn again.
        const int j = platform::Random::Range(i, static_cast<int>(all.size()));
        std::swap(all[static_cast<size_t>(i)], all[static_cast<size_t>(j)]);
    }
    all.resize(static_cast<size_t>(count));
    return all;
}

std::vector<int> LengthsToTry(int length) {
    std::vector<int> lengths{length};
    for (int d = 1; d <= kLongestPictureWord; ++d) {
        // Only the neighbours are held to the limits; the asked length goes in unchecked. For 4
        // the list is 4, 5, 3, 6.
        for (int l : {length + d, length - d}) {
            if (l >= kShortestPictureWord && l <= kLongestPictureWord) lengths.push_back(l);
        }
    }
    return lengths;
}

WordPtr PickPictureWord(int length, int scramblesNeeded) {
    WordManager* bank = kit::Existing<WordManager>();
    if (!bank) {
        platform::Log::Error("Spelling: no word bank to draw a word from");
        return nullptr;
    }
    for (int l : LengthsToTry(length)) {
        for (int draw = 0; draw < kDrawsPerLength; ++draw) {
            WordPtr w = bank->GetPictureWord(l);
            // A null draw ends this length at once, while a word with too few scrambles costs just
            // one of the draws.
            if (!w) break;
            if (static_cast<int>(CleanScrambles(w->word).size()) >= scramblesNeeded) return w;
            platform::Log::Info("Spelling: " + w->word + " has too few clean scrambles; another word");
        }
        if (l == length)
            platform::Log::Warning("Spelling: no picture word of " + std::to_string(length) +
                                   " letters fits; trying another length");
    }
    platform::Log::Error("Spelling: no picture word fits");
    return nullptr;
}

}  // namespace spelling

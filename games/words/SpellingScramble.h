#pragma once
// The scrambles and words of the two spelling games. A scramble is one of the word's distinct letter
// orders that differs from the word and shows no offensive word, drawn from the whole set, so there is no
// open-ended reshuffling; a word with too few such orders (a short word, repeated letters) is passed over
// for another.

#include <string>
#include <vector>

#include "gamekit/Word.h"

namespace spelling {

// Every distinct order of the word's letters other than the word itself that passes the bad-word filter.
std::vector<std::string> CleanScrambles(const std::string& word);
// `count` different clean scrambles in random order; empty when the word has fewer.
std::vector<std::string> PickScrambles(const std::string& word, int count);
// The lengths a picture word is looked for at: `length` first, then the others nearest first (longer
// before shorter at the same distance).
std::vector<int> LengthsToTry(int length);
// A picture word of about `length` letters with at least `scramblesNeeded` clean scrambles; another
// length when the word bank has none of that length; null (with an error) when nothing fits.
WordPtr PickPictureWord(int length, int scramblesNeeded);

}  // namespace spelling

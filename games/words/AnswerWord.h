#pragma once
// One hidden word of the word-search grid; the word bank reads only which bank word it spells.

#include <memory>

#include "gamekit/Word.h"

struct AnswerWord {
    WordPtr word;
};

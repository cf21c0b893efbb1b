#pragma once
// One cell of a word-search grid: its letter and which hidden words run through it.

#include <string>

#include "platform/math/Math.h"

class LetterPuzzle {
public:
    enum class WORD_PART { WORD_PART_NONE = 0, WORD_PART_VERT = 1, WORD_PART_HORZ = 2, WORD_PART_ALL = 3 };

    LetterPuzzle(int column, int row) : gridPos(static_cast<float>(column), static_cast<float>(row)) {}

    const std::string& GetLetter() const { return letter; }

    WORD_PART wordParts = WORD_PART::WORD_PART_NONE;
    std::string letter = "-";
    platform::Vector2 gridPos;  // column, row
};

#pragma once
// What the spelling game shows that a player reads: the word's picture, the boxes and the letter tiles.

#include <vector>

#include "games/words/SpellingGameAnswerAreaLetter.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"

class GameTileLetter;

struct SpellingGameView {
    static constexpr int kMostLetters = 6;
    std::vector<platform::Ref<SpellingGameAnswerAreaLetter>> answerArea;  // template
    std::vector<platform::Ref<GameTileLetter>> letterTiles;               // template
    platform::Ref<platform::SpriteRenderer> introWordPicture;             // template
};

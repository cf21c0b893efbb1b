#pragma once
// What the big-and-little-letters game shows that a player reads: the box, the choices, the question.

#include <vector>

#include "platform/scene/Ref.h"

class GameAnswerArea;
class GameTileLetter;

struct CapitalLowercaseGameView {
    static constexpr int kQuestionCount = 3;
    platform::Ref<GameAnswerArea> answerArea;  // template
    std::vector<platform::Ref<GameTileLetter>> activeAnswers;
    int currentStep = 0;
};

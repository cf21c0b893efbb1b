// Plays big and little letters as a child would: for each question, the choice whose letter is the shown
// target's letter in the other case is dragged into the box, judged right; in the first question that has
// another letter among the choices, that one is dragged in first, judged wrong.

#include <algorithm>
#include <cctype>
#include <string>

#include "gamekit/GameAnswerArea.h"
#include "gamekit/GameTileText.h"
#include "games/words/CapitalLowercaseGameView.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

bool SameLetter(std::string a, std::string b) {
    auto lower = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    };
    lower(a);
    lower(b);
    return !a.empty() && a == b;
}

// The choice on screen whose letter is (or, with `same` false, is not) the target's.
GameTileLetter* Choice(const CapitalLowercaseGameView& game, const std::string& target, bool same) {
    for (const auto& letter : game.activeAnswers)
        if (letter && letter->gameObject()->activeInHierarchy() &&
            SameLetter(letter->GetStringValue(), target) == same)
            return letter.get();
    return nullptr;
}

bool SolveCapitalLowercase(kit::Game& base, GameDriver& driver, std::string& why) {
    auto* view = ViewOf<CapitalLowercaseGameView>(base);
    if (!view) {
        why = "the game on screen is not big and little letters";
        return false;
    }
    platform::Ref<kit::Game> game(&base);
    if (!driver.RunUntil([&] { return !game || game->gameStarted; }, 30.0f) || !game) {
        why = "the game never started";
        return false;
    }
    Verdicts verdicts(*game);
    bool slipped = false;
    while (game && !game->gameEndTriggered && view->currentStep < CapitalLowercaseGameView::kQuestionCount) {
        const int step = view->currentStep;
        // Input comes on once the question's tiles stand in their row and the box is there.
        if (!driver.WaitForInput(30.0f) || !game) {
            why = "input never came on for question " + std::to_string(step + 1);
            return false;
        }
        GameTile* shown = game->solution.get();
        const std::string target = shown ? shown->GetStringValue() : "";
        const std::string round = "question " + std::to_string(step + 1);
        GameAnswerArea* area = view->answerArea.get();
        GameTileLetter* slip = slipped ? nullptr : Choice(*view, target, false);
        GameTileLetter* match = slip ? slip : Choice(*view, target, true);
        if (!match || !area) {
            why = round + ": no choice shows the letter \"" + target + "\"";
            return false;
        }
        const std::string what = "the letter \"" + match->GetStringValue() + "\" for \"" + target + "\"";
        verdicts.Mark();
        driver.Drag({match->transform()->position(), area->transform()->position()}, 20);
        if (!Verdicts::Agrees(verdicts.Await(driver, 3.0f), !slip, round, what, why)) return false;
        if (slip) {
            slipped = true;
            continue;
        }
        if (!driver.RunUntil([&] { return !game || view->currentStep > step || game->gameEndTriggered; },
                             10.0f)) {
            why = round + ": the right letter in the box did not bring the next question";
            return false;
        }
    }
    if (!driver.RunUntil([&] { return !game || game->gameEndTriggered; }, 10.0f) || !game) {
        why = game ? "the last answer did not end the game" : "the game went away while being played";
        return false;
    }
    return true;
}

const SolverRegistration kCapitalLowercase{Constants::GAMES::UPPER_LOWERCASE, SolveCapitalLowercase};

}  // namespace

}  // namespace testing_support

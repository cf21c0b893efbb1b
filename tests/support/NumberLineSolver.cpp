// Plays the number line as a child would: reads the number the banner asks for, then, once the first
// number has popped in, taps the slots showing the next number after those already counted, up to the
// asked one, each judged right; first it taps the slot after the next one (out of turn), judged wrong.

#include <algorithm>
#include <cctype>
#include <string>

#include "core/InputManager.h"
#include "games/numbers/NumberLineView.h"
#include "platform/scene/Ref.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

int AskedNumber(const kit::Game& game) {
    for (const std::string& word : BannerWords(game))
        if (!word.empty() && word.size() < 4 && std::all_of(word.begin(), word.end(), ::isdigit))
            return std::stoi(word);
    return -1;
}

GameTileNumberLine* SlotShowing(const NumberLineView& game, int n) {
    for (const auto& tile : game.numberLineTiles)
        if (tile && tile->GetValueInt() == n) return tile.get();
    return nullptr;
}

bool SolveNumberLine(kit::Game& base, GameDriver& driver, std::string& why) {
    auto* game = ViewOf<NumberLineView>(base);
    if (!game) {
        why = "the game on screen is not the number line";
        return false;
    }
    platform::Ref<kit::Game> ref(&base);
    Verdicts verdicts(*ref);
    bool slipped = false;
    while (ref && !ref->gameEndTriggered) {
        // The slots counted so far are the ones the line shows lit.
        const int counted = game->currentCount;
        if (!driver.RunUntil(
                [&] {
                    return !ref || ref->gameEndTriggered ||
                           (InputOpen() && !ref->answerSetObjects.empty() && AskedNumber(*ref) > 0);
                },
                60.0f)) {
            why = "slot " + std::to_string(counted + 1) + " never took taps";
            return false;
        }
        if (!ref || ref->gameEndTriggered) break;
        const int asked = AskedNumber(*ref);
        if (counted >= asked) {
            if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered; }, 20.0f)) {
                why = "counted to " + std::to_string(asked) + " but the game did not end";
                return false;
            }
            break;
        }
        const bool slip = !slipped && SlotShowing(*game, counted + 2);
        GameTileNumberLine* slot = SlotShowing(*game, slip ? counted + 2 : counted + 1);
        if (!slot) {
            why = "no slot shows " + std::to_string(counted + 1) + " on the way to " + std::to_string(asked);
            return false;
        }
        const std::string what =
            "the slot showing " + slot->GetStringValue() + " after " + std::to_string(counted);
        verdicts.Mark();
        driver.TapObject(slot->gameObject());
        if (!Verdicts::Agrees(verdicts.Await(driver, 3.0f), !slip, "counting to " + std::to_string(asked),
                              what, why))
            return false;
        slipped = true;
        if (!slip &&
            !driver.RunUntil([&] { return !ref || ref->gameEndTriggered || game->currentCount > counted; },
                             5.0f)) {
            why = "the slot showing " + std::to_string(counted + 1) + " was judged right but not counted";
            return false;
        }
    }
    if (!ref) {
        why = "the game went away while being played";
        return false;
    }
    return true;
}

const SolverRegistration kNumberLine{Constants::GAMES::NUMBER_LINE, SolveNumberLine};

}  // namespace

}  // namespace testing_support

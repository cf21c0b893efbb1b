// Plays the number line as a child would: once the first number has popped in, taps the slots from 1 up
// to the target, each when the one before has been taken.

#include "core/InputManager.h"
#include "games/numbers/NumberLine.h"
#include "platform/scene/Ref.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

bool SolveNumberLine(BaseGame& base, GameDriver& driver, std::string& why) {
    auto* game = dynamic_cast<NumberLine*>(&base);
    if (!game) {
        why = "the game on screen is not the number line";
        return false;
    }
    platform::Ref<NumberLine> ref(game);
    while (ref && !ref->gameEndTriggered) {
        const int count = ref->currentCount;
        if (!driver.RunUntil(
                [&] {
                    return !ref || ref->gameEndTriggered || (InputOpen() && !ref->answerSetObjects.empty());
                },
                60.0f)) {
            why = "slot " + std::to_string(count + 1) + " never took taps";
            return false;
        }
        if (!ref || ref->gameEndTriggered) break;
        if (count >= static_cast<int>(ref->numberLineTiles.size()) || !ref->numberLineTiles[count]) {
            why = "no slot " + std::to_string(count + 1) + " for the target " +
                  std::to_string(ref->targetCount);
            return false;
        }
        driver.TapObject(ref->numberLineTiles[count]->gameObject());
        if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered || ref->currentCount > count; },
                             10.0f)) {
            why = "the tap on slot " + std::to_string(count + 1) + " was not taken";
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

// Plays the maze: taps the path's next cell until only the finish is left, then waits for the end.

#include <string>

#include "games/find/MazeGame.h"
#include "games/find/MazeTile.h"
#include "platform/scene/Ref.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

constexpr float kTapWait = 1.0f;    // a taken tap moves activeNode within a few frames
constexpr float kPlayWait = 40.0f;  // the reveal, a hint or a spoken prompt may hold input back
constexpr float kEndWait = 30.0f;

bool SolveMaze(BaseGame& base, GameDriver& driver, std::string& why) {
    auto* game = dynamic_cast<MazeGame*>(&base);
    if (!game) {
        why = "the game on screen is not a maze";
        return false;
    }
    platform::Ref<MazeGame> ref(game);
    while (ref && !ref->endAnimStarted && !ref->gameEndTriggered) {
        const int node = ref->activeNode;
        const auto& coords = ref->activePath.coords;
        if (node < 0 || node >= static_cast<int>(coords.size())) {
            why = "the next cell " + std::to_string(node) + " is not on the path";
            return false;
        }
        // Taps before play begins (or during a hint) are not heard: try again until one is taken.
        bool taken = false;
        for (float waited = 0.0f; !taken && waited < kPlayWait; waited += kTapWait) {
            if (!driver.WaitForInput(kPlayWait) || !ref) break;
            MazeTile* tile = ref->TileAt(static_cast<int>(coords[static_cast<size_t>(node)].x),
                                         static_cast<int>(coords[static_cast<size_t>(node)].y));
            if (!tile) {
                why = "the path's next cell has no tile";
                return false;
            }
            driver.TapObject(tile->gameObject());
            taken = driver.RunUntil([&] { return !ref || ref->activeNode != node || ref->endAnimStarted; },
                                    kTapWait);
        }
        if (!ref) break;
        if (!taken) {
            why = "the tap on path cell " + std::to_string(node) + " was never taken";
            return false;
        }
    }
    if (!ref) {
        why = "the game went away while being played";
        return false;
    }
    if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered; }, kEndWait)) {
        why = "the path was complete but the game did not end";
        return false;
    }
    return true;
}

const SolverRegistration kMazeSolver{Constants::GAMES::MAZE, SolveMaze};

}  // namespace

}  // namespace testing_support

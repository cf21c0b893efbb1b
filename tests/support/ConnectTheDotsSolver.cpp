// Plays the connect-the-dots game: once the dots take drags, pulls one line from the active dot through
// every following dot in order; a line that lost its way is taken up again from the active dot.

#include <cmath>
#include <string>
#include <vector>

#include "games/shapes/ConnectTheDots.h"
#include "games/shapes/ConnectTheDotsObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

constexpr float kUnitsPerFrame = 0.2f;  // well under a dot's width, so no dot is jumped over

bool SolveConnectTheDots(BaseGame& base, GameDriver& driver, std::string& why) {
    auto* game = dynamic_cast<ConnectTheDots*>(&base);
    if (!game) {
        why = "the game on screen is not connect the dots";
        return false;
    }
    platform::Ref<ConnectTheDots> ref(game);
    const bool ready = driver.RunUntil(
        [&] {
            return !ref || ref->gameEndTriggered ||
                   (InputOpen() && ref->checkForIdle && !ref->connectTiles.empty() &&
                    ref->tilesPositioned == static_cast<int>(ref->connectTiles.size()));
        },
        30.0f);
    if (!ref) {
        why = "the game went away before play";
        return false;
    }
    if (!ready) {
        why = "the dots never took drags";
        return false;
    }
    for (int attempt = 0; attempt < 4 && ref && !ref->gameEndTriggered; ++attempt) {
        if (attempt > 0 && !driver.WaitForInput(20.0f)) break;
        std::vector<platform::Vector3> path;
        float length = 0.0f;
        for (size_t i = static_cast<size_t>(ref->activeTileInd); i < ref->connectTiles.size(); ++i) {
            if (!ref->connectTiles[i]) continue;
            const platform::Vector3 p = CentreOf(ref->connectTiles[i]->gameObject());
            if (!path.empty()) length += std::hypot(p.x - path.back().x, p.y - path.back().y);
            path.push_back(p);
        }
        if (path.size() < 2) break;
        driver.Drag(path, static_cast<int>(length / kUnitsPerFrame) + 10);
        driver.RunUntil([&] { return !ref || ref->gameEndTriggered; }, 6.0f);
    }
    if (!ref) {
        why = "the game went away while being played";
        return false;
    }
    if (!ref->gameEndTriggered) {
        why = "the line stopped at dot " + std::to_string(ref->activeTileInd) + " and the game did not end";
        return false;
    }
    return true;
}

const SolverRegistration kConnectTheDotsSolver{Constants::GAMES::CONNECT_THE_DOTS, SolveConnectTheDots};

}  // namespace

}  // namespace testing_support

// Plays the connect-the-dots game as a child would: orders the dots by their labels (1, 2, 3 ... or
// a, b, c ...), first pulls a line from the first dot straight to a later one, skipping the second
// (judged wrong, and the line goes back), then pulls one line from the first dot through every following
// one in label order, each reached dot judged right and none wrong; a line that lost its way is taken up
// again from the last dot reached.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "gamekit/GameTile.h"
#include "games/shapes/ConnectTheDotsObject.h"
#include "games/shapes/ConnectTheDotsView.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

constexpr float kUnitsPerFrame = 0.2f;  // well under a dot's width, so no dot is jumped over

std::string Label(ConnectTheDotsObject* dot) {
    GameTile* tile = dot ? dot->GetComponent<GameTile>() : nullptr;
    return tile ? tile->GetStringValue() : std::string();
}

// The dots in the order their labels count: numbers by value, letters by the alphabet.
std::vector<ConnectTheDotsObject*> InLabelOrder(const ConnectTheDotsView& game) {
    std::vector<ConnectTheDotsObject*> dots;
    for (const auto& dot : game.connectTiles)
        if (dot) dots.push_back(dot.get());
    auto key = [](ConnectTheDotsObject* dot) {
        const std::string label = Label(dot);
        const bool number = !label.empty() && std::all_of(label.begin(), label.end(), ::isdigit);
        return number ? std::string(8 - std::min<size_t>(label.size(), 8), '0') + label : label;
    };
    std::stable_sort(dots.begin(), dots.end(),
                     [&](ConnectTheDotsObject* a, ConnectTheDotsObject* b) { return key(a) < key(b); });
    return dots;
}

// Whether the straight line from `from` to `to` passes over a dot other than those two.
bool PassesOverAnother(const std::vector<ConnectTheDotsObject*>& dots, size_t from, size_t to) {
    const platform::Vector3 a = CentreOf(dots[from]->gameObject());
    const platform::Vector3 b = CentreOf(dots[to]->gameObject());
    for (size_t j = 0; j < dots.size(); ++j) {
        if (j == from || j == to) continue;
        const auto* box = dots[j]->GetComponentInChildren<platform::Collider2D>();
        if (!box) continue;
        const platform::Vector3 c = box->bounds().center;
        const platform::Vector3 reach = box->bounds().extents;
        for (int k = 0; k <= 100; ++k) {
            const float t = static_cast<float>(k) / 100.0f;
            const float x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
            if (std::abs(x - c.x) < reach.x + 0.2f && std::abs(y - c.y) < reach.y + 0.2f) return true;
        }
    }
    return false;
}

bool SolveConnectTheDots(kit::Game& base, GameDriver& driver, std::string& why) {
    auto* game = ViewOf<ConnectTheDotsView>(base);
    if (!game) {
        why = "the game on screen is not connect the dots";
        return false;
    }
    platform::Ref<kit::Game> ref(&base);
    const bool ready = driver.RunUntil(
        [&] {
            return !ref || ref->gameEndTriggered ||
                   (InputOpen() && ref->checkForIdle && !game->connectTiles.empty() &&
                    game->tilesPositioned == static_cast<int>(game->connectTiles.size()));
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
    const std::vector<ConnectTheDotsObject*> order = InLabelOrder(*game);
    if (order.size() < 3) {
        why = "fewer than three dots to join";
        return false;
    }
    Verdicts verdicts(*ref);
    // The line starts at the dot the game marks active (the first, or where an earlier line stopped).
    size_t reached = 0;
    if (game->activeTileInd >= 0 && game->activeTileInd < static_cast<int>(game->connectTiles.size())) {
        const auto at = std::find(order.begin(), order.end(),
                                  game->connectTiles[static_cast<size_t>(game->activeTileInd)].get());
        if (at != order.end()) reached = static_cast<size_t>(at - order.begin());
    }
    // A line from there straight to a later dot than the next: judged wrong.
    for (size_t skip = reached + 2; skip < order.size(); ++skip) {
        if (PassesOverAnother(order, reached, skip)) continue;
        verdicts.Mark();
        const platform::Vector3 from = CentreOf(order[reached]->gameObject());
        const platform::Vector3 to = CentreOf(order[skip]->gameObject());
        driver.Drag({from, to},
                    static_cast<int>(std::hypot(to.x - from.x, to.y - from.y) / kUnitsPerFrame) + 10);
        if (!Verdicts::Agrees(verdicts.Now(), false, "the first line",
                              "a line from " + Label(order[reached]) + " to " + Label(order[skip]), why))
            return false;
        break;
    }
    for (int attempt = 0; attempt < 4 && ref && !ref->gameEndTriggered && reached + 1 < order.size();
         ++attempt) {
        if (!driver.WaitForInput(20.0f)) break;
        std::vector<platform::Vector3> path;
        float length = 0.0f;
        for (size_t i = reached; i < order.size(); ++i) {
            const platform::Vector3 p = CentreOf(order[i]->gameObject());
            if (!path.empty()) length += std::hypot(p.x - path.back().x, p.y - path.back().y);
            path.push_back(p);
        }
        verdicts.Mark();
        driver.Drag(path, static_cast<int>(length / kUnitsPerFrame) + 10);
        // Each dot reached in turn is judged right; a line passing over another dot on its way may be
        // judged wrong there, which is the game's due.
        if (verdicts.Wrongs() > 0) {
            why = "the line in label order from " + Label(order[reached]) +
                  ": the game judged wrong a dot it " + "reached after " +
                  Label(order[std::min(reached + static_cast<size_t>(verdicts.Rights()), order.size() - 1)]);
            return false;
        }
        reached += static_cast<size_t>(verdicts.Rights());
        driver.RunUntil([&] { return !ref || ref->gameEndTriggered; }, 6.0f);
    }
    if (!ref) {
        why = "the game went away while being played";
        return false;
    }
    if (!ref->gameEndTriggered) {
        why = "the line stopped at the dot labelled " + Label(order[std::min(reached, order.size() - 1)]) +
              " and the game did not end";
        return false;
    }
    return true;
}

const SolverRegistration kConnectTheDotsSolver{Constants::GAMES::CONNECT_THE_DOTS, SolveConnectTheDots};

}  // namespace

}  // namespace testing_support

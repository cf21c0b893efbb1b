// Plays the maze as a child would: reads the target from the banner ("Make a path with the letter b"),
// finds on the drawn cells a way of cells showing it from the critter's corner to the goal's, first taps a
// cell next to the last one taken that does not show the target (judged wrong), then taps the way's
// cells in turn until only the finish is left, each judged right.

#include <algorithm>
#include <string>
#include <vector>

#include "gamekit/GameTileShape.h"
#include "games/find/MazeGameView.h"
#include "games/find/MazeTile.h"
#include "platform/scene/Ref.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

constexpr float kTapWait = 1.0f;    // a taken tap is judged within a few frames
constexpr float kPlayWait = 40.0f;  // the reveal, a hint or a spoken prompt may hold input back
constexpr float kEndWait = 30.0f;

struct Cell {
    int x;
    int y;
};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Whether the cell's face is the banner's target: its letter or digit, or its shape by name.
bool ShowsTarget(MazeTile* tile, const std::string& target) {
    if (!tile || target.empty()) return false;
    if (auto* shape = tile->GetComponent<GameTileShape>()) {
        const std::string name = Lower(::ToString(shape->shape));
        return name == target || name + "s" == target;
    }
    return Lower(tile->GetStringValue()) == target;
}

// A way of target cells from the top-left corner to the bottom-right one, each next to the one before
// (a depth-first search, so a way that folds back next to itself is still followed cell by cell).
// The tile at a cell of the grid, or null off the grid.
MazeTile* TileAt(const MazeGameView& game, int column, int row) {
    if (column < 0 || row < 0 || column >= static_cast<int>(game.gameGrid.size())) return nullptr;
    const auto& cells = game.gameGrid[static_cast<size_t>(column)];
    return row < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(row)].get() : nullptr;
}

bool FindWay(const MazeGameView& game, const std::string& target, Cell at, std::vector<Cell>& way,
             std::vector<std::vector<bool>>& seen) {
    way.push_back(at);
    seen[static_cast<size_t>(at.x)][static_cast<size_t>(at.y)] = true;
    if (at.x == game.gridWidth - 1 && at.y == game.gridHeight - 1) return true;
    const Cell steps[] = {{at.x + 1, at.y}, {at.x, at.y + 1}, {at.x - 1, at.y}, {at.x, at.y - 1}};
    for (const Cell& next : steps) {
        if (next.x < 0 || next.y < 0 || next.x >= game.gridWidth || next.y >= game.gridHeight) continue;
        if (seen[static_cast<size_t>(next.x)][static_cast<size_t>(next.y)]) continue;
        if (!ShowsTarget(TileAt(game, next.x, next.y), target)) continue;
        if (FindWay(game, target, next, way, seen)) return true;
    }
    way.pop_back();
    return false;
}

// Taps the tile until a verdict comes (taps before play begins, or during a hint, are not heard).
Verdicts::Verdict TapForVerdict(Verdicts& verdicts, GameDriver& driver, platform::Ref<kit::Game>& ref,
                                MazeTile* tile) {
    platform::Ref<MazeTile> cell(tile);
    for (float waited = 0.0f; waited < kPlayWait; waited += kTapWait) {
        if (!driver.WaitForInput(kPlayWait) || !ref || !cell) break;
        verdicts.Mark();
        driver.TapObject(cell->gameObject());
        const Verdicts::Verdict got = verdicts.Await(driver, kTapWait);
        if (got != Verdicts::Verdict::NONE) return got;
    }
    return Verdicts::Verdict::NONE;
}

bool SolveMaze(kit::Game& base, GameDriver& driver, std::string& why) {
    const auto* view = ViewOf<MazeGameView>(base);
    if (!view) {
        why = "the game on screen is not a maze";
        return false;
    }
    platform::Ref<kit::Game> ref(&base);
    // The banner names the target once the board is in.
    if (!driver.RunUntil(
            [&] { return !ref || ref->gameEndTriggered || (InputOpen() && !BannerWords(*ref).empty()); },
            kPlayWait) ||
        !ref) {
        why = "the maze never asked for a path";
        return false;
    }
    const std::vector<std::string> words = BannerWords(*ref);
    const std::string target = words.empty() ? "" : words.back();
    std::vector<Cell> way;
    std::vector<std::vector<bool>> seen(
        static_cast<size_t>(std::max(view->gridWidth, 0)),
        std::vector<bool>(static_cast<size_t>(std::max(view->gridHeight, 0))));
    if (seen.empty() || seen[0].empty() || !ShowsTarget(TileAt(*view, 0, 0), target) ||
        !FindWay(*view, target, {0, 0}, way, seen) || way.size() < 3) {
        why = "no way of cells showing \"" + target + "\" joins the corners";
        return false;
    }
    Verdicts verdicts(*ref);
    // The finish is the path's last cell; the game leads the critter there itself.
    for (size_t i = 1; i + 1 < way.size() && ref && !view->endAnimStarted && !ref->gameEndTriggered; ++i) {
        const std::string round = "cell " + std::to_string(i) + " of the way";
        if (i == 1) {
            // A child's slip first: a cell next to the last one taken that does not show the target.
            MazeTile* slip = nullptr;
            const Cell at = way[i - 1];
            for (const Cell& c : {Cell{at.x + 1, at.y}, Cell{at.x, at.y + 1}}) {
                MazeTile* tile = TileAt(*view, c.x, c.y);
                if (tile && !ShowsTarget(tile, target)) slip = tile;
            }
            if (slip) {
                const std::string what = "the cell showing \"" + slip->GetStringValue() + "\"";
                if (!Verdicts::Agrees(TapForVerdict(verdicts, driver, ref, slip), false, round, what, why))
                    return false;
            }
        }
        MazeTile* tile = ref ? TileAt(*view, way[i].x, way[i].y) : nullptr;
        if (!tile) {
            why = round + " has no tile";
            return false;
        }
        const std::string what = "the cell (" + std::to_string(way[i].x) + ", " + std::to_string(way[i].y) +
                                 ") showing \"" + target + "\"";
        if (!Verdicts::Agrees(TapForVerdict(verdicts, driver, ref, tile), true, round, what, why))
            return false;
    }
    if (!ref) {
        why = "the game went away while being played";
        return false;
    }
    if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered; }, kEndWait)) {
        why = "the way was taken but the game did not end";
        return false;
    }
    return true;
}

const SolverRegistration kMazeSolver{Constants::GAMES::MAZE, SolveMaze};

}  // namespace

}  // namespace testing_support

// Plays the shape-cutting game as a child would: waits until the target piece is shown and the slicer
// takes input, works out which two edge points cut a piece with the target's outline out of the shape,
// and drags from the one through the centre to the other, which must end the game; first it makes a cut
// that gives no such piece, which must bring the shape back for another try.

#include "support/ShapeCutSolver.h"

#include <cmath>

#include "games/shapes/PelkCuttableShape.h"
#include "games/shapes/PelkSlicerController.h"
#include "games/shapes/SpriteCutterGameView.h"
#include "platform/geom/PolygonSlicer.h"
#include "platform/physics2d/PolygonCollider2D.h"

namespace testing_support {

namespace {
constexpr float kWaitSeconds = 30.0f;
constexpr int kTries = 3;

platform::Vector2 LocalXY(const PelkSlicerControlPoint* point) {
    const platform::Vector3 p = point->transform()->localPosition();
    return {p.x, p.y};
}
}  // namespace

bool ReadyToCut(const kit::Game& game) {
    const PelkSlicerController* slicer = PelkSlicerController::instance.get();
    const auto* view = ViewOf<SpriteCutterGameView>(game);
    return view && view->shapeSolution && game.gameStarted && !view->Judging() && slicer &&
           slicer->targetShape && !slicer->input.IsStopped(0);
}

bool SameOutline(const std::vector<platform::Vector2>& a, const std::vector<platform::Vector2>& b) {
    // The game's rule in its own words: as many corners, and three in four of them, taken in turn, closer
    // than 0.05 on each axis.
    if (a.empty() || a.size() != b.size()) return false;
    size_t close = 0;
    for (size_t k = 0; k < a.size(); ++k)
        if (std::abs(a[k].x - b[k].x) < 0.05f && std::abs(a[k].y - b[k].y) < 0.05f) ++close;
    return 4 * close >= 3 * a.size();
}

namespace {
// The first pair of edge points whose cut through the centre does (or does not) give the target piece.
std::optional<std::pair<int, int>> FindCut(const kit::Game& game, bool matching) {
    const PelkSlicerController* slicer = PelkSlicerController::instance.get();
    const PelkCuttableShape* shape = slicer ? slicer->targetShape.get() : nullptr;
    const auto* view = ViewOf<SpriteCutterGameView>(game);
    const platform::GameObject* solution = view ? view->shapeSolution.get() : nullptr;
    if (!shape || !solution || !shape->centerPoint) return std::nullopt;
    const auto* outline = shape->GetComponent<platform::PolygonCollider2D>();
    const auto* target = solution->GetComponent<platform::PolygonCollider2D>();
    if (!outline || !target) return std::nullopt;
    const int n = static_cast<int>(shape->controlPoints.size());
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const auto* a = shape->controlPoints[static_cast<size_t>(i)].get();
            const auto* b = shape->controlPoints[static_cast<size_t>(j)].get();
            if (!a || !b) continue;
            const std::vector<platform::Vector2> cut{LocalXY(a), LocalXY(shape->centerPoint.get()),
                                                     LocalXY(b)};
            bool matches = false;
            for (const platform::Polygon& piece : platform::PolygonSlicer::Slice(outline->points, cut, 0.1f))
                matches = matches || SameOutline(piece, target->points);
            if (matches == matching) return std::make_pair(i, j);
        }
    }
    return std::nullopt;
}
}  // namespace

std::optional<std::pair<int, int>> TargetCut(const kit::Game& game) { return FindCut(game, true); }
std::optional<std::pair<int, int>> WrongCut(const kit::Game& game) { return FindCut(game, false); }

std::vector<platform::Vector3> CutFingerPath(const PelkCuttableShape& shape, int i, int j, float step) {
    std::vector<platform::Vector3> path;
    const int n = static_cast<int>(shape.controlPoints.size());
    if (i < 0 || j < 0 || i >= n || j >= n || !shape.centerPoint) return path;
    const auto* a = shape.controlPoints[static_cast<size_t>(i)].get();
    const auto* b = shape.controlPoints[static_cast<size_t>(j)].get();
    if (!a || !b) return path;
    const platform::Vector3 stops[] = {a->transform()->position(), shape.centerPoint->transform()->position(),
                                       b->transform()->position()};
    for (int s = 0; s < 2; ++s) {
        const platform::Vector3 from = stops[s], to = stops[s + 1];
        const int count =
            std::max(1, static_cast<int>(std::ceil(platform::Vector3::Distance(from, to) / step)));
        for (int k = 0; k < count; ++k) {
            const platform::Vector3 p =
                platform::Vector3::LerpUnclamped(from, to, static_cast<float>(k) / count);
            path.push_back({p.x, p.y, 0.0f});
        }
    }
    path.push_back({stops[2].x, stops[2].y, 0.0f});
    return path;
}

bool SolveShapeCut(kit::Game& base, GameDriver& driver, std::string& why) {
    const auto* view = ViewOf<SpriteCutterGameView>(base);
    kit::Game* game = &base;
    if (!view) {
        why = "the game on screen is not a SpriteCutterGame";
        return false;
    }
    bool slipped = false;
    for (int tries = 0; !game->gameEndTriggered; ++tries) {
        if (tries >= kTries + 1) {
            why = "no cut was judged after " + std::to_string(kTries + 1) + " drags";
            return false;
        }
        if (!driver.RunUntil([game] { return game->gameEndTriggered || ReadyToCut(*game); }, kWaitSeconds)) {
            why = "the target piece was never made or the slicer never took input";
            return false;
        }
        if (game->gameEndTriggered) break;
        const auto wrong = slipped ? std::nullopt : WrongCut(*game);
        const auto cut = wrong ? wrong : TargetCut(*game);
        if (!cut) {
            why = "no two edge points cut the target piece out of the shape";
            return false;
        }
        const std::string what = std::string(wrong ? "a cut that gives no piece like the target"
                                                   : "a cut that gives the target's piece") +
                                 " (edge points " + std::to_string(cut->first) + " and " +
                                 std::to_string(cut->second) + ")";
        const PelkCuttableShape* shape = PelkSlicerController::instance->targetShape.get();
        const std::vector<platform::Vector3> path = CutFingerPath(*shape, cut->first, cut->second);
        driver.Drag(path, static_cast<int>(path.size()));
        // A drag that was not judged is tried again.
        if (!driver.RunUntil([game, view] { return game->gameEndTriggered || view->Judging(); }, 2.0f))
            continue;
        // A right cut ends the game; a wrong one brings the shape back for another try.
        if (!driver.RunUntil([game] { return game->gameEndTriggered || ReadyToCut(*game); }, kWaitSeconds)) {
            why = "a cut was judged but neither the end nor a new shape came";
            return false;
        }
        const bool judgedRight = game->gameEndTriggered;
        if (judgedRight == static_cast<bool>(wrong)) {
            why = std::string("try ") + std::to_string(tries + 1) + ": the game judged " + what +
                  (judgedRight ? " right" : " wrong");
            return false;
        }
        if (wrong) slipped = true;
    }
    return true;
}

namespace {
const SolverRegistration kShapeCutSolver{Constants::GAMES::SHAPE_CUT, SolveShapeCut};
}  // namespace

}  // namespace testing_support

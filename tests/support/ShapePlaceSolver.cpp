// Plays the shape-matching game as a child would: once the tiles stand at home and the game takes
// touches, drags an unsolved tile from where it stands onto the outline drawn with its shape and size,
// judged right, and again, round after round, until the game has ended; the first tile goes onto an
// outline of another shape or size first, judged wrong.

#include "support/ShapePlaceSolver.h"

#include <cmath>

#include "core/InputManager.h"
#include "games/shapes/ShapePlaceGameView.h"
#include "games/shapes/ShapePlaceTile.h"
#include "games/shapes/ShapeTarget.h"

namespace testing_support {

namespace {

constexpr float kWaitSeconds = 20.0f;
constexpr int kDragFrames = 24;
constexpr int kMaxDrops = 60;

bool AtHome(const ShapePlaceTile& tile) {
    const platform::Vector3 p = tile.transform()->localPosition();
    const platform::Vector3 s = tile.transform()->localScale();
    return platform::Vector2::Distance({p.x, p.y}, {tile.homePosition.x, tile.homePosition.y}) < 0.01f &&
           std::abs(s.x - tile.GetScale().x) < 0.01f;
}

}  // namespace

ShapePlaceTile* TileToPlace(const ShapePlaceGameView& game) {
    if (!game.Listening() || !InputOpen()) return nullptr;
    for (const auto& ref : game.answerTiles) {
        ShapePlaceTile* tile = ref.get();
        if (tile && tile->gameObject()->activeInHierarchy() && !tile->solved && AtHome(*tile)) return tile;
    }
    return nullptr;
}

ShapeTarget* OutlineFor(const ShapePlaceGameView& game, const ShapePlaceTile& tile, bool matching) {
    for (const auto& ref : game.answerTargets) {
        ShapeTarget* outline = ref.get();
        if (!outline || outline->solved || !outline->gameObject()->activeInHierarchy()) continue;
        if ((outline->shape == tile.shape && outline->size == tile.size) == matching) return outline;
    }
    return nullptr;
}

void DropOn(GameDriver& driver, const ShapePlaceTile& tile, const ShapeTarget& outline) {
    const platform::Vector3 from = tile.transform()->position();
    const platform::Vector3 to = outline.transform()->position();
    driver.Drag({{from.x, from.y, 0.0f}, {to.x, to.y, 0.0f}}, kDragFrames);
}

bool SolveShapePlace(kit::Game& base, GameDriver& driver, std::string& why) {
    const auto* view = ViewOf<ShapePlaceGameView>(base);
    kit::Game* game = &base;
    if (!view) {
        why = "the game on screen is not a ShapePlaceGame";
        return false;
    }
    Verdicts verdicts(base);
    bool slipped = false;
    for (int drops = 0; !game->gameEndTriggered; ++drops) {
        if (drops > kMaxDrops) {
            why = "more than " + std::to_string(kMaxDrops) + " drops without the end (round " +
                  std::to_string(view->roundCounter) + ")";
            return false;
        }
        ShapePlaceTile* tile = nullptr;
        const bool ready = driver.RunUntil(
            [&] {
                tile = TileToPlace(*view);
                return game->gameEndTriggered || tile != nullptr;
            },
            kWaitSeconds);
        if (!ready) {
            why = "no tile came home to be placed in round " + std::to_string(view->roundCounter);
            return false;
        }
        if (game->gameEndTriggered) break;
        ShapeTarget* slip = slipped ? nullptr : OutlineFor(*view, *tile, false);
        ShapeTarget* outline = slip ? slip : OutlineFor(*view, *tile, true);
        const std::string round = "round " + std::to_string(view->roundCounter + 1);
        if (!outline) {
            why =
                round + ": no unsolved outline has the shape and size of the tile " + ::ToString(tile->shape);
            return false;
        }
        const std::string what = "the tile " + ::ToString(tile->shape) + " on the outline " +
                                 ::ToString(outline->shape) +
                                 (outline->size == tile->size ? " of its size" : " of the other size");
        verdicts.Mark();
        DropOn(driver, *tile, *outline);
        // A drop beside the outline is no answer and is tried again.
        if (!Verdicts::Agrees(verdicts.Await(driver, 2.0f), !slip, round, what, why, false)) return false;
        if (slip) slipped = verdicts.Now() != Verdicts::Verdict::NONE;
    }
    return true;
}

namespace {
const SolverRegistration kShapePlaceSolver{Constants::GAMES::SHAPE_PLACE, SolveShapePlace};
}  // namespace

}  // namespace testing_support

// Plays the shape-matching game as a child would: once the tiles stand at home and the game takes
// touches, drags an unsolved tile from where it stands onto the outline of its shape and size, and again,
// round after round, until the game has ended.

#include "support/ShapePlaceSolver.h"

#include <cmath>

#include "core/InputManager.h"
#include "games/shapes/ShapePlaceGame.h"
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

ShapePlaceTile* TileToPlace(const ShapePlaceGame& game) {
    if (!game.Listening() || !InputOpen()) return nullptr;
    for (const auto& ref : game.answerTiles) {
        ShapePlaceTile* tile = ref.get();
        if (tile && tile->gameObject()->activeInHierarchy() && !tile->solved && tile->target && AtHome(*tile))
            return tile;
    }
    return nullptr;
}

void DropOn(GameDriver& driver, const ShapePlaceTile& tile, const ShapeTarget& outline) {
    const platform::Vector3 from = tile.transform()->position();
    const platform::Vector3 to = outline.transform()->position();
    driver.Drag({{from.x, from.y, 0.0f}, {to.x, to.y, 0.0f}}, kDragFrames);
}

bool SolveShapePlace(BaseGame& base, GameDriver& driver, std::string& why) {
    auto* game = dynamic_cast<ShapePlaceGame*>(&base);
    if (!game) {
        why = "the game on screen is not a ShapePlaceGame";
        return false;
    }
    for (int drops = 0; !game->gameEndTriggered; ++drops) {
        if (drops > kMaxDrops) {
            why = "more than " + std::to_string(kMaxDrops) + " drops without the end (round " +
                  std::to_string(game->roundCounter) + ")";
            return false;
        }
        ShapePlaceTile* tile = nullptr;
        const bool ready = driver.RunUntil(
            [&] {
                tile = TileToPlace(*game);
                return game->gameEndTriggered || tile != nullptr;
            },
            kWaitSeconds);
        if (!ready) {
            why = "no tile came home to be placed in round " + std::to_string(game->roundCounter);
            return false;
        }
        if (game->gameEndTriggered) break;
        DropOn(driver, *tile, *tile->target);
    }
    return true;
}

namespace {
const SolverRegistration kShapePlaceSolver{Constants::GAMES::SHAPE_PLACE, SolveShapePlace};
}  // namespace

}  // namespace testing_support

// Plays the sorting game as a child would: once the buckets show their goals, drags each unsorted tile
// onto the bucket whose face (its shape, or its letter or number) is the tile's, judged right, waiting for
// the drop to be handled before the next; the first tile goes onto the other bucket first, judged wrong.

#include <cmath>
#include <string>

#include "gamekit/GameTile.h"
#include "gamekit/GameTileShape.h"
#include "gamekit/GameTileText.h"
#include "games/shapes/SortBucket.h"
#include "games/shapes/SortBucketGameView.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

// The tile has come to rest at its home place.
bool AtHome(GameTile* tile) {
    platform::Transform* t = tile->transform();
    const platform::Vector3 home =
        t->parent() ? t->parent()->TransformPoint(tile->homePosition) : tile->homePosition;
    const platform::Vector3 p = t->position();
    return std::abs(p.x - home.x) < 0.05f && std::abs(p.y - home.y) < 0.05f;
}

// What a bucket's face shows: its shape's name or its text; empty while it shows none.
std::string FaceOf(const SortBucket* bucket) {
    if (!bucket) return "";
    if (GameTileShape* shape = bucket->tileShape.get(); shape && shape->gameObject()->activeInHierarchy())
        return ::ToString(shape->shape);
    if (GameTileNumber* text = bucket->tileText.get(); text && text->gameObject()->activeInHierarchy())
        return text->GetStringValue();
    return "";
}

std::string FaceOf(GameTile* tile) {
    if (auto* shape = dynamic_cast<GameTileShape*>(tile)) return ::ToString(shape->shape);
    return tile ? tile->GetStringValue() : "";
}

// The bucket whose face is (or, with `matching` false, is not) the tile's.
SortBucket* BucketFor(const SortBucketGameView& game, GameTile* tile, bool matching) {
    for (SortBucket* bucket : {game.leftBucket.get(), game.rightBucket.get()})
        if (bucket && !FaceOf(bucket).empty() && (FaceOf(bucket) == FaceOf(tile)) == matching) return bucket;
    return nullptr;
}

bool SolveSort(kit::Game& base, GameDriver& driver, std::string& why) {
    auto* game = ViewOf<SortBucketGameView>(base);
    if (!game) {
        why = "the game on screen is not the sorting game";
        return false;
    }
    platform::Ref<kit::Game> ref(&base);
    // The reveal ends with the idle check on; after a sorted tile it stays off until the next miss.
    auto sorted = [&] {
        return (game->leftBucket ? game->leftBucket->topOpenLocation : 0) +
               (game->rightBucket ? game->rightBucket->topOpenLocation : 0);
    };
    if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered || ref->checkForIdle || sorted() > 0; },
                         30.0f) ||
        !ref) {
        why = "the buckets never took drops";
        return false;
    }
    Verdicts verdicts(*ref);
    bool slipped = false;
    int sortedTiles = 0;
    for (int attempt = 0; attempt < 24 && ref && !ref->gameEndTriggered; ++attempt) {
        const bool ready = driver.RunUntil(
            [&] {
                return !ref || ref->gameEndTriggered ||
                       (InputOpen() && !game->answerTiles.empty() && game->answerTiles.front() &&
                        AtHome(game->answerTiles.front().get()));
            },
            20.0f);
        if (!ref || ref->gameEndTriggered) break;
        if (!ready) {
            why = "the next tile never came to rest with the input open";
            return false;
        }
        GameTile* tile = game->answerTiles.front().get();
        SortBucket* slip = slipped ? nullptr : BucketFor(*game, tile, false);
        SortBucket* bucket = slip ? slip : BucketFor(*game, tile, true);
        if (!bucket) {
            why = "the tile \"" + FaceOf(tile) + "\" matches neither bucket's face";
            return false;
        }
        const std::string what = "\"" + FaceOf(tile) + "\" in the bucket showing \"" + FaceOf(bucket) + "\"";
        const size_t before = game->answerTiles.size();
        verdicts.Mark();
        driver.Drag({CentreOf(tile->gameObject()), CentreOf(bucket->gameObject())}, 20);
        // A drop beside the buckets is no answer and is tried again.
        if (!Verdicts::Agrees(verdicts.Await(driver, 2.0f), !slip, "tile " + std::to_string(++sortedTiles),
                              what, why, false))
            return false;
        if (verdicts.Now() == Verdicts::Verdict::NONE || slip) --sortedTiles;
        if (slip) {
            slipped = verdicts.Now() != Verdicts::Verdict::NONE;
            continue;
        }
        driver.RunUntil([&] { return !ref || ref->gameEndTriggered || game->answerTiles.size() < before; },
                        10.0f);
    }
    if (!ref) {
        why = "the game went away while being played";
        return false;
    }
    if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered; }, 20.0f)) {
        why = "every tile was sorted but the game did not end";
        return false;
    }
    return true;
}

const SolverRegistration kSortSolver{Constants::GAMES::SORT, SolveSort};

}  // namespace

}  // namespace testing_support

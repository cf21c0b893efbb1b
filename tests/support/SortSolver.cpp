// Plays the sorting game: once the buckets show their goals, drags each unsorted tile onto the bucket
// whose goal it shows, waiting for the drop to be handled before the next.

#include <cmath>
#include <string>

#include "gamekit/GameTile.h"
#include "games/shapes/SortBucket.h"
#include "games/shapes/SortBucketGame.h"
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

bool SolveSort(BaseGame& base, GameDriver& driver, std::string& why) {
    auto* game = dynamic_cast<SortBucketGame*>(&base);
    if (!game) {
        why = "the game on screen is not the sorting game";
        return false;
    }
    platform::Ref<SortBucketGame> ref(game);
    // The reveal ends with the idle check on; after a sorted tile it stays off until the next miss.
    auto sorted = [&] {
        return (ref->leftBucket ? ref->leftBucket->topOpenLocation : 0) +
               (ref->rightBucket ? ref->rightBucket->topOpenLocation : 0);
    };
    if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered || ref->checkForIdle || sorted() > 0; },
                         30.0f) ||
        !ref) {
        why = "the buckets never took drops";
        return false;
    }
    for (int attempt = 0; attempt < 24 && ref && !ref->gameEndTriggered; ++attempt) {
        const bool ready = driver.RunUntil(
            [&] {
                return !ref || ref->gameEndTriggered ||
                       (InputOpen() && !ref->answerTiles.empty() && ref->answerTiles.front() &&
                        AtHome(ref->answerTiles.front().get()));
            },
            20.0f);
        if (!ref || ref->gameEndTriggered) break;
        if (!ready) {
            why = "the next tile never came to rest with the input open";
            return false;
        }
        GameTile* tile = ref->answerTiles.front().get();
        SortBucket* bucket = ref->BucketOf(tile);
        if (!bucket) {
            why = "a tile matches neither bucket's goal";
            return false;
        }
        const size_t before = ref->answerTiles.size();
        driver.Drag({CentreOf(tile->gameObject()), CentreOf(bucket->gameObject())}, 20);
        driver.RunUntil([&] { return !ref || ref->gameEndTriggered || ref->answerTiles.size() < before; },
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

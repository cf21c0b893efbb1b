// Plays picture categories as a child would: reads the category from the instruction card's picture,
// and once the cards are dealt taps the one whose picture is of that category, judged right; in the first
// round it taps a card of another category first, judged wrong.

#include <string>

#include "core/InputManager.h"
#include "gamekit/FlippableTile.h"
#include "gamekit/GameTileSet.h"
#include "games/words/Category.h"
#include "games/words/CategoryGameView.h"
#include "games/words/CategoryManager.h"
#include "platform/scene/Ref.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

// The picture a card shows, or null.
std::shared_ptr<platform::Sprite> PictureOn(const FlippableTile* card) {
    // A missing card, a game tile that is not a GameTileSet and a tile without an active sprite
    // all come out as null, so callers have only one case to test.
    auto* picture = card ? dynamic_cast<GameTileSet*>(card->gameTile.get()) : nullptr;
    return picture && picture->activeSprite ? picture->activeSprite->sprite : nullptr;
}

// The category whose instruction picture the instruction card shows.
const Category* NamedCategory(const CategoryGameView& game) {
    const auto shown = PictureOn(game.instructTile.get());
    if (!shown || !game.categoryManager) return nullptr;
    // A hint matches as the same sprite object or by its key against the shown sprite's name, so a
    // category holding only one of the two is still found. The first match in the manager's order
    // wins.
    for (const auto& category : game.categoryManager->catagories)
        if (category && (category->sprHint == shown || category->sprHintKey == shown->name()))
            return category.get();
    return nullptr;
}

// Null belongs to no category. Otherwise the picture matches as one of the category's sprite
// objects or, failing that, by its name among the keys.
bool OfCategory(const Category& category, const std::shared_ptr<platform::Sprite>& picture) {
    if (!picture) return false;
    for (const auto& image : category.images)
        if (image == picture) return true;
    for (const auto& key : category.imageKeys)
        if (key == picture->name()) return true;
    return false;
}

// A dealt card whose picture is (or is not) of the category.
FlippableTile* CardOf(const CategoryGameView& game, const Category& category, bool belongs) {
    // PictureOn is tested before OfCategory because OfCategory also answers false for a null
    // picture: with `belongs` false, a card without one would pass as a card of another category.
    for (const auto& card : game.gameTiles)
        if (card && card->hasContent && card->gameObject()->activeInHierarchy() &&
            card->currentState == FlippableTile::STATE::FACING_UP && PictureOn(card.get()) &&
            OfCategory(category, PictureOn(card.get())) == belongs)
            return card.get();
    return nullptr;
}

bool SolveCategory(kit::Game& base, GameDriver& driver, std::string& why) {
    auto* view = ViewOf<CategoryGameView>(base);
    if (!view) {
        why = "the game on screen is not picture categories";
        return false;
    }
    // Goes null once the game is gone. `view` is a plain pointer into the same game, so every
    // later read of it comes after a test of `game`.
    platform::Ref<kit::Game> game(&base);
    if (!driver.RunUntil([&] { return !game || game->gameStarted; }, 30.0f) || !game) {
        why = "the game never started";
        return false;
    }
    Verdicts verdicts(*game);
    bool slipped = false;
    while (game && !game->gameEndTriggered && view->roundCounter < CategoryGameView::kRoundCount) {
        const int round = view->roundCounter;
        // Also true when the game has gone or ended, so the wait stops at once instead of running
        // out its 30 seconds; the lines after it sort out which case it was.
        auto ready = [&] {
            InputManager* input = InputManager::instance();
            return !game || game->gameEndTriggered || (view->acceptingAnswers && input && input->IsEnabled());
        };
        if (!driver.RunUntil(ready, 30.0f) || !game) {
            why = "the cards of round " + std::to_string(round + 1) + " were never dealt";
            return false;
        }
        if (game->gameEndTriggered) break;
        const Category* category = NamedCategory(*view);
        const std::string roundName = "round " + std::to_string(round + 1);
        if (!category) {
            why = roundName + ": the instruction card shows no category's picture";
            return false;
        }
        // In round 0 the first pass picks a card of another category and sets `slipped`; the
        // second pass, still in round 0, picks the right one. If no other category was dealt,
        // `slip` is null and the right card is tapped straight away.
        FlippableTile* slip = round == 0 && !slipped ? CardOf(*view, *category, false) : nullptr;
        FlippableTile* card = slip ? slip : CardOf(*view, *category, true);
        if (!card) {
            why = roundName + ": no dealt card shows a picture of " + category->name;
            return false;
        }
        // Put into words before the tap, while the card still shows what CardOf checked; CardOf
        // returns only cards with a picture, so PictureOn is not null here.
        const std::string what = "the card showing " + PictureOn(card)->name() + " for " + category->name;
        verdicts.Mark();
        driver.TapObject(card->gameObject());
        if (!Verdicts::Agrees(verdicts.Await(driver, 15.0f), !slip, roundName, what, why)) return false;
        if (slip) {
            // A wrong tap is not expected to move the round on, so the loop goes back to waiting
            // for open input without the round check below.
            slipped = true;
            continue;
        }
        // Without this wait the next pass could find the old round's cards still up and tap the
        // same one again. After the last round the counter reaching kRoundCount ends the loop.
        if (!driver.RunUntil([&] { return !game || view->roundCounter > round || game->gameEndTriggered; },
                             15.0f)) {
            why = roundName + ": the right card did not bring the next round";
            return false;
        }
    }
    // The loop can end on the round counter alone, before the end is triggered, hence this further
    // wait. A vanished game satisfies the wait too, so it is tested again to be reported as a
    // failure.
    if (!driver.RunUntil([&] { return !game || game->gameEndTriggered; }, 10.0f) || !game) {
        why = game ? "the last round did not end the game" : "the game went away while being played";
        return false;
    }
    return true;
}

const SolverRegistration kCategory{Constants::GAMES::CATEGORY, SolveCategory};

}  // namespace

}  // namespace testing_support

// Plays word-to-picture matching as a child would: each picture in turn is joined by a drag to the word
// whose picture key it shows ("img_" and the word), judged right; the first picture is first joined to
// another word, judged wrong.

#include <string>

#include "core/InputManager.h"
#include "gamekit/BaseClipArtController.h"
#include "gamekit/GameTileText.h"
#include "games/words/DragConnectTile.h"
#include "games/words/NamePictureMatchingGameView.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

// Play has begun once every tile's line is set up, which the game does when its entrance is over.
bool Ready(const NamePictureMatchingGameView& game) {
    // An empty list would pass the loops below without a single test and look ready.
    if (game.clipArts.empty()) return false;
    for (const auto* list : {&game.clipArts, &game.words}) {
        for (const auto& tile : *list) {
            auto* connect = tile ? tile->GetComponent<DragConnectTile>() : nullptr;
            if (!connect || !connect->connector || !connect->connector->enabled()) return false;
        }
    }
    return true;
}

bool Idle(const NamePictureMatchingGameView& game) {
    InputManager* input = InputManager::instance();
    // Both tile fields must be empty as well, so that a new drag does not start while the game is
    // still handling the previous one.
    return Ready(game) && input && input->IsEnabled() && !game.activeTile && !game.collidedTile;
}

// The word a picture shows: its sprite's name after "img_".
std::string PictureWord(const platform::GameObject* picture) {
    auto* art = picture ? picture->GetComponent<BaseClipArtController>() : nullptr;
    const platform::SpriteRenderer* renderer = art ? art->sprite.get() : nullptr;
    // An unreadable picture gives an empty word, which the solver refuses to match, so the play
    // fails with a message.
    if (!renderer || !renderer->sprite) return "";
    const std::string& name = renderer->sprite->name();
    // "img_cat" gives "cat". Searching backwards from position 0 tests the start only, so a name
    // with "img_" further in is returned whole.
    return name.rfind("img_", 0) == 0 ? name.substr(4) : name;
}

std::string WordOnTile(const platform::GameObject* word) {
    auto* text = word ? word->GetComponent<GameTileText>() : nullptr;
    return text ? text->GetStringValue() : "";
}

bool SolveMatching(kit::Game& base, GameDriver& driver, std::string& why) {
    auto* view = ViewOf<NamePictureMatchingGameView>(base);
    if (!view) {
        why = "the game on screen is not word-to-picture matching";
        return false;
    }
    // The view points into the same object as the game, so it may be read only while this Ref is
    // set. That is why the waits below test the Ref before they touch the view.
    platform::Ref<kit::Game> game(&base);
    if (!driver.RunUntil([&] { return !game || game->gameStarted; }, 30.0f) || !game) {
        why = "the game never started";
        return false;
    }
    Verdicts verdicts(*game);
    bool slipped = false;
    while (game && !game->gameEndTriggered && view->matchesCompleted < view->PairCount()) {
        // Taken before the drag, so the rise in the count can be recognised afterwards; it also
        // numbers the round in failure messages.
        const int done = view->matchesCompleted;
        // The end of the game also stops this wait, since the tiles need not become free again
        // after it.
        if (!driver.RunUntil([&] { return !game || game->gameEndTriggered || Idle(*view); }, 30.0f) ||
            !game) {
            why = "the tiles never became free to drag after " + std::to_string(done) + " matches";
            return false;
        }
        if (game->gameEndTriggered) break;
        platform::GameObject* picture = nullptr;
        platform::GameObject* word = nullptr;
        for (const auto& p : view->clipArts) {
            auto* connect = p ? p->GetComponent<DragConnectTile>() : nullptr;
            // Locked tiles are passed over. A picture that is still unlocked after the deliberate
            // slip is therefore picked again, this time for its right word.
            if (!connect || connect->locked) continue;
            picture = p.get();
            break;
        }
        const std::string shown = PictureWord(picture);
        const bool slip = !slipped;
        for (const auto& w : view->words) {
            auto* connect = w ? w->GetComponent<DragConnectTile>() : nullptr;
            // One comparison serves both rounds. For a picture of "cat", the slip round skips
            // "cat" (true == true) and takes "dog"; later rounds skip "dog" (false == false) and
            // take "cat".
            if (!connect || connect->locked || shown.empty() || (WordOnTile(w.get()) == shown) == slip)
                continue;
            word = w.get();
            break;
        }
        // The slip round needs an unlocked word that differs from the picture's, so at least two
        // words must be on offer.
        if (!picture || !word) {
            why = "no unmatched word for the picture of \"" + shown + "\" is left";
            return false;
        }
        const std::string what = "the picture of \"" + shown + "\" joined to \"" + WordOnTile(word) + "\"";
        // Marked before the drag because the verdict may arrive during the drag's own frames.
        verdicts.Mark();
        driver.Drag({picture->transform()->position(), word->transform()->position()}, 30);
        // The expected verdict is wrong for the slip and right otherwise. Agrees requires a
        // verdict by default, so three seconds of silence fail the round too.
        if (!Verdicts::Agrees(verdicts.Await(driver, 3.0f), !slip, "match " + std::to_string(done + 1), what,
                              why))
            return false;
        slipped = true;
        // A slip completes no match, so waiting for the count to rise would only time out.
        if (slip) continue;
        // The verdict can come before the match is counted. Going on at once could repeat the
        // round with an old count.
        if (!driver.RunUntil([&] { return !game || view->matchesCompleted > done || game->gameEndTriggered; },
                             10.0f)) {
            why = "the line from the picture of " + shown + " to its word did not count as a match";
            return false;
        }
    }
    // The end may follow the last match with a delay, and the solver must not return success
    // before gameEndTriggered is set.
    if (!driver.RunUntil([&] { return !game || game->gameEndTriggered; }, 10.0f) || !game) {
        why = game ? "the last match did not end the game" : "the game went away while being played";
        return false;
    }
    return true;
}

// Registers the solver during static initialisation, so PlayToEnd can find it without a call from
// the test.
const SolverRegistration kMatching{Constants::GAMES::WORD_PICTURE_MATCH, SolveMatching};

}  // namespace

}  // namespace testing_support

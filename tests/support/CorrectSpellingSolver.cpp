// Plays the correct-spelling game as a child would: each round, once the options take taps, taps the
// option that spells the word of the picture the character thinks of, judged right, until the third right
// answer ends the game; in the first round it taps a scrambled option first, judged wrong.

#include <algorithm>
#include <cctype>
#include <string>

#include "core/InputManager.h"
#include "gamekit/GameTileSet.h"
#include "gamekit/GameTileText.h"
#include "games/words/CorrectSpellingGameView.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The word the character thinks of, from its picture in the thought bubble ("img_" and the word).
std::string PictureWord(const kit::Game& game) {
    auto* picture = dynamic_cast<GameTileSet*>(game.solution.get());
    const platform::SpriteRenderer* shown = picture ? picture->activeSprite.get() : nullptr;
    if (!shown || !shown->sprite || shown->sprite->name().rfind("img_", 0) != 0) return "";
    return Lower(shown->sprite->name().substr(4));
}

// An option on screen whose spelling is (or, with `spelled` false, is not) the pictured word.
GameTileLetter* Option(const kit::Game& game, bool spelled) {
    const std::string word = PictureWord(game);
    const auto* view = ViewOf<CorrectSpellingGameView>(game);
    if (!view) return nullptr;
    for (const auto& tile : view->wordTiles)
        if (tile && tile->gameObject()->activeInHierarchy() && !word.empty() &&
            (Lower(tile->GetStringValue()) == word) == spelled)
            return tile.get();
    return nullptr;
}

bool Ready(const kit::Game& game) {
    InputManager* input = InputManager::instance();
    return input && input->IsEnabled() && game.checkForIdle && Option(game, true);
}

bool SolveCorrectSpelling(kit::Game& base, GameDriver& driver, std::string& why) {
    const auto* view = ViewOf<CorrectSpellingGameView>(base);
    if (!view) {
        why = "the game on screen is not the correct-spelling game";
        return false;
    }
    platform::Ref<kit::Game> ref(&base);
    Verdicts verdicts(base);
    bool slipped = false;
    for (int attempt = 0; attempt < 3 * CorrectSpellingGameView::kRounds && ref && !ref->gameEndTriggered;
         ++attempt) {
        if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered || Ready(*ref); }, 40.0f)) {
            why = "the options never took taps in round " + std::to_string(ref ? view->currentRound : -1);
            return false;
        }
        if (!ref || ref->gameEndTriggered) break;
        const int round = view->currentRound;
        GameTileLetter* slip = slipped ? nullptr : Option(*ref, false);
        GameTileLetter* option = slip ? slip : Option(*ref, true);
        const std::string what =
            "\"" + option->GetStringValue() + "\" for the picture of " + PictureWord(*ref);
        verdicts.Mark();
        driver.TapObject(option->gameObject());
        if (!Verdicts::Agrees(verdicts.Await(driver, 3.0f), !slip, "round " + std::to_string(round + 1), what,
                              why))
            return false;
        slipped = true;
        if (slip) continue;
        driver.RunUntil([&] { return !ref || ref->gameEndTriggered || view->currentRound > round; }, 10.0f);
        if (ref && view->currentRound >= CorrectSpellingGameView::kRounds) break;
    }
    if (!ref) {
        why = "the game went away while being played";
        return false;
    }
    if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered; }, 20.0f)) {
        why = "three right answers but the game did not end";
        return false;
    }
    return true;
}

const SolverRegistration kCorrectSpellingSolver{Constants::GAMES::SPELLING_CORRECT, SolveCorrectSpelling};

}  // namespace

}  // namespace testing_support

// Plays select-all-matching as a child would: reads the target from the banner ("Find 7") or the thought
// bubble's picture, taps a tile
// that does not show it first (nothing may change: the tile stays, no knack moves), then, once the grid
// takes taps, taps every tile that shows it, each of which must go away, until the game ends.

#include <algorithm>
#include <cctype>
#include <string>

#include "core/InputManager.h"
#include "gamekit/GameTile.h"
#include "gamekit/GameTileText.h"
#include "games/numbers/SelectStaticGameView.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Ref.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The banner's target ("Find 7"); with no banner (the words), the word the thought bubble's picture shows
// ("img_" and the word), else the word written there.
std::string Asked(const kit::Game& game) {
    const std::vector<std::string> words = BannerWords(game);
    if (words.size() >= 2) return words.back();
    GameTile* bubble = game.solution.get();
    auto* picture = bubble ? bubble->GetComponentInChildren<platform::SpriteRenderer>(true) : nullptr;
    if (picture && picture->sprite && picture->sprite->name().rfind("img_", 0) == 0)
        return Lower(picture->sprite->name().substr(4));
    auto* text = dynamic_cast<GameTileText*>(bubble);
    if (text && text->text && text->text->gameObject()->activeInHierarchy()) return Lower(text->text->text);
    return "";
}

// A tile on the grid that shows (or does not show) the target, in either case.
GameTile* TileFor(const SelectStaticGameView& game, const std::string& target, bool shows) {
    for (const auto& tile : game.answerTiles)
        if (tile && tile->gameObject()->activeInHierarchy() && !target.empty() &&
            (Lower(tile->GetStringValue()) == target) == shows)
            return tile.get();
    return nullptr;
}

bool SolveSelectStatic(kit::Game& base, GameDriver& driver, std::string& why) {
    auto* game = ViewOf<SelectStaticGameView>(base);
    if (!game) {
        why = "the game on screen is not select-all-matching";
        return false;
    }
    platform::Ref<kit::Game> ref(&base);
    Verdicts verdicts(*ref);
    bool slipped = false;
    for (int tap = 1; ref && !ref->gameEndTriggered; ++tap) {
        if (!driver.RunUntil(
                [&] {
                    return !ref || ref->gameEndTriggered ||
                           (InputOpen() && !game->answerTiles.empty() && !Asked(*ref).empty());
                },
                60.0f)) {
            why = "the grid never took taps";
            return false;
        }
        if (!ref || ref->gameEndTriggered) break;
        const std::string target = Asked(*ref);
        GameTile* slip = slipped ? nullptr : TileFor(*game, target, false);
        GameTile* tile = slip ? slip : TileFor(*game, target, true);
        if (!tile) {
            why = "no tile shows the target \"" + target + "\" and the game has not ended";
            return false;
        }
        const std::string round = "tap " + std::to_string(tap);
        const std::string what = "the tile \"" + tile->GetStringValue() + "\" for \"" + target + "\"";
        platform::Ref<GameTile> tapped(tile);
        const int before = game->correctAnswersSelected;
        verdicts.Mark();
        driver.TapObject(tile->gameObject());
        if (slip) {
            // Other taps change nothing.
            driver.Advance(0.5f);
            slipped = true;
            if (!ref) break;
            if (!tapped || !tapped->gameObject()->activeInHierarchy() ||
                game->correctAnswersSelected != before || verdicts.Now() != Verdicts::Verdict::NONE) {
                why = round + ": the game took " + what + " as an answer";
                return false;
            }
            continue;
        }
        if (!driver.RunUntil(
                [&] { return !ref || ref->gameEndTriggered || game->correctAnswersSelected > before; },
                10.0f)) {
            why = round + ": the game did not take " + what;
            return false;
        }
        if (tapped && tapped->gameObject()->activeInHierarchy()) {
            why = round + ": " + what + " stayed on the grid";
            return false;
        }
    }
    if (!ref) {
        why = "the game went away while being played";
        return false;
    }
    return true;
}

const SolverRegistration kSelectStatic{Constants::GAMES::SELECT_STATIC, SolveSelectStatic};

}  // namespace

}  // namespace testing_support

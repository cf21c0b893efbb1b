// Plays the memory game as a child who remembers the faces of the preview: first turns two cards whose
// faces differ (judged wrong, both turn back), then each try the two face-down cards with the same face
// (judged right), until no card is left; then waits for the end.

#include <string>
#include <vector>

#include "gamekit/FlippableTile.h"
#include "gamekit/GameTile.h"
#include "games/find/MemoryGameView.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

constexpr float kPlayWait = 60.0f;  // the preview, the deal and a hint hold input back
constexpr float kFlipWait = 3.0f;   // a touched card starts turning at once
constexpr float kEndWait = 30.0f;
constexpr int kTouchAttempts = 3;

// What a card's face shows: its word's picture key, its text or its shape's name.
std::string Face(const FlippableTile& card) {
    GameTile* content = card.gameTile.get();
    return content ? content->GetStringValue() : std::string();
}

// The first card still face down, and another face-down card whose face is (`same`) or is not the same.
// The playing cards that still hold a value, in list order.
std::vector<FlippableTile*> CardsWithContent(const MemoryGameView& game) {
    std::vector<FlippableTile*> out;
    for (const auto& card : game.gameTiles)
        if (card && card->hasContent) out.push_back(card.get());
    return out;
}

bool FindPair(const MemoryGameView& game, bool same, FlippableTile*& a, FlippableTile*& b) {
    const std::vector<FlippableTile*> cards = CardsWithContent(game);
    for (FlippableTile* first : cards) {
        if (first->currentState != FlippableTile::STATE::FACING_DOWN || Face(*first).empty()) continue;
        for (FlippableTile* second : cards) {
            if (second != first && (Face(*second) == Face(*first)) == same &&
                second->currentState == FlippableTile::STATE::FACING_DOWN) {
                a = first;
                b = second;
                return true;
            }
        }
    }
    return false;
}

bool SolveMemory(kit::Game& base, GameDriver& driver, std::string& why) {
    const auto* view = ViewOf<MemoryGameView>(base);
    if (!view) {
        why = "the game on screen is not the memory game";
        return false;
    }
    platform::Ref<kit::Game> ref(&base);
    if (!driver.RunUntil([&] { return !ref || view->IsPlaying() || ref->gameEndTriggered; }, kPlayWait)) {
        why = "the cards were never dealt";
        return false;
    }
    // Play begins while the last cards still glide to their places; a finger there could meet two.
    driver.RunUntil(
        [&] {
            if (!ref) return true;
            for (FlippableTile* card : CardsWithContent(*view))
                if (platform::Tweens::IsTweening(card->transform())) return false;
            return true;
        },
        kFlipWait);
    Verdicts verdicts(*ref);
    for (int tryNumber = 1; ref && !ref->gameEndTriggered; ++tryNumber) {
        // The first try is a child's slip: two cards whose faces differ.
        const bool same = tryNumber > 1;
        FlippableTile* a = nullptr;
        FlippableTile* b = nullptr;
        // Cards turning back after a try are not face down yet: wait for a whole pair to be free.
        if (!driver.RunUntil(
                [&] {
                    return !ref || ref->gameEndTriggered ||
                           (!view->IsChecking() && FindPair(*view, same, a, b));
                },
                kPlayWait)) {
            why = same ? "no two face-down cards with the same face came free"
                       : "no two face-down cards with different faces came free";
            return false;
        }
        if (!ref || ref->gameEndTriggered) break;
        const std::string what = "the cards showing \"" + Face(*a) + "\" and \"" + Face(*b) + "\"";
        platform::Ref<FlippableTile> first(a), second(b);
        verdicts.Mark();
        for (const auto& card : {first, second}) {
            bool turned = false;
            // A touch may meet a hint that just took input away: touch again once it is back.
            for (int attempt = 0; attempt < kTouchAttempts && !turned; ++attempt) {
                if (!driver.WaitForInput(kPlayWait) || !ref || !card) break;
                driver.TapObject(card->gameObject());
                turned = driver.RunUntil(
                    [&] { return !card || card->currentState != FlippableTile::STATE::FACING_DOWN; },
                    kFlipWait);
            }
            if (!turned) {
                why = "a touched card did not turn";
                return false;
            }
        }
        if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered || !view->IsChecking(); },
                             kPlayWait)) {
            why = "the try was never judged";
            return false;
        }
        if (!Verdicts::Agrees(verdicts.Now(), same, "try " + std::to_string(tryNumber), what, why))
            return false;
    }
    if (!ref) {
        why = "the game went away while being played";
        return false;
    }
    return driver.RunUntil([&] { return !ref || ref->gameEndTriggered; }, kEndWait);
}

const SolverRegistration kMemorySolver{Constants::GAMES::MEMORY, SolveMemory};

}  // namespace

}  // namespace testing_support

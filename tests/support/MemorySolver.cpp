// Plays the memory game: turns the two cards of a pair each try until no card is left, then waits for
// the end.

#include <string>
#include <vector>

#include "games/find/MemoryGame.h"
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

// The first card still face down, and the face-down card of its pair.
bool FindPair(const MemoryGame& game, FlippableTile*& a, FlippableTile*& b) {
    const std::vector<FlippableTile*> cards = game.CardsWithContent();
    for (FlippableTile* first : cards) {
        if (first->currentState != FlippableTile::STATE::FACING_DOWN) continue;
        for (FlippableTile* second : cards) {
            if (second != first && second->pair == first->pair &&
                second->currentState == FlippableTile::STATE::FACING_DOWN) {
                a = first;
                b = second;
                return true;
            }
        }
    }
    return false;
}

bool SolveMemory(BaseGame& base, GameDriver& driver, std::string& why) {
    auto* game = dynamic_cast<MemoryGame*>(&base);
    if (!game) {
        why = "the game on screen is not the memory game";
        return false;
    }
    platform::Ref<MemoryGame> ref(game);
    if (!driver.RunUntil([&] { return !ref || ref->IsPlaying() || ref->gameEndTriggered; }, kPlayWait)) {
        why = "the cards were never dealt";
        return false;
    }
    // Play begins while the last cards still glide to their places; a finger there could meet two.
    driver.RunUntil(
        [&] {
            if (!ref) return true;
            for (FlippableTile* card : ref->CardsWithContent())
                if (platform::Tweens::IsTweening(card->transform())) return false;
            return true;
        },
        kFlipWait);
    while (ref && !ref->gameEndTriggered) {
        FlippableTile* a = nullptr;
        FlippableTile* b = nullptr;
        // Cards turning back after a try are not face down yet: wait for a whole pair to be free.
        if (!driver.RunUntil(
                [&] { return !ref || ref->gameEndTriggered || (!ref->IsChecking() && FindPair(*ref, a, b)); },
                kPlayWait)) {
            why = "no pair of face-down cards came free";
            return false;
        }
        if (!ref || ref->gameEndTriggered) break;
        platform::Ref<FlippableTile> first(a), second(b);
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
        if (!driver.RunUntil([&] { return !ref || ref->gameEndTriggered || !ref->IsChecking(); },
                             kPlayWait)) {
            why = "the try was never judged";
            return false;
        }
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

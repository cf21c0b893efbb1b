/*
 * Plays one topic from the saved player's button to a sticker taken from the book, using the
 * harness for waits and taps. EnterAsSavedPlayer must come first, since PlayRunToStickerBook
 * expects the topic screen. The run then solves games until the sticker-book step is on screen,
 * opens the book and, if asked, takes a sticker. Waits have time limits, and a step that does not
 * come is reported through a false result or the failure text.
 */
#include "support/WholeRun.h"

#include <filesystem>
#include <fstream>

#include "core/GameManager.h"
#include "gamekit/Game.h"
#include "shell/ChildButton.h"
#include "shell/SaveManager.h"
#include "shell/StickerBook.h"
#include "shell/StickerBookEntrance.h"
#include "shell/StickerBookGameView.h"
#include "shell/StickerOption.h"
#include "support/PlayHarness.h"
#include "support/ScreenAim.h"

namespace testing_support {

bool EnterAsSavedPlayer(PlayHarness& play, const std::string& saveText) {
    {
        std::ofstream out(std::filesystem::path(play.engine().dataDir()) / SaveManager::kSaveFileName,
                          std::ios::binary);
        out << saveText;
    }
    if (!play.Boot(15.0f)) return false;
    ChildButton* player = nullptr;
    if (!play.RunUntil(
            [&] {
                GameManager* hub = GameManager::instance();
                // Looked up afresh on each check, so the pointer tapped later comes from the
                // latest look at the scene.
                player = PlayHarness::Find<ChildButton>();
                return player && hub && !hub->IsWiping();
            },
            10.0f))
        return false;
    play.Advance(0.5f);
    if (!player || !TapOn(player->gameObject())) return false;
    return play.RunUntil([] { return PlayHarness::Settled("SceneGame"); }, 15.0f);
}

StickerBookGameView* StickerBookStep() {
    platform::GameObject* screen = PlayHarness::CurrentScreen();
    // Null both when no screen is up and when the screen's game is of another kind.
    return screen ? dynamic_cast<StickerBookGameView*>(screen->GetComponent<kit::Game>()) : nullptr;
}

bool OpenStickerBook(PlayHarness& play) {
    StickerBookGameView* step = nullptr;
    if (!play.RunUntil([&] { return (step = StickerBookStep()) != nullptr; }, 30.0f)) return false;
    // The reference is taken before the tap because its turning null, once the entrance is
    // destroyed, is part of the sign that the book has opened.
    platform::Ref<StickerBookEntrance> closed(step->book.get());
    if (!closed || !play.RunUntil([&] { return closed->isClickable; }, 15.0f)) return false;
    play.Advance(0.3f);
    play.TapObject(closed->gameObject());
    GameManager* hub = GameManager::instance();
    return play.RunUntil(
        [&] {
            StickerBook* book = hub ? hub->activeBook.get() : nullptr;
            return book && !book->stickerOptions.empty() && !closed;
        },
        15.0f);
}

RunPlayed PlayRunToStickerBook(PlayHarness& play, Constants::GAME_CATEGORIES topic, bool pickSticker) {
    RunPlayed run;
    if (!play.OpenTopic(topic)) {
        run.failure = "the notebook never became tappable";
        return run;
    }
    const kit::Game* last = nullptr;
    // A run is a handful of games; the cap keeps a queue that never ends from holding the run forever.
    for (int i = 0; i < 12 && StickerBookStep() == nullptr; ++i) {
        kit::Game* game = play.WaitForGame(last, 90.0f);
        // No further game is not reported here: the loop ends and OpenStickerBook decides whether
        // the run really reached the book.
        if (!game) break;
        last = game;
        // Read before playing, as the screen may have moved on by the time the solver returns.
        const Constants::GAMES kind = PlayHarness::CurrentGameKind();
        const ::testing::AssertionResult solved = play.PlayGameOnScreen(*game);
        if (!solved) {
            // The failing game is not in the list yet, so size plus one is its place counted from
            // one.
            run.failure = "game " + std::to_string(run.games.size() + 1) + " (" + ::ToString(kind) +
                          ") did not end: " + solved.message();
            return run;
        }
        run.games.push_back(kind);
    }
    run.bookOpened = OpenStickerBook(play);
    if (!run.bookOpened) {
        run.failure = "the sticker book did not open to its stickers";
        return run;
    }
    if (!pickSticker) return run;
    GameManager* hub = GameManager::instance();
    platform::Ref<StickerBook> book(hub ? hub->activeBook.get() : nullptr);
    // Looks the sticker up on each call, so a book or option that has gone gives null instead of a
    // stale pointer. Five options give index 2, and so do four.
    auto middle = [&]() -> StickerOption* {
        if (!book || book->stickerOptions.empty()) return nullptr;
        platform::GameObject* go = book->stickerOptions[book->stickerOptions.size() / 2].get();
        return go ? go->GetComponent<StickerOption>() : nullptr;
    };
    if (!play.RunUntil([&] { return middle() && middle()->isTouchable; }, 10.0f)) {
        run.failure = "the pick row's stickers never became touchable";
        return run;
    }
    play.Advance(0.3f);
    play.TapObject(middle()->gameObject());
    // The book's checkViewportCollisions flag turning on is taken as the sign that the sticker was
    // picked up.
    run.stickerPicked = play.RunUntil([&] { return book && book->checkViewportCollisions; }, 6.0f);
    if (!run.stickerPicked) run.failure = "the tapped sticker was not taken into the tray";
    return run;
}

}  // namespace testing_support

// A whole sticker-book step played with a finger, headless: the closed book drops in as the game flow
// brings it after the last game, a tap opens it, a tap picks a sticker, a drag pulls it out of the tray
// onto page 0. The save file, read back, holds the sticker where it was put, and a book opened from it
// shows it there.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gamekit/Game.h"
#include "platform/input/ScriptedInput.h"
#include "shell/BookRig.h"
#include "shell/StickerBookEntrance.h"
#include "shell/StickerBookGameView.h"

namespace {

using book_test::BookRig;
using platform::Vector2;
using platform::Vector3;

Vector2 Whole(Vector2 p) { return {std::round(p.x), std::round(p.y)}; }

// A tap on the landed closed book, then a tap on pick-row option `index` once the row takes touches; the
// picked sticker's id once the tray has come up, empty when a step did not come.
std::string OpenTheBookAndPick(BookRig& rig, StickerBookEntrance* closed, size_t index) {
    platform::ScriptedInput::TapWorld(closed->transform()->position(), 2);
    if (!rig.Run([&] { return rig.hub->activeBook && rig.hub->activeBook->pickBanner; }, 3.0f)) return {};
    rig.book = rig.hub->activeBook.get();
    if (!rig.Run([&] { return rig.PickOption(0) && rig.PickOption(0)->isTouchable; }, 4.0f)) return {};
    StickerOption* offer = rig.PickOption(index);
    if (!offer) return {};
    const std::string id = offer->stickerID;
    const Vector2 offerAt = Whole(rig.ScreenOf(offer->transform()));
    rig.FingerDown(offerAt);
    rig.FingerUp(offerAt);
    if (!rig.Run([&] { return rig.book->checkViewportCollisions; }, 4.0f)) return {};
    return id;
}

TEST(StickerBookPlayTest, PickPlaceAndFindTheStickerAgainAfterReloading) {
    if (!book_test::HavePack()) GTEST_SKIP() << "no pack at " << GAME_PACK_DIR;
    BookRig rig;
    rig.hub->newSticker = true;  // as the game flow sets it at the end of a run

    platform::GameObject* stepObject = platform::Templates::Instantiate(StickerBookGameView::kTemplate);
    ASSERT_NE(stepObject, nullptr);
    auto* step = stepObject->GetComponent<StickerBookGameView>();
    StickerBookEntrance* closed = step->book.get();
    ASSERT_TRUE(rig.Run([&] { return closed->sprites.size() == 20u; }, 2.0f));
    step->TriggerBookDrop(0.0f);
    ASSERT_TRUE(rig.Run([&] { return closed->isClickable; }, 3.0f));
    const std::string id = OpenTheBookAndPick(rig, closed, 2);
    ASSERT_FALSE(id.empty()) << "the book did not open to a pick that brought up the tray";
    rig.Advance(2.0f);  // the tray is up and the stickers have settled
    ASSERT_EQ(rig.Player().stickerStash[id], 1);

    // Pull the new sticker up out of the tray and put it on the page, up and to the right.
    StickerOption* entry = rig.TrayEntry(id);
    ASSERT_NE(entry, nullptr);
    const Vector2 from = Whole(rig.ScreenOf(entry->transform()));
    const Vector2 to = Whole(rig.ScreenOfWorld({5.0f, 2.5f, 0.0f}));
    rig.FingerDown(from);
    for (int i = 1; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20.0f;
        rig.FingerMove(Whole({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
    }
    rig.FingerUp(to);
    rig.Advance(0.5f);

    const std::vector<StickerData>& page = rig.users->GetStickerPage(0);
    ASSERT_EQ(page.size(), 1u);
    const StickerData placed = page.front();
    EXPECT_EQ(placed.sID, id);
    EXPECT_EQ(placed.sNum, 1);
    EXPECT_EQ(placed.ord, 1);
    EXPECT_EQ(rig.Player().stickerStash.count(id), 0u);
    Sticker* onPage = rig.Placed(0, 1);
    ASSERT_NE(onPage, nullptr);
    EXPECT_FALSE(onPage->isUp);
    const Vector3 shown = onPage->transform()->position();
    EXPECT_NEAR(shown.x, 5.0f, 1.0f) << "near where the finger let go";
    EXPECT_NEAR(shown.y, 2.5f, 1.5f);
    rig.Shoot("stickerbook_placed.png");

    // Read the save file back as the next start would, and open the book from it.
    const std::string file = rig.save->GetSaveFileText();
    platform::DestroyImmediate(stepObject);
    rig.users->activeUser.reset();
    rig.users->savedUsers.clear();
    rig.save->BuildUsersFromSaveData(file);
    rig.users->LoadUser(BookRig::kPlayer);
    ASSERT_NE(rig.users->activeUser, nullptr);
    const std::vector<StickerData>& reloaded = rig.users->GetStickerPage(0);
    ASSERT_EQ(reloaded.size(), 1u);
    EXPECT_EQ(reloaded.front(), placed);
    EXPECT_EQ(rig.Player().lastStickerMoved, placed);

    ASSERT_NE(rig.Open(false), nullptr);
    rig.Advance(1.0f);
    Sticker* again = rig.Placed(0, 1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->stickerID, id);
    EXPECT_FLOAT_EQ(again->transform()->localPosition().x, placed.sPP.x);
    EXPECT_FLOAT_EQ(again->transform()->localPosition().y, placed.sPP.y);
    EXPECT_NEAR(again->transform()->position().x, shown.x, 0.2f) << "where it was placed";
    EXPECT_NEAR(again->transform()->position().y, shown.y, 0.2f);
    EXPECT_EQ(again->mainSprite->color.a, 1.0f);
    rig.Shoot("stickerbook_reloaded.png");
    EXPECT_EQ(rig.engine.log().CountAtLeast(platform::LogLevel::Error), 0)
        << rig.engine.log().TextsAtLeast(platform::LogLevel::Error).front();
}

// A child who waits long enough for the hint's hand, then opens the book and picks a sticker: the hint
// gives the input gate back when its tap is done, so nothing finds the gate shut by another.
TEST(StickerBookPlayTest, AfterTheIdleHintTheBookOpensAndAPickFindsTheGateFree) {
    if (!book_test::HavePack()) GTEST_SKIP() << "no pack at " << GAME_PACK_DIR;
    BookRig rig;
    rig.hub->newSticker = true;
    platform::GameObject* stepObject = platform::Templates::Instantiate(StickerBookGameView::kTemplate);
    ASSERT_NE(stepObject, nullptr);
    auto* step = stepObject->GetComponent<StickerBookGameView>();
    StickerBookEntrance* closed = step->book.get();
    ASSERT_TRUE(rig.Run([&] { return closed->sprites.size() == 20u; }, 2.0f));
    step->TriggerBookDrop(0.0f);
    ASSERT_TRUE(rig.Run([&] { return closed->isClickable; }, 3.0f));
    ASSERT_TRUE(rig.Run([&] { return !closed->isClickable; },
                        stepObject->GetComponent<kit::Game>()->timeForIdle + 2.0f))
        << "no hint came";
    ASSERT_TRUE(rig.Run([&] { return closed->isClickable; }, 10.0f)) << "the hint never ended";
    EXPECT_TRUE(rig.input->IsEnabled()) << "the hint kept the gate shut";

    const std::string id = OpenTheBookAndPick(rig, closed, 1);
    ASSERT_FALSE(id.empty()) << "the book did not open to a pick that brought up the tray";
    rig.Advance(1.0f);
    EXPECT_EQ(rig.Player().stickerStash[id], 1);
    EXPECT_TRUE(rig.input->IsEnabled());
    EXPECT_FALSE(rig.engine.log().Contains("Input was already disabled by a different object"));
    platform::DestroyImmediate(stepObject);
}

}  // namespace

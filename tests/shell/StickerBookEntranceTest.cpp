// The sticker-book step: the closed book drops in, takes one tap after it has landed, opens with its
// flip frames around the sticker book and then leaves the open book in its place; the idle hint.

#include <gtest/gtest.h>

#include "gamekit/Game.h"
#include "platform/input/ScriptedInput.h"
#include "platform/time/Time.h"
#include "shell/BookRig.h"
#include "shell/StickerBookEntrance.h"
#include "shell/StickerBookGameView.h"

namespace {

using book_test::BookRig;

// Plays the closed book's drop, opening and idle hint in simulated time and checks when a tap
// counts. SetUp creates the step from its template and waits for the book's pictures, a test then
// starts the drop, and the entrance's isClickable flag tells when a tap may open the book. Once
// opened, the entrance disappears and the hub's active book takes over, so the raw entrance
// pointer has to be cleared by the test.
class StickerBookEntranceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!book_test::HavePack()) GTEST_SKIP() << "no pack at " << GAME_PACK_DIR;
        // Built only after the pack check, which is why the rig is held by pointer: a skipped run
        // never creates it.
        rig = std::make_unique<BookRig>();
        rig->hub->newSticker = true;
        platform::GameObject* go = platform::Templates::Instantiate(StickerBookGameView::kTemplate);
        ASSERT_NE(go, nullptr);
        step = go->GetComponent<StickerBookGameView>();
        game = go->GetComponent<kit::Game>();
        ASSERT_NE(game, nullptr);
        entrance = step->book.get();
        ASSERT_NE(entrance, nullptr);
        ASSERT_TRUE(rig->Run([&] { return entrance->sprites.size() == 20u; }, 2.0f))
            << "flip frames and back";
    }
    void Tap() {
        // Remembers the book's last position, so a tap can still land there after the entrance is
        // gone and its pointer cleared.
        if (entrance) bookAt = entrance->transform()->position();
        platform::ScriptedInput::TapWorld(bookAt, 2);
        rig->Advance(0.1f);
    }
    platform::Vector3 bookAt;
    std::unique_ptr<BookRig> rig;
    StickerBookGameView* step = nullptr;
    kit::Game* game = nullptr;  // the same step
    StickerBookEntrance* entrance = nullptr;
};

TEST_F(StickerBookEntranceTest, DropsInOpensOnTheFirstTapAfterLandingAndLeavesTheOpenBook) {
    EXPECT_NE(entrance->childName->GetComponentInChildren<platform::TextMesh>()->text.find("Mia's"),
              std::string::npos);
    step->TriggerBookDrop(0.0f);
    rig->Advance(0.5f);
    Tap();
    EXPECT_FALSE(step->openstarted) << "a tap during the drop does nothing";
    ASSERT_TRUE(rig->Run([&] { return entrance->isClickable; }, 3.0f));
    EXPECT_NEAR(entrance->transform()->position().y, 0.3f, 1e-3f);
    EXPECT_NEAR(entrance->transform()->position().x, -3.61f, 1e-3f);
    EXPECT_TRUE(game->checkForIdle);
    rig->Advance(0.3f);
    rig->Shoot("stickerbook_closed.png");

    Tap();
    EXPECT_TRUE(step->openstarted);
    EXPECT_FALSE(entrance->isClickable);
    // The raw pointer cannot tell that its object was destroyed, but this reference turns false,
    // which the waits below rely on.
    platform::Ref<StickerBookEntrance> closed(entrance);
    ASSERT_TRUE(rig->Run([&] { return closed && closed->book; }, 3.0f)) << "the sticker book is made";
    // The frames take 19 x 0.04 s after a 0.125 s wait.
    const double madeAt = platform::Time::timeAsDouble();
    rig->Advance(0.45f);
    rig->Shoot("stickerbook_opening.png");
    ASSERT_TRUE(rig->Run([&] { return !closed; }, 2.0f));
    entrance = nullptr;
    const double took = platform::Time::timeAsDouble() - madeAt;
    // The expected time is 0.125 + 0.76 = 0.885 s, and the 0.45 s spent on the picture above is
    // part of it. The 0.06 s tolerance leaves room for whole frames.
    EXPECT_NEAR(took, 0.125 + 19 * 0.04, 0.06);
    Tap();  // a second tap finds no closed book

    StickerBook* book = rig->hub->activeBook.get();
    ASSERT_NE(book, nullptr);
    rig->book = book;
    EXPECT_EQ(book->transform()->parent(), game->transform()->Find("BookParent"));
    ASSERT_TRUE(rig->Run([&] { return rig->PickOption(0) && rig->PickOption(0)->isTouchable; }, 3.0f));
    rig->Advance(0.3f);
    EXPECT_NEAR(book->transform()->localScale().x, StickerBookEntrance::kBookScaleInside * 3.7f, 1e-3f);
    EXPECT_NEAR(book->transform()->localPosition().x, 0.0f, 1e-3f);
    rig->Shoot("stickerbook_opened.png");
}

TEST_F(StickerBookEntranceTest, IdleHintTapsBesideTheBookAndLetsItBeTappedAgain) {
    step->TriggerBookDrop(0.0f);
    ASSERT_TRUE(rig->Run([&] { return entrance->isClickable; }, 3.0f));
    // Just past the idle limit the hint begins, and it closes the book to taps while it runs.
    rig->Advance(game->timeForIdle + 0.1f);
    EXPECT_FALSE(entrance->isClickable) << "the hint hand is tapping";
    Tap();
    EXPECT_FALSE(step->openstarted);
    // The flag comes back when the hint ends, and idle checking is on again, so the next tap opens
    // the book.
    ASSERT_TRUE(rig->Run([&] { return entrance->isClickable; }, 6.0f));
    EXPECT_TRUE(game->checkForIdle);
    Tap();
    EXPECT_TRUE(step->openstarted);
}

}  // namespace

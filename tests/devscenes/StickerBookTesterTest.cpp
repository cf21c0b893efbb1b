// The sticker-book test: the closed book drops in half a second after the start and becomes tappable;
// without the sticker-book step nothing in the scene changes.

#include <gtest/gtest.h>

#include "devscenes/StickerBookTester.h"
#include "gamekit/Game.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "shell/StickerBookEntrance.h"
#include "shell/StickerBookGameView.h"
#include "support/GameRig.h"

namespace {

using testing_support::GameRig;

// Each test builds the step from its template, takes the book that the step's view holds, and puts
// a StickerBookTester on a new object. The tester's fields are set by hand before the first engine
// step, because that step starts the wait. The tests differ in one field: with stickerBookGame
// set, the book gets its tap callback and falls; with it left unset, the book must stay where it
// is.
TEST(StickerBookTesterTest, TheClosedBookDropsInAfterHalfASecond) {
    GameRig rig;
    platform::GameObject* step = platform::Templates::Instantiate(StickerBookGameView::kTemplate);
    ASSERT_NE(step, nullptr);
    auto* game = step->GetComponent<kit::Game>();
    StickerBookEntrance* book = step->GetComponent<StickerBookGameView>()->book.get();
    ASSERT_NE(book, nullptr);
    auto* tester = platform::GameObject::Create("StickerBookTester")->AddComponent<StickerBookTester>();
    tester->stickerBookGame = game;
    tester->stickerbook = book;
    rig.engine.Step();
    // Read after the first step, so the later checks compare with where the book really hangs and
    // not with a fixed coordinate.
    const float raised = book->transform()->position().y;
    EXPECT_TRUE(book->bookClickedCallback) << "a tap will open the book through the step";
    rig.engine.Advance(0.45f);
    EXPECT_FLOAT_EQ(book->transform()->position().y, raised) << "still waiting";
    // 0.45 + 0.2 = 0.65 s, so the two height checks lie on either side of the half second.
    rig.engine.Advance(0.2f);
    EXPECT_LT(book->transform()->position().y, raised) << "falling";
    ASSERT_TRUE(rig.engine.RunUntil([&] { return book->isClickable; }, 5.0f));
    EXPECT_LT(book->transform()->position().y, raised - 2.0f);
    EXPECT_TRUE(game->checkForIdle);
}

TEST(StickerBookTesterTest, WithoutTheStepNothingChanges) {
    GameRig rig;
    platform::GameObject* step = platform::Templates::Instantiate(StickerBookGameView::kTemplate);
    ASSERT_NE(step, nullptr);
    StickerBookEntrance* book = step->GetComponent<StickerBookGameView>()->book.get();
    ASSERT_NE(book, nullptr);
    auto* tester = platform::GameObject::Create("StickerBookTester")->AddComponent<StickerBookTester>();
    tester->stickerbook = book;
    rig.engine.Step();
    const platform::Vector3 at = book->transform()->position();
    rig.engine.Advance(3.0f);
    EXPECT_EQ(book->transform()->position().x, at.x);
    EXPECT_EQ(book->transform()->position().y, at.y);
    EXPECT_FALSE(book->bookClickedCallback);
    EXPECT_FALSE(book->isClickable);
}

}  // namespace

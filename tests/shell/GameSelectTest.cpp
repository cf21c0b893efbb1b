// The topic screen in the real game scene: first and later visits, input while the notebooks drop, a
// second tap while a topic loads, the question's fade, and a topic whose character or background
// cannot be made (the notebook still opens).

#include <gtest/gtest.h>

#include <string>

#include "core/DrennText.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "gamekit/Game.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "shell/GameController.h"
#include "shell/GameSelectView.h"
#include "shell/MonkeyButton.h"
#include "support/PlayHarness.h"
#include "support/StubGameView.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using testing_support::PlayHarness;
using testing_support::StubGameView;

class GameSelectTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
        StubGameView::Starts().clear();
        testing_support::RegisterStubGame("StubGame1", -1.0f);  // plays until the test ends it
        ASSERT_TRUE(play.Boot());
        hub = GameManager::instance();
        ASSERT_NE(hub, nullptr);
    }

    // Into the game scene; the letters topic's first game becomes the stand-in.
    const GameSelectView* Visit() {
        play.StartAsDefaultPlayer();
        EXPECT_TRUE(play.RunUntil([] { return PlayHarness::ActiveScene() == "SceneGame"; }, 5.0f));
        if (GameController* controller = hub->activeController.get()) {
            controller->gamePrefabs = {};
            controller->gamePrefabs.Add(Constants::GAMES::UPPER_LOWERCASE, "StubGame1");
        }
        const GameSelectView* select = PlayHarness::TopicScreen();
        kit::Game* game = PlayHarness::TopicScreenGame();
        EXPECT_NE(select, nullptr);
        // Started 0.6 s after the wipe has uncovered the scene.
        EXPECT_TRUE(play.RunUntil([&] { return game && game->gameStarted; }, 3.0f));
        return select;
    }

    MonkeyButton* Notebook(const GameSelectView* select, Cat topic) {
        for (auto& ref : select->activeButtons)
            if (ref && ref->category == topic) return ref.get();
        return nullptr;
    }

    bool InputOn() const { return InputManager::instance()->IsEnabled(); }

    PlayHarness play;
    GameManager* hub = nullptr;
};

TEST_F(GameSelectTest, FirstVisitDropsTheNotebooksWithInputOffUntilTheLastHasLanded) {
    const GameSelectView* select = Visit();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->ctaText->text, "Where would you like to begin?");
    EXPECT_TRUE(hub->playStarted);
    EXPECT_EQ(hub->backTarget, "SceneSplash");
    EXPECT_FALSE(InputOn());
    EXPECT_FALSE(select->homeButton->activeSelf());
    const float start = platform::Time::time();
    ASSERT_TRUE(play.RunUntil([&] { return select->droppedCount == 3; }, 10.0f));
    // The third notebook starts to fall at 5.9 + 0.75 s and its drop takes 0.77 s more.
    EXPECT_NEAR(platform::Time::time() - start, 5.9f + 0.75f + 0.77f, 0.1f);
    EXPECT_TRUE(InputOn());
    EXPECT_TRUE(select->homeButton->activeSelf());
    EXPECT_TRUE(PlayHarness::TopicScreenGame()->checkForIdle);
    for (auto& ref : select->activeButtons) {
        ASSERT_TRUE(ref);
        EXPECT_TRUE(ref->isClickable);
        EXPECT_FALSE(ref->text);  // each title went when its notebook landed on it
    }
    for (int i = 0; i < 3; ++i) {
        MonkeyButton* book = select->activeButtons[static_cast<size_t>(i)].get();
        EXPECT_NEAR(book->transform()->position().y, MonkeyButton::LayoutConfig(i).targetYPos, 1e-3f);
    }
}

TEST_F(GameSelectTest, LaterVisitShowsTheNotebooksInPlaceWithInputOn) {
    hub->playStarted = true;  // a topic was opened earlier in this run of the app
    const GameSelectView* select = Visit();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->ctaText->text, "Where would you like to go next?");
    EXPECT_EQ(select->droppedCount, 3);
    EXPECT_TRUE(InputOn());
    for (int i = 0; i < 3; ++i) {
        MonkeyButton* book = select->activeButtons[static_cast<size_t>(i)].get();
        ASSERT_NE(book, nullptr);
        EXPECT_NEAR(book->transform()->position().y, MonkeyButton::LayoutConfig(i).targetYPos - 1.5f, 1e-3f);
        EXPECT_TRUE(book->isClickable);
    }
    EXPECT_EQ(PlayHarness::Find<DrennText>(), nullptr);  // no titles
}

TEST_F(GameSelectTest, SecondTapAfterTheFirstDoesNothingAndTheQuestionFades) {
    hub->playStarted = true;
    const GameSelectView* select = Visit();
    ASSERT_NE(select, nullptr);
    MonkeyButton* letters = Notebook(select, Cat::READING);
    MonkeyButton* numbers = Notebook(select, Cat::MATH);
    ASSERT_TRUE(letters && numbers);
    // Both on the same frame: the loads of the first topic take only a frame or two.
    play.TapObject(letters->gameObject());
    play.TapObject(numbers->gameObject());
    play.Advance(0.2f);
    EXPECT_EQ(play.log().Count("HANDLE BUTTON CALLED"), 2);
    EXPECT_EQ(hub->GetActiveCategory(), Cat::READING);
    EXPECT_FALSE(letters->isClickable);
    EXPECT_FALSE(numbers->isClickable);
    platform::TextMesh* question = select->ctaText.get();
    play.Advance(0.6f);  // 0.8 s after the taps
    EXPECT_NEAR(question->color.a, 0.0f, 1e-3f);
    ASSERT_TRUE(play.RunUntil([] { return !StubGameView::Starts().empty(); }, 12.0f));
    EXPECT_EQ(hub->GetActiveCategory(), Cat::READING);
}

TEST_F(GameSelectTest, TopicOpensEvenWhenItsCharacterAndBackgroundCannotBeMade) {
    hub->playStarted = true;
    hub->monkeyPrefabs.Set(Cat::READING, "NoSuchCharacter");
    hub->gameBgs.Set(Cat::READING, "NoSuchBackground");
    const GameSelectView* select = Visit();
    ASSERT_NE(select, nullptr);
    play.TapObject(Notebook(select, Cat::READING)->gameObject());
    // The first game arrives without the drop-in, when the character would have landed.
    ASSERT_TRUE(play.RunUntil([] { return !StubGameView::Starts().empty(); }, 12.0f));
    EXPECT_EQ(StubGameView::Starts().front(), "StubGame1 drop-in");
    EXPECT_TRUE(play.log().Contains(platform::LogLevel::Error, "The character of READING could not be made"));
    EXPECT_TRUE(
        play.log().Contains(platform::LogLevel::Error, "The background of READING could not be made"));
    EXPECT_EQ(hub->backTarget, "SceneGame");
}

}  // namespace

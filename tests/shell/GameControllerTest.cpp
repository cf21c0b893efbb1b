// The run controller in the real game scene with stand-in game templates: how games are placed, started
// and skipped, what the hub holds during a transition and after the last game, the background index,
// and the listeners it drops when the scene is left.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "gamekit/Game.h"
#include "gamekit/KitScreen.h"
#include "shell/GameController.h"
#include "shell/GameSelectView.h"
#include "shell/MonkeyButton.h"
#include "support/GameSolver.h"
#include "support/PlayHarness.h"
#include "support/StubGameView.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using G = Constants::GAMES;
using testing_support::PlayHarness;
using testing_support::StubGameView;

const G kLettersFirstRun[] = {G::UPPER_LOWERCASE, G::FIND_BALLOONS, G::WORD_PICTURE_MATCH, G::MEMORY};

class GameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
        StubGameView::Starts().clear();
        for (int i = 1; i <= 4; ++i) testing_support::RegisterStubGame("StubGame" + std::to_string(i), 1.0f);
        ASSERT_TRUE(play.Boot());
        play.StartAsDefaultPlayer();
        ASSERT_TRUE(play.RunUntil([] { return PlayHarness::ActiveScene() == "SceneGame"; }, 5.0f));
        hub = GameManager::instance();
        controller = hub->activeController.get();
        ASSERT_NE(controller, nullptr);
    }

    // Stand-ins for the letters topic's first run; `skip` leaves that game without a template.
    void UseStubs(std::vector<int> skip = {}) {
        controller->gamePrefabs = {};
        for (int i = 0; i < 4; ++i) {
            if (std::find(skip.begin(), skip.end(), i) != skip.end()) continue;
            controller->gamePrefabs.Add(kLettersFirstRun[i], "StubGame" + std::to_string(i + 1));
        }
    }

    void OpenLetters() {
        const GameSelectView* select = PlayHarness::TopicScreen();
        ASSERT_NE(select, nullptr);
        MonkeyButton* letters = nullptr;
        ASSERT_TRUE(play.RunUntil(
            [&] {
                for (auto& ref : select->activeButtons)
                    if (ref && ref->isClickable && ref->category == Cat::READING) letters = ref.get();
                return letters != nullptr && select->droppedCount >= 3;
            },
            15.0f));
        play.TapObject(letters->gameObject());
        firstVisit = PlayHarness::TopicScreenGame();
    }

    static kit::Game* Stub(const std::string& name) {
        for (kit::Game* g : PlayHarness::FindAll<kit::Game>())
            if (Calls(g) && g->gameObject()->name == name) return g;
        return nullptr;
    }
    // The stub's start counts; null for any other game.
    static const StubGameView* Calls(const kit::Game* game) {
        return game ? testing_support::ViewOf<StubGameView>(*game) : nullptr;
    }

    // The sticker-book step stands where the games stood (once its template is part of the build).
    bool BookStepOnScreen() const {
        platform::GameObject* screen = controller ? controller->currentGame.get() : nullptr;
        kit::Game* game = screen ? screen->GetComponent<kit::Game>() : nullptr;
        return game && !Calls(game) && !dynamic_cast<GameSelectView*>(game);
    }

    // Runs until the run is over: the sticker-book step is on, or (without one) a new visit of the game
    // scene shows the topic screen again.
    bool RunToEndOfRun(float cap) {
        return play.RunUntil(
            [&] { return BookStepOnScreen() || (!firstVisit && PlayHarness::TopicScreen() != nullptr); },
            cap);
    }

    PlayHarness play;
    GameManager* hub = nullptr;
    GameController* controller = nullptr;
    platform::Ref<kit::Game> firstVisit;
};

TEST_F(GameControllerTest, GamesArePlacedOffScreenAndStartedOnce) {
    UseStubs();
    OpenLetters();
    const float screenWidth = kit::ViewportToWorld({1, 0}).x - kit::ViewportToWorld({0, 0}).x;

    // The first game: made one screen width (plus the bleed) to the right, started from the drop-in.
    kit::Game* first = nullptr;
    ASSERT_TRUE(play.RunUntil([&] { return (first = Stub("StubGame1")) != nullptr; }, 3.0f));
    EXPECT_NEAR(first->transform()->position().x, screenWidth + controller->watercolorEdgeBleed, 1e-3f);
    EXPECT_EQ(Calls(first)->startCalls, 0);
    ASSERT_TRUE(play.RunUntil([&] { return Calls(first)->dropInCalls == 1; }, 10.0f));
    EXPECT_NEAR(first->transform()->position().x, 0.0f, 1e-3f);
    EXPECT_TRUE(first->activeBG);  // the topic's background, carried over from the notebook

    // A later game: at x = 30 whatever the screen, the slide duration published meanwhile.
    kit::Game* second = nullptr;
    ASSERT_TRUE(play.RunUntil([&] { return (second = Stub("StubGame2")) != nullptr; }, 3.0f));
    EXPECT_NEAR(second->transform()->position().x, 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(hub->nextScreenDelay, controller->transitionAnimDurationHorizontal);
    const int bgBefore = controller->bgInSequence;
    ASSERT_TRUE(play.RunUntil([&] { return Calls(second)->startCalls == 1; }, 8.0f));
    EXPECT_EQ(Calls(second)->dropInCalls, 0);
    EXPECT_EQ(controller->bgInSequence, bgBefore + 1);  // one background per game
    EXPECT_NEAR(second->transform()->position().x, 0.0f, 1e-3f);
    EXPECT_TRUE(second->activeBG);
    EXPECT_EQ(Stub("StubGame1"), nullptr);  // destroyed when its slide-out ended

    ASSERT_TRUE(RunToEndOfRun(40.0f));
    EXPECT_EQ(StubGameView::Starts(), (std::vector<std::string>{"StubGame1 drop-in", "StubGame2 start",
                                                                "StubGame3 start", "StubGame4 start"}));
}

TEST_F(GameControllerTest, GameWithoutTemplateIsReportedOnceAndSkipped) {
    UseStubs({2});
    OpenLetters();
    ASSERT_TRUE(
        play.RunUntil([&] { return Stub("StubGame4") && Calls(Stub("StubGame4"))->startCalls == 1; }, 40.0f));
    EXPECT_EQ(play.log().Count("INVALID GAME: WORD_PICTURE_MATCH"), 1);
    EXPECT_EQ(play.log().Count("INVALID GAME: "), 1);
    ASSERT_TRUE(RunToEndOfRun(20.0f));
    EXPECT_EQ(StubGameView::Starts(),
              (std::vector<std::string>{"StubGame1 drop-in", "StubGame2 start", "StubGame4 start"}));
    EXPECT_TRUE(hub->newSticker);
    EXPECT_FLOAT_EQ(hub->nextScreenDelay, 0.0f);
}

TEST_F(GameControllerTest, RunWithoutAnyBuiltGameGoesStraightToTheEnd) {
    UseStubs({0, 1, 2, 3});
    OpenLetters();
    ASSERT_TRUE(play.RunUntil([&] { return hub->newSticker; }, 15.0f));
    EXPECT_EQ(play.log().Count("INVALID GAME: "), 4);
    EXPECT_TRUE(StubGameView::Starts().empty());
    // The celebration still plays, then the run ends.
    EXPECT_TRUE(play.RunUntil([&] { return play.log().Contains("Calling Transition Play"); }, 5.0f));
    EXPECT_TRUE(RunToEndOfRun(15.0f));
}

TEST_F(GameControllerTest, TransitionWithoutABackgroundGoesOnAtOnce) {
    UseStubs();
    OpenLetters();
    kit::Game* first = nullptr;
    ASSERT_TRUE(
        play.RunUntil([&] { return (first = Stub("StubGame1")) && Calls(first)->dropInCalls == 1; }, 10.0f));
    hub->gameBgs.Set(Cat::READING, "NoSuchBackground");  // every later background fails
    ASSERT_TRUE(
        play.RunUntil([&] { return Stub("StubGame2") && Calls(Stub("StubGame2"))->startCalls == 1; }, 8.0f));
    EXPECT_TRUE(
        play.log().Contains(platform::LogLevel::Error, "Background NoSuchBackground could not be made"));
    EXPECT_FALSE(Stub("StubGame2")->activeBG);
}

TEST_F(GameControllerTest, LeavingDropsTheHandlersOnceAndWarnsOnASecondCleanup) {
    EventManager* events = EventManager::instance();
    const int before = events->PrepNextTopic.Count();
    controller->CleanupEventListeners();
    EXPECT_EQ(events->PrepNextTopic.Count(), before - 1);
    EXPECT_FALSE(play.log().Contains("event listener already removed"));
    controller->CleanupEventListeners();
    for (const char* line :
         {"GameSceneReady event listener already removed", "HandleGameEnd event listener already removed",
          "HandleNextTopic event listener already removed",
          "HandlePrepNextTopic event listener already removed"}) {
        EXPECT_EQ(play.log().Count(line), 1) << line;
    }
}

}  // namespace

// The balloon and parachute games in the real app: from the home screen into the letters topic, whose
// run is set to the two games, each played to its end by the find solver, then the end of the run.
// Pictures of both games in play are written to the build folder for a person to look at.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/MonkeyController.h"
#include "core/GameManager.h"
#include "gamekit/GameTile.h"
#include "gamekit/ThoughtBubble.h"
#include "games/find/FindParachuteGame.h"
#include "games/find/FindTheBalloon.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "shell/GameQueue.h"
#include "shell/GameSelect.h"
#include "shell/MonkeyButton.h"
#include "support/FindSolver.h"
#include "support/PlayHarness.h"

namespace {

using testing_support::PlayHarness;
using Cat = Constants::GAME_CATEGORIES;
using G = Constants::GAMES;

class FindPlayThroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
        ASSERT_TRUE(play.Boot());
    }

public:
    // The topic's notebook on the topic screen, once all three have landed and can be tapped.
    MonkeyButton* Notebook(Cat topic) {
        MonkeyButton* found = nullptr;
        const bool landed = play.RunUntil(
            [&] {
                GameSelect* select = PlayHarness::Find<GameSelect>();
                if (!select) return false;
                int clickable = 0;
                for (auto& ref : select->activeButtons) {
                    if (!ref || !ref->isClickable) continue;
                    ++clickable;
                    if (ref->category == topic) found = ref.get();
                }
                return clickable == 3 && found != nullptr;
            },
            20.0f);
        play.Advance(0.5f);
        return landed ? found : nullptr;
    }

    // The game of type T once it has started and its first targets are on screen.
    template <class T>
    T* WaitForGame() {
        T* game = nullptr;
        play.RunUntil(
            [&] {
                game = PlayHarness::Find<T>();
                return game && game->gameStarted && game->activeItems.size() >= 3;
            },
            40.0f);
        return game;
    }

    // The goal the character thinks of keeps to the middle of its cloud, whatever picture it carries.
    static void ExpectGoalInsideTheCloud(FindGame& game) {
        MonkeyController* monkey = GameManager::instance()->activeMonkey.get();
        ThoughtBubble* bubble = monkey ? monkey->bubble.get() : nullptr;
        ASSERT_NE(bubble, nullptr);
        platform::Transform* big = bubble->GetTargetBubble();
        ASSERT_NE(big, nullptr);
        auto* cloud = big->GetComponentInChildren<platform::SpriteRenderer>(true);
        ASSERT_TRUE(cloud && cloud->sprite);
        GameTile* goal = game.solution.get();
        ASSERT_NE(goal, nullptr);
        EXPECT_EQ(goal->transform()->parent(), big);
        const platform::Bounds c = cloud->bounds();
        // The cloud's puffs leave about the middle three fifths for what it holds.
        const platform::Vector3 room{c.extents.x * 0.65f, c.extents.y * 0.65f, 0};
        for (auto* r : goal->GetComponentsInChildren<platform::SpriteRenderer>(false)) {
            if (!r->sprite || !r->enabled() || r->color.a <= 0.0f) continue;
            const platform::Bounds b = r->bounds();
            EXPECT_LE(b.max().x, c.center.x + room.x) << r->gameObject()->name;
            EXPECT_GE(b.min().x, c.center.x - room.x) << r->gameObject()->name;
            EXPECT_LE(b.max().y, c.center.y + room.y) << r->gameObject()->name;
            EXPECT_GE(b.min().y, c.center.y - room.y) << r->gameObject()->name;
        }
    }

    // Plays the game to its end; a picture is taken once a few targets are in view.
    void PlayToTheEnd(FindGame* game, const std::string& picture) {
        const int errorsBefore = play.log().CountAtLeast(platform::LogLevel::Error);
        testing_support::FindSolver solver(play, *game);
        ASSERT_TRUE(
            play.RunUntil([&] { return solver.FindTarget(true) && solver.FindTarget(false); }, 20.0f));
        play.Advance(1.0f);
        ExpectGoalInsideTheCloud(*game);
        EXPECT_TRUE(play.Screenshot(std::string(GAME_BINARY_DIR) + "/" + picture));
        const int taps = solver.SolveUntil([&] { return game->endAnimStarted; });
        EXPECT_EQ(taps, 5);
        EXPECT_TRUE(game->endAnimStarted);
        EXPECT_TRUE(play.RunUntil([&] { return game->gameEnded; }, 10.0f));
        const std::vector<std::string> errors = play.log().TextsAtLeast(platform::LogLevel::Error);
        EXPECT_EQ(static_cast<int>(errors.size()), errorsBefore)
            << "errors while " << picture << " played:\n"
            << [&] {
                   std::string all;
                   for (size_t i = static_cast<size_t>(errorsBefore); i < errors.size(); ++i)
                       all += errors[i] + "\n";
                   return all;
               }();
    }

    PlayHarness play;
};

// A run of the topic with the two games, each played to its end, then the end of the run.
void PlayRun(FindPlayThroughTest& test, PlayHarness& play, Cat topic, const std::string& name) {
    play.StartAsDefaultPlayer();
    ASSERT_TRUE(play.RunUntil([] { return PlayHarness::ActiveScene() == "SceneGame"; }, 8.0f));
    GameQueue* queue = GameManager::instance()->GetGameQueue();
    ASSERT_NE(queue, nullptr);
    const std::vector<Game> run{Game{G::FIND_BALLOONS}, Game{G::FIND_PARACHUTE}};
    (topic == Cat::MISC ? queue->firstRunMisc : queue->firstRunReading) = run;

    MonkeyButton* notebook = test.Notebook(topic);
    ASSERT_NE(notebook, nullptr);
    play.TapObject(notebook->gameObject());

    FindTheBalloon* balloons = test.WaitForGame<FindTheBalloon>();
    ASSERT_NE(balloons, nullptr);
    const FindGame::FIND_GOALS firstGoal = balloons->activeGoal;
    test.PlayToTheEnd(balloons, "find_balloons_" + name + ".png");
    FindParachuteGame* parachutes = test.WaitForGame<FindParachuteGame>();
    ASSERT_NE(parachutes, nullptr);
    const FindGame::FIND_GOALS secondGoal = parachutes->activeGoal;
    test.PlayToTheEnd(parachutes, "find_parachutes_" + name + ".png");
    if (topic == Cat::MISC) {
        // The second game of the topic asks for the other kind.
        EXPECT_NE(firstGoal, secondGoal);
    } else {
        EXPECT_EQ(firstGoal, FindGame::FIND_GOALS::LETTERS);
        EXPECT_EQ(secondGoal, FindGame::FIND_GOALS::LETTERS);
    }

    // Two games make the whole run.
    GameManager* hub = GameManager::instance();
    EXPECT_TRUE(play.RunUntil([&] { return hub->newSticker; }, 20.0f));
}

TEST_F(FindPlayThroughTest, ALettersRunOfBalloonsAndParachutesPlaysToTheEnd) {
    PlayRun(*this, play, Cat::READING, "letters");
}

TEST_F(FindPlayThroughTest, AShapesRunOfBalloonsAndParachutesPlaysToTheEnd) {
    PlayRun(*this, play, Cat::MISC, "shapes");
}

}  // namespace

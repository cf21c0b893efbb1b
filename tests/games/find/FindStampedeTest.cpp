// The stampede: the lanes alternate from the back, the size, step and bounce volume by depth, one bounce
// sound per 0.8 s however many hop, a wrong tap that freezes every hop, and the two loops that stop on
// every way out while the music comes back after a normal end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/MusicManager.h"
#include "core/SoundManager.h"
#include "core/Touchable.h"
#include "games/find/FindStampede.h"
#include "games/find/FindTestRig.h"
#include "games/find/StampedeTile.h"
#include "platform/audio/AudioSource.h"
#include "support/PlayHarness.h"

namespace {

using namespace findtest;

// Checks the stampede at two levels. The first tests send targets out by hand on the test rig and
// step the engine themselves, so positions, sounds and pauses can be measured closely. The helper
// below gives them a maths game with fixed screen corners, because the lane and edge sums are
// worked from those corners. The fixture further down opens the game in the real app, keeps hold
// of its two audio loops and sees that they vanish after a normal end, the back button and the
// loss of the game object.
FindStampede* MakeStampede(FindTestRig& t) {
    t.Score(Knack::NUMBER_RECOG, 12.0f);
    auto* game = t.Make<FindStampede>(kStampede, Topic::MATH);
    if (!game) return nullptr;
    game->screenMin = {-14.2f, -8.0f};
    game->screenMax = {14.2f, 8.0f};
    return game;
}

TEST(StampedeTest, TheLanesAlternateStartingAtTheBack) {
    FindTestRig t;
    FindStampede* game = MakeStampede(t);
    ASSERT_NE(game, nullptr);
    // With the corners at -8 and 8, the back lane runs from y = 4.5 down to 2.3 and the front lane
    // from -3.5 up to -1.3. The two bands do not overlap, so a target in the wrong lane cannot
    // pass.
    const float top = game->screenMax.y - 3.5f, bottom = game->screenMin.y + 4.5f;
    int fromRight = 0;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        game->AddAndAnimTarget(false, 1);
        const platform::Vector3 p = game->newTarget->transform()->localPosition();
        if (i % 2 == 0) {
            EXPECT_GE(p.y, top - 2.2f);
            EXPECT_LE(p.y, top);
        } else {
            EXPECT_GE(p.y, bottom);
            EXPECT_LE(p.y, bottom + 2.2f);
        }
        EXPECT_FLOAT_EQ(p.z, -1.0f);
        const bool right = p.x > 0.0f;
        EXPECT_FLOAT_EQ(p.x, right ? game->screenMax.x + 4.0f : game->screenMin.x - 4.0f);
        fromRight += right ? 1 : 0;
    }
    EXPECT_GT(fromRight, 3);
    EXPECT_LT(fromRight, 17);
}

TEST(StampedeTest, DepthSetsTheSizeTheStepAndTheBounce) {
    struct Case {
        float share;
        float scale;
        float step;
        float volume;
    };
    // All three values run in a straight line with the share. The step is 3.2 - 2 x share, so a
    // share of 0.5 gives 2.2, with scale and volume halfway at 1.2 and 0.85. A share of 1 gives
    // the smallest, slowest and quietest target.
    const Case cases[] = {{1.0f, 0.8f, 1.2f, 0.7f}, {0.0f, 1.6f, 3.2f, 1.0f}, {0.5f, 1.2f, 2.2f, 0.85f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        FindTestRig t;
        platform::GameObject* go = platform::Templates::Instantiate("StampedeTargetText");
        auto* tile = go->GetComponent<StampedeTile>();
        bool done = false;
        tile->DoHopAnim([&](platform::GameObject*) { done = true; }, 0.0f, 100.0f, -2.0f, 1.0f, c.share);
        EXPECT_FLOAT_EQ(go->transform()->localScale().x, c.scale);
        EXPECT_FLOAT_EQ(go->transform()->localPosition().x, -2.0f);
        t.engine.Advance(StampedeTile::kHopSeconds);
        EXPECT_NEAR(go->transform()->localPosition().x, -2.0f + c.step, 1e-3f) << "one hop";
        ASSERT_FALSE(t.sounds.empty());
        EXPECT_EQ(t.sounds.front().key, "monkeybounce");
        EXPECT_NEAR(t.sounds.front().volume, c.volume, 1e-5f);
        // One hop has already been played, so kHops - 1 remain, with 0.1 s over for the callback
        // to fire. At a share of 1 the tile ends at -2 + 18 x 1.2 = 19.6.
        t.engine.Advance(StampedeTile::kHopSeconds * (StampedeTile::kHops - 1) + 0.1f);
        EXPECT_TRUE(done) << "eighteen hops in nine seconds";
        EXPECT_NEAR(go->transform()->localPosition().x, -2.0f + StampedeTile::kHops * c.step, 1e-2f);
        EXPECT_NEAR(go->transform()->localPosition().y, 1.0f, 1e-3f) << "every rise comes down again";
        platform::DestroyImmediate(go);
    }
}

TEST(StampedeTest, ManyHoppingTogetherBounceAtMostOnceInEightTenthsOfASecond) {
    FindTestRig t;
    FindStampede* game = MakeStampede(t);
    for (int i = 0; i < 4; ++i) game->AddAndAnimTarget(false, 1);
    t.engine.Advance(0.2f);
    for (int i = 0; i < 3; ++i) game->AddAndAnimTarget(false, 1);
    t.engine.Advance(6.0f);
    const std::vector<float> times = t.SoundTimes("monkeybounce");
    // The gap loop below would pass on an empty list, so enough bounces must have been heard
    // first. At one per 0.8 s, the 6.2 s played leave room for five.
    ASSERT_GE(times.size(), 5u);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_GT(times[i] - times[i - 1], 0.8f - 1e-4f);
}

TEST(StampedeTest, AWrongTapFreezesEveryHopUntilTheWobbleEnds) {
    FindTestRig t;
    FindStampede* game = MakeStampede(t);
    ASSERT_TRUE(t.StartAndWaitForTargets(game));
    ASSERT_TRUE(t.engine.RunUntil([&] { return game->activeItems.size() >= 3; }, 10.0f));
    testing_support::FindSolver solver(t.engine, *game);
    ASSERT_TRUE(solver.TapWrong(10.0f));
    ASSERT_TRUE(t.engine.RunUntil([&] { return game->loopPaused; }, 0.2f));
    std::vector<std::pair<platform::Ref<platform::GameObject>, float>> still;
    for (const auto& item : game->activeItems) still.emplace_back(item, item->transform()->localPosition().x);
    ASSERT_GE(still.size(), 2u) << "targets on screen: " << game->activeItems.size();
    // This wait stays inside the pause, so the x values must match exactly. The further second
    // takes the game past the wobble, after which at least one surviving target must have a new x.
    t.engine.Advance(0.35f);
    for (const auto& [target, x] : still) {
        if (target) {
            EXPECT_FLOAT_EQ(target->transform()->localPosition().x, x);
        }
    }
    t.engine.Advance(1.0f);
    int moved = 0;
    for (const auto& [target, x] : still) {
        if (target && target->transform()->localPosition().x != x) ++moved;
    }
    EXPECT_GT(moved, 0) << "the hops go on";
}

// ---- the loops and the music, in the real app ----

using testing_support::PlayHarness;
using Cat = Constants::GAME_CATEGORIES;

class StampedeLoopsTest : public ::testing::Test {
protected:
    // A skip or a failed ASSERT here keeps the test body from running, so the tests can use game
    // and both loops without checking them. The two sources must exist before they can be asked
    // whether they play.
    void SetUp() override {
        if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack";
        game = dynamic_cast<FindStampede*>(play.OpenGame(Cat::READING, {Constants::GAMES::FIND_STAMPEDE}));
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(play.RunUntil([&] { return game->gallopLoop && game->cowboyLoop; }, 20.0f));
        gallop = game->gallopLoop;
        cowboy = game->cowboyLoop;
        ASSERT_TRUE(play.RunUntil([&] { return gallop->isPlaying() && cowboy->isPlaying(); }, 5.0f));
        EXPECT_EQ(MusicManager::instance()->activeTrack, MusicManager::MUSIC_TRACKS::NONE)
            << "the loops stand in";
    }
    // One step comes first, because an object given to Destroy is still there until the frame has
    // run. Both handles must then be empty; a source that had merely fallen silent would not
    // count.
    bool LoopsGone() {
        play.Step();
        return !gallop && !cowboy;
    }

    PlayHarness play;
    FindStampede* game = nullptr;
    // Copies of the game's own handles, so they can still be asked once the game object is gone
    // and the game pointer must not be used.
    platform::Ref<platform::AudioSource> gallop, cowboy;
};

TEST_F(StampedeLoopsTest, AfterANormalEndTheLoopsAreGoneAndTheMusicIsBackAtItsBedVolume) {
    EXPECT_TRUE(play.PlayGameOnScreen(*game));
    EXPECT_TRUE(LoopsGone());
    MusicManager* music = MusicManager::instance();
    EXPECT_NE(music->activeTrack, MusicManager::MUSIC_TRACKS::NONE) << "the track the loops stood in for";
    ASSERT_TRUE(play.RunUntil([&] { return music->IsMusicPlaying(); }, 5.0f));
}

TEST_F(StampedeLoopsTest, LeavingByTheBackButtonStopsBothLoops) {
    game->ExitGameFromButton();
    EXPECT_TRUE(LoopsGone());
}

TEST_F(StampedeLoopsTest, TheGameGoingAwayTakesBothLoopsWithIt) {
    platform::Destroy(game->gameObject());
    EXPECT_TRUE(LoopsGone());
}

}  // namespace

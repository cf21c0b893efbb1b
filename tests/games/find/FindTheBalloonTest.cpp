// The balloon game: colours by option and by number, launch positions once per cycle, the rise and
// sway, the depth order, its own prompt and praise, balloons that keep coming during a pause, and the
// end that pops what is left.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "gamekit/GameTileText.h"
#include "gamekit/QuestionPromptArea.h"
#include "games/find/Balloon.h"
#include "games/find/FindTestRig.h"
#include "games/find/FindTheBalloon.h"

namespace {

using namespace findtest;

// Drives the balloon game on the test rig, from a single balloon's colours to the whole ending.
// Several tests call AddAndAnimTarget without starting the game, so balloons appear on demand and
// random choices can be sampled in bulk. The later ones start the game, tap through the find
// solver and then compare sounds, banner text, positions and times. Colours are matched by red,
// green and blue alone, within a small tolerance, since a balloon carries an alpha of its own.
bool SameRgb(platform::Color a, platform::Color b) {
    return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f && std::fabs(a.b - b.b) < 1e-4f;
}

// Which of the four balloon colours the balloon shows; -1 for none of them.
int ColorIndex(const Balloon& balloon) {
    for (const auto& [key, color] : balloon.balloonColors) {
        if (SameRgb(balloon.balloonSprite->color, color)) return key;
    }
    return -1;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

TEST(BalloonTest, OptionsOneToThreeRideFixedColoursAndTheAnswerTheFirst) {
    struct Case {
        const char* label;
        Topic topic;
        Knack knack;
        float score;
    };
    const Case cases[] = {
        {"letters", Topic::READING, Knack::LETTER_RECOG, 12.0f},
        {"numbers", Topic::MATH, Knack::NUMBER_RECOG, 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FindTestRig t;
        t.Score(c.knack, c.score);
        auto* game = t.Make<FindTheBalloon>(kBalloons, c.topic);
        std::map<int, std::set<int>> colorsOf;  // option index (letters) or number to colours seen
        for (int i = 0; i < 300; ++i) {
            game->AddAndAnimTarget(false, 1);
            auto* balloon = game->newTarget->GetComponent<Balloon>();
            auto* tile = game->newTarget->GetComponent<GameTileNumber>();
            ASSERT_TRUE(balloon && tile);
            EXPECT_FLOAT_EQ(balloon->balloonSprite->color.a, Balloon::kBalloonAlpha);
            int key;
            // The key differs by topic: with numbers it is the number on the tile, with letters
            // the tile's place in literacyOptions. Case is ignored there, so an upper-case tile
            // still finds its option.
            if (c.topic == Topic::MATH) {
                key = std::stoi(tile->GetStringValue());
            } else {
                const auto& options = game->literacyOptions;
                auto it = std::find_if(options.begin(), options.end(), [&](const std::string& o) {
                    return Lower(o) == Lower(tile->GetStringValue());
                });
                ASSERT_NE(it, options.end());
                key = static_cast<int>(it - options.begin());
            }
            colorsOf[key].insert(ColorIndex(*balloon));
            // Game time does not advance in this loop, so no balloon would leave by itself. Each
            // is destroyed at once, and the list that refers to it is emptied before the next one
            // is made.
            platform::DestroyImmediate(game->newTarget.get());
            game->activeItems.clear();
        }
        std::set<int> others;
        for (const auto& [key, colors] : colorsOf) {
            SCOPED_TRACE("option " + std::to_string(key));
            EXPECT_EQ(colors.count(-1), 0u);
            // A fixed key has to show the colour of the same index and no other: number 2 gives
            // the set {2}. With letters, place 0 is fixed as well, while a number outside 1 to 3
            // goes to the mixed group.
            const bool fixed = c.topic == Topic::MATH ? (key >= 1 && key <= 3) : key <= 3;
            if (fixed) {
                EXPECT_EQ(colors, std::set<int>{key});
            } else {
                others.insert(colors.begin(), colors.end());
            }
        }
        EXPECT_EQ(others, (std::set<int>{0, 1, 2, 3})) << "the rest take any of the four";
        if (c.topic == Topic::READING) {
            // Had the answer never come up, this lookup would add an empty set and the check would
            // fail, so it also proves that the answer appeared.
            EXPECT_EQ(colorsOf[0], std::set<int>{0});  // the answer
        }
    }
}

TEST(BalloonTest, ANumberWithoutAColourTakesARandomOneAndTheBurstFollows) {
    FindTestRig t;
    platform::GameObject* go = platform::Templates::Instantiate("BalloonTargetText");
    auto* balloon = go->GetComponent<Balloon>();
    std::set<int> seen;
    for (int i = 0; i < 80; ++i) {
        // Neither 7 nor -1 is a key in the colour table, so both have to fall back on a random
        // pick, and all four colours must turn up within the 80 tries.
        balloon->SetColor(i % 2 ? 7 : -1);
        seen.insert(ColorIndex(*balloon));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    balloon->SetColor(2);
    const platform::Color c = balloon->balloonColors[2];
    // The burst's colour range is worked from the balloon's: a channel of 0.5 gives 0.4 at the low
    // end and 0.65 at the high end. Alpha has a fixed range and does not follow the balloon.
    EXPECT_TRUE(
        SameRgb(balloon->burstEffect->startColorMin, platform::Color(0.8f * c.r, 0.8f * c.g, 0.8f * c.b)));
    EXPECT_FLOAT_EQ(balloon->burstEffect->startColorMin.a, 0.7f);
    EXPECT_TRUE(
        SameRgb(balloon->burstEffect->startColorMax, platform::Color(1.3f * c.r, 1.3f * c.g, 1.3f * c.b)));
    EXPECT_FLOAT_EQ(balloon->burstEffect->startColorMax.a, 0.95f);
}

TEST(BalloonTest, EveryCycleOfFiveUsesEachLaunchPointOnceFromTheBottomWithLaterOnesInFront) {
    FindTestRig t;
    auto* game = t.Make<FindTheBalloon>(kBalloons, Topic::MATH);
    const float bottom = game->boxSize.center.y - game->boxSize.extents.y;
    std::vector<float> xs;
    for (int i = 0; i < 25; ++i) {
        game->AddAndAnimTarget(false, 1);
        if (i == 0) {
            EXPECT_EQ(game->startXPosIndex, 0);  // the first balloon starts a new cycle
        }
        const platform::Vector3 p = game->newTarget->transform()->localPosition();
        xs.push_back(p.x);
        EXPECT_FLOAT_EQ(p.y, bottom);
        EXPECT_NEAR(game->newTarget->transform()->localScale().z, 1.1f, 1e-5f);
    }
    for (int cycle = 0; cycle < 5; ++cycle) {
        // Five balloons make one cycle. Sorting drops the order they came in, which is free, and
        // leaves the check that the five points are used once each, with none repeated or left
        // out.
        std::vector<float> block(xs.begin() + cycle * 5, xs.begin() + cycle * 5 + 5);
        std::sort(block.begin(), block.end());
        EXPECT_EQ(block, (std::vector<float>{-3.0f, 0.0f, 3.0f, 6.0f, 9.0f})) << "cycle " << cycle;
    }
    for (size_t i = 0; i < game->activeItems.size(); ++i) {
        // No time has passed, so all 25 are still listed in launch order. The first sits at z = 2
        // and the last at 2 - 0.05 x 24 = 0.8; a smaller z lies nearer the front.
        EXPECT_FLOAT_EQ(game->activeItems[i]->transform()->localPosition().z,
                        2.0f - 0.05f * static_cast<float>(i));
    }
}

TEST(BalloonTest, ABalloonSwaysOutwardFirstAndTakesTenAndAHalfSecondsToRise) {
    FindTestRig t;
    auto* game = t.Make<FindTheBalloon>(kBalloons, Topic::MATH);
    std::vector<platform::Ref<platform::GameObject>> made;
    std::vector<float> launch;
    for (int i = 0; i < 5; ++i) {
        game->AddAndAnimTarget(false, 1);
        made.push_back(game->newTarget);
        launch.push_back(game->newTarget->transform()->localPosition().x);
    }
    t.engine.Advance(1.0f);
    for (size_t i = 0; i < made.size(); ++i) {
        const float x = made[i]->transform()->localPosition().x;
        if (launch[i] < game->boxSize.center.x) {
            EXPECT_LT(x, launch[i]) << "launched at " << launch[i];
        } else {
            EXPECT_GT(x, launch[i]) << "launched at " << launch[i];
        }
    }
    // One second is already spent, so this stops 0.1 s short of the full rise, with all five
    // alive. The next 0.2 s carries them 0.1 s past it, when they must be destroyed and off the
    // list.
    t.engine.Advance(FindTheBalloon::kRiseSeconds - 1.0f - 0.1f);
    for (const auto& m : made) EXPECT_TRUE(m);
    EXPECT_EQ(game->activeItems.size(), 5u);
    t.engine.Advance(0.2f);
    for (const auto& m : made) EXPECT_FALSE(m);
    EXPECT_TRUE(game->activeItems.empty());
}

TEST(BalloonTest, ItsOwnPromptShowsUntilTheRevealAndItsOwnPraiseOnTheThirdStar) {
    FindTestRig t;
    t.Score(Knack::NUMBER_RECOG, 12.0f);
    auto* game = t.Make<FindTheBalloon>(kBalloons, Topic::MATH);
    const std::string number = std::to_string(game->mathOptions.front());
    game->GameStart();
    // Held by reference, so it follows the text as the game changes it. The first wording is
    // checked right after the start, the second once delayBeforeGameReveal has run out.
    const std::string& banner = game->questionPromptArea->textArea->text;
    EXPECT_NE(banner.find("Pop the balloons with the number " + number), std::string::npos) << banner;
    t.engine.Advance(game->delayBeforeGameReveal + 0.1f);
    EXPECT_NE(banner.find("Find the number " + number), std::string::npos) << banner;

    ASSERT_TRUE(t.engine.RunUntil([&] { return !game->activeItems.empty(); }, 10.0f));
    testing_support::FindSolver solver(t.engine, *game);
    for (int star = 0; star < 3; ++star) {
        ASSERT_TRUE(solver.TapGoal());
        t.engine.Step();
        t.engine.Step();
    }
    EXPECT_EQ(t.SoundTimes("v_praise_nice_popping_1").size(), 1u);
    EXPECT_EQ(t.SoundTimes("v_praise_you_found_it_2").size(), 0u);
    EXPECT_EQ(t.SoundTimes("correct_pop").size(), 3u);
}

TEST(BalloonTest, BalloonsKeepComingWhileTheOthersStandStillAfterAWrongTap) {
    FindTestRig t;
    t.Score(Knack::NUMBER_RECOG, 12.0f);
    auto* game = t.Make<FindTheBalloon>(kBalloons, Topic::MATH);
    // A target every 0.1 s with no random offset makes sure that the 0.3 s wait further down spans
    // at least one launch.
    game->findTargetDelay = 0.1f;
    game->delayMaxRandOffset = 0.0f;
    ASSERT_TRUE(t.StartAndWaitForTargets(game));
    t.engine.Advance(2.0f);
    testing_support::FindSolver solver(t.engine, *game);
    platform::GameObject* wrong = solver.TapWrong();
    ASSERT_NE(wrong, nullptr);
    const platform::Vector3 before = wrong->transform()->localPosition();
    ASSERT_TRUE(t.engine.RunUntil([&] { return t.KnackEvents() == 2; }, 0.2f));
    // Noted after the tap has been judged, so a later change of newTarget means a balloon launched
    // during the pause itself.
    const platform::GameObject* last = game->newTarget.get();
    t.engine.Advance(0.3f);
    EXPECT_NE(game->newTarget.get(), last) << "no balloon came during the pause";
    EXPECT_FALSE(game->loopPaused);
    const platform::Vector3 during = wrong->transform()->localPosition();
    EXPECT_FLOAT_EQ(during.x, before.x);
    EXPECT_FLOAT_EQ(during.y, before.y);
    t.engine.Advance(0.4f);
    EXPECT_GT(wrong->transform()->localPosition().y, during.y);
}

TEST(BalloonTest, TheEndPopsWhatIsLeftOneByOne) {
    FindTestRig t;
    t.Score(Knack::NUMBER_RECOG, 12.0f);
    auto* game = t.Make<FindTheBalloon>(kBalloons, Topic::MATH);
    ASSERT_TRUE(t.StartAndWaitForTargets(game));
    testing_support::FindSolver solver(t.engine, *game);
    for (int star = 0; star < 5; ++star) {
        ASSERT_TRUE(solver.TapGoal()) << "star " << star;
        t.engine.Step();
        t.engine.Step();
    }
    ASSERT_TRUE(game->endAnimStarted);
    const size_t left = game->activeItems.size();
    ASSERT_GT(left, 1u);
    EXPECT_EQ(t.rig.events->ObjectTouched.Count(), 0) << "taps stop counting when the end begins";
    // One pop every 0.21 s, in the order of a shuffle, then the game ends.
    const float began = platform::Time::time();
    ASSERT_TRUE(t.engine.RunUntil([&] { return game->gameEnded; }, 30.0f));
    // The balloon of the last tap keeps its turn in the list, though it burst already.
    const float took = platform::Time::time() - began;
    // With six balloons left, for example, the end must take between 6 x 0.21 = 1.26 s and 7 x
    // 0.21 + 0.1 = 1.57 s.
    EXPECT_GE(took, static_cast<float>(left) * FindTheBalloon::kEndStepSeconds);
    EXPECT_LE(took, static_cast<float>(left + 1) * FindTheBalloon::kEndStepSeconds + 0.1f);
    size_t alive = 0;
    // A popped balloon may show as an empty handle or as an object still waiting to be removed, so
    // both count as gone.
    for (const auto& item : game->activeItems) alive += item && !item->IsPendingDestroy();
    EXPECT_EQ(alive, 0u);
}

}  // namespace

// The faces a child reads as the goal in the thought bubble or as the next dot to join, on the real
// screens at 1280x720, for draws a tour meets only now and then: two characters stand as high as one
// (tests/support/ScreenLayout.h's size rule), and a letter with a tail sits in the middle of the bubble's
// tile as the others do.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "core/InputManager.h"
#include "gamekit/Game.h"
#include "gamekit/GameTile.h"
#include "games/find/FindGame.h"
#include "games/numbers/SelectStaticGameView.h"
#include "games/shapes/ConnectTheDotsView.h"
#include "support/GameSolver.h"
#include "support/PlayHarness.h"
#include "support/ScreenLayout.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using G = Constants::GAMES;
using testing_support::PlayHarness;
using testing_support::ScreenFrame;

const testing_support::FaceLook* FaceNamed(const ScreenFrame& frame, const std::string& object) {
    for (const auto& face : frame.faces)
        if (face.name.find(object) != std::string::npos) return &face;
    return nullptr;
}

// Looks at the screen every half second for `seconds`, as the layout check does: the faults of the size
// rule that name `object`, and the smallest height a face of it stood at.
struct SizeWatch {
    std::set<std::string> faults;
    float lowest = 1e9f;
    int seen = 0;
};
SizeWatch WatchSize(PlayHarness& play, const std::string& object, float seconds) {
    SizeWatch watch;
    ScreenFrame earlier = testing_support::CaptureScreenFrame(false);
    for (float t = 0; t < seconds; t += 0.5f) {
        play.Advance(0.5f - 1.0f / 60.0f);
        const ScreenFrame before = testing_support::CaptureScreenFrame(false);
        play.Step();
        const ScreenFrame now = testing_support::CaptureScreenFrame(false);
        bool seen = false;
        for (const auto& face : now.faces) {
            if (face.name.find(object) == std::string::npos) continue;
            seen = true;
            watch.lowest = std::min(watch.lowest, face.height);
        }
        watch.seen += seen ? 1 : 0;
        for (const std::string& fault : testing_support::LayoutFaults(now, before, earlier))
            if (fault.rfind(testing_support::kSmallFaceRule, 0) == 0 &&
                fault.find(object) != std::string::npos)
                watch.faults.insert(fault);
        earlier = now;
    }
    return watch;
}

std::string ShotPath(const std::string& name) {
    return std::string(GAME_BINARY_DIR) + "/goal_faces_" + name + ".png";
}

// A finding game whose answer is 10 and whose every target shows it, so each parachute size comes with 10
// (a cycle of the five sizes has fallen into view within half a minute).
void EveryTargetShowsTen(kit::Game& game) {
    auto* find = dynamic_cast<FindGame*>(&game);
    ASSERT_NE(find, nullptr);
    ASSERT_FALSE(find->mathOptions.empty()) << "not a numbers goal";
    find->mathOptions.assign(find->mathOptions.size(), 10);
    if (find->solution) find->solution->SetValue(std::string("10"), false);
}

// A goal of two characters in the game that shows it: a letter pair in the bubble (as select-all-matching
// shows a target of either case), 10 on the number line's goal, on its way and in the bubble; the dots
// numbered 10 and up, on a layout of ten dots; and 10 in a finding game, in the thought bubble and on the
// parachutes' cards of every size.
struct TwoCharacterCase {
    const char* name;
    Cat topic;
    G kind;
    int difficulty;
    const char* goal;                       // the value the goal tile is given; null: the game's own draw
    const char* object;                     // the face's object path (or its text and path)
    void (*arrange)(kit::Game&) = nullptr;  // sets the game's draw before the watch
    float seconds = 14.0f;                  // how long the watch looks
};

class GoalFacesTest : public ::testing::TestWithParam<TwoCharacterCase> {};

TEST_P(GoalFacesTest, TwoCharactersStandAsHighAsOne) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
    const TwoCharacterCase c = GetParam();
    std::unique_ptr<PlayHarness> play;
    kit::Game* game = nullptr;
    // The dots' layout is drawn at random: the first seed that draws one of ten dots or more.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        testing_support::PlayOptions options;
        options.seed = seed;
        play.reset();
        play = std::make_unique<PlayHarness>(options);
        game = play->OpenGame(c.topic, {c.kind}, c.difficulty);
        ASSERT_NE(game, nullptr);
        const auto* dots = testing_support::ViewOf<ConnectTheDotsView>(*game);
        if (!dots) break;
        if (dots->activeLayout.layoutPositions.size() >= 10) break;
        game = nullptr;
    }
    ASSERT_NE(game, nullptr) << "no seed drew a layout of ten dots";
    if (const auto* grid = testing_support::ViewOf<SelectStaticGameView>(*game)) {
        ASSERT_TRUE(play->RunUntil([&] { return !grid->answerTiles.empty(); }, 30.0f));
    }
    if (c.goal) {
        ASSERT_TRUE(game->solution);
        game->solution->SetValue(std::string(c.goal), false);
    }
    if (c.arrange) {
        c.arrange(*game);
        if (HasFatalFailure()) return;
    }
    const SizeWatch watch = WatchSize(*play, c.object, c.seconds);
    EXPECT_TRUE(play->Screenshot(ShotPath(c.name)));
    EXPECT_GT(watch.seen, 4) << c.object << " was not on screen";
    EXPECT_TRUE(watch.faults.empty()) << *watch.faults.begin() << "; lowest " << watch.lowest << " px";
    EXPECT_GE(watch.lowest, testing_support::kMinFacePixels);
}

INSTANTIATE_TEST_SUITE_P(
    GoalsAndDots, GoalFacesTest,
    ::testing::Values(
        TwoCharacterCase{"BubbleLetterPair", Cat::READING, G::SELECT_STATIC, 1, "Bb",
                         "(Cloud/Solution/Text)"},
        TwoCharacterCase{"NumberLineTen", Cat::MATH, G::NUMBER_LINE, 3, "10", "(Content/Solution/Text)"},
        TwoCharacterCase{"DotTen", Cat::MATH, G::CONNECT_THE_DOTS, 0, nullptr, "(Content/Dot9/Text)"},
        TwoCharacterCase{"FindGoalTen", Cat::MATH, G::FIND_BALLOONS, 3, nullptr, "\"10\" (Cloud/Goal/Text)",
                         EveryTargetShowsTen},
        TwoCharacterCase{"ParachuteTen", Cat::MATH, G::FIND_PARACHUTE, 3, nullptr,
                         "\"10\" (Targets/ParachuteTargetText/Text)", EveryTargetShowsTen, 30.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The bubble's goal tile of each game that holds a letter there: its ink stands in the tile's middle, a
// tail ("g", "q") as well as a short letter and a tall one.
struct BubbleCase {
    G kind;
    const char* object;
};

class BubbleLetterTest : public ::testing::TestWithParam<BubbleCase> {};

TEST_P(BubbleLetterTest, ALetterWithATailSitsInTheTilesMiddle) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
    const BubbleCase c = GetParam();
    PlayHarness play;
    kit::Game* game = play.OpenGame(Cat::READING, {c.kind}, 1);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->solution);
    ASSERT_TRUE(play.RunUntil([&] { return FaceNamed(testing_support::CaptureScreenFrame(false), c.object); },
                              30.0f));
    play.Advance(3.0f);  // the bubble and its tile have popped in
    for (const char* letter : {"g", "j", "p", "q", "y", "a", "b", "u"}) {
        game->solution->SetValue(std::string(letter), false);
        play.Advance(0.5f);
        const ScreenFrame frame = testing_support::CaptureScreenFrame(false);
        const auto* face = FaceNamed(frame, c.object);
        ASSERT_NE(face, nullptr) << letter;
        const auto tile = std::find_if(frame.items.begin(), frame.items.end(), [](const auto& item) {
            return item.kind == testing_support::LayoutItem::Kind::Tile &&
                   item.name.find("ThoughtBubble/Cloud/") != std::string::npos;
        });
        ASSERT_NE(tile, frame.items.end()) << letter;
        const float inkMiddle = (face->box.y0 + face->box.y1) / 2;
        const float tileMiddle = (tile->box.y0 + tile->box.y1) / 2;
        EXPECT_NEAR(inkMiddle, tileMiddle, 2.0f) << "\"" << letter << "\" " << face->name;
        if (std::string(letter) == "q") {
            EXPECT_TRUE(play.Screenshot(ShotPath(std::string("q_") + ::ToString(c.kind))));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BubbleGoals, BubbleLetterTest,
                         ::testing::Values(BubbleCase{G::SELECT_STATIC, "(Cloud/Solution/Text)"},
                                           BubbleCase{G::FIND_BALLOONS, "(Cloud/Goal/Text)"},
                                           BubbleCase{G::MAZE, "(Cloud/Solution/Text)"}),
                         [](const auto& info) { return ::ToString(info.param.kind); });

}  // namespace

// Connect the dots: the layout choice and its stored index, the labels by topic, the praise index, the
// wrong-answer counting, the hand-over of the line (by a second finger too), a release before the next
// dot, the line at the dots' own centres, the silhouette at the resolve, data the game cannot play, and the
// pack's own layouts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/InputManager.h"
#include "gamekit/GameTileText.h"
#include "games/shapes/ConnectTheDots.h"
#include "games/shapes/ConnectTheDotsObject.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/storage/Settings.h"
#include "platform/tween/Tween.h"
#include "support/GameRig.h"

namespace {

using testing_support::GameRig;
using Topic = Constants::GAME_CATEGORIES;
using platform::Vector2;
using platform::Vector3;

// Builds the game from its template, usually with a plain row of dots, and plays it with scripted
// fingers or by calling OnDragCollide directly. Test data has to go in between instantiation and
// the first engine step, because that step runs the set-up. Ready then starts the game and waits
// until the dots can be touched. Progress is read from activeTileInd, the index of the last dot
// joined, and mistakes from wrongAnswerSinceLastCorrect. The final test plays nothing: it measures
// the pack's layouts against the size of a real dot.
constexpr const char* kKey = "CONNECT_THE_DOTS";

// A row of `n` dots two units apart.
ConnectTheDotsLayout Row(int n) {
    ConnectTheDotsLayout layout;
    layout.name = "row" + std::to_string(n);
    layout.sprite = "img_star";
    // Dot i stands at x = -6 + 2i, so Row(6) runs from -6 to 4. With all dots on one line, a
    // straight drag from end to end meets them in order. Row(0) gives a layout with no dots, which
    // one test fills itself.
    for (int i = 0; i < n; ++i) layout.layoutPositions.emplace_back(-6.0f + 2.0f * i, 0.0f);
    return layout;
}

// The two lists run side by side: voices[i] is the spoken name for layouts[i]. A shorter voices
// list is one of the cases the game must refuse.
struct LayoutData {
    std::vector<ConnectTheDotsLayout> layouts;
    std::vector<std::string> voices;
};

LayoutData Single(const ConnectTheDotsLayout& layout) { return {{layout}, {"v_star"}}; }

// The game from its template with the given data, set up (its first frame run) but not started.
ConnectTheDots* Made(GameRig& rig, Topic topic, const LayoutData* setup = nullptr) {
    // The topic is set before the template is instantiated, so that it is in place when set-up
    // chooses the labels.
    rig.rig.queue->currentGameCategory = topic;
    platform::GameObject* go = platform::Templates::Instantiate(kKey);
    auto* game = go ? go->GetComponent<ConnectTheDots>() : nullptr;
    // Without `setup` the template's own layouts and voices stay in place. Both lists are replaced
    // together so that they keep matching.
    if (game && setup) {
        game->layouts = setup->layouts;
        game->resolveVocals = setup->voices;
    }
    // This step runs the set-up, so data put in after it would come too late.
    rig.engine.Step();
    return game;
}

// Touches count only once all three conditions hold: the idle check is on, input is enabled and as
// many dots have been positioned as there are in the layout. Returns false if that takes over 15
// seconds.
bool Ready(GameRig& rig, ConnectTheDots* game) {
    game->GameStart();
    return rig.driver.RunUntil(
        [game] {
            return game->checkForIdle && InputManager::instance()->IsEnabled() &&
                   game->tilesPositioned == static_cast<int>(game->connectTiles.size());
        },
        15.0f);
}

// Gives the world position, which is what the scripted finger and the line's end points use. The
// index must name an existing dot.
Vector3 At(const ConnectTheDots* game, int i) {
    return game->connectTiles[static_cast<size_t>(i)]->transform()->position();
}

std::string Label(const ConnectTheDotsObject* dot) { return dot->GetComponent<GameTileText>()->text->text; }

void RunFor(GameRig& rig, float seconds) {
    // The condition is never true, so the driver runs for the full time.
    rig.driver.RunUntil([] { return false; }, seconds);
}

TEST(ConnectTheDotsTest, ThePraiseFallsOnTheConnectionAfterHalfTheDots) {
    // The values are half the dots, rounded to the nearest whole number with ties going to the
    // even one: 5 gives 2.5 and so 2, 7 gives 3.5 and so 4, 9 gives 4.5 and so 4.
    const std::pair<int, int> cases[] = {{5, 2}, {6, 3}, {7, 4}, {8, 4}, {9, 4}, {10, 5}, {11, 6}};
    for (const auto& [dots, index] : cases) EXPECT_EQ(ConnectTheDots::PraiseIndexFor(dots), index) << dots;
}

TEST(ConnectTheDotsTest, ThePraisePlaysOnceMidLineAndNeverWithFewerThanFiveDots) {
    struct Case {
        int dots;
        int praisedAfterConnection;  // 0: never
    };
    // The praise index counts from 0 and the connections from 1: six dots have index 3, so the
    // praise is expected once activeTileInd is 4; seven have index 4, so 5.
    for (const Case c : {Case{4, 0}, Case{3, 0}, Case{6, 4}, Case{7, 5}}) {
        GameRig rig;
        const LayoutData setup = Single(Row(c.dots));
        ConnectTheDots* game = Made(rig, Topic::MATH, &setup);
        ASSERT_TRUE(Ready(rig, game));
        std::vector<Vector3> path;
        for (int i = 0; i < c.dots; ++i) path.push_back(At(game, i));
        int praisedAfter = 0;
        // The length of the drag grows with the number of dots, so the finger moves at a similar
        // pace in each case.
        platform::ScriptedInput::DragWorld(path, 12 * c.dots);
        while (platform::ScriptedInput::Busy()) {
            rig.engine.Step();
            // Looked at after every step, and only the first hit is kept, so the value is the
            // connection at which the praise was first heard. Zero can stand for "never", because
            // a connection makes activeTileInd at least 1.
            if (!praisedAfter && rig.Played("v_praise_great_connecting")) praisedAfter = game->activeTileInd;
        }
        EXPECT_TRUE(rig.driver.RunUntil([&] { return game->gameEndTriggered; }, 5.0f)) << c.dots;
        EXPECT_EQ(praisedAfter, c.praisedAfterConnection) << c.dots << " dots";
        EXPECT_LE(rig.SoundTimes("v_praise_great_connecting").size(), 1u);
        // A straight drag along the row meets each dot in turn, so nothing may count as wrong.
        EXPECT_EQ(game->wrongAnswerSinceLastCorrect, 0);
    }
}

TEST(ConnectTheDotsTest, WrongPassesCountOncePerDotInARow) {
    struct Case {
        std::vector<int> passes;
        int wrong;
    };
    // Dot 1 is the next one, so 3 and 4 are both wrong. Passing 3 twice in a row counts once; 3,
    // 4, 3 counts three times, because dot 4 in between makes the second pass over 3 a new
    // mistake.
    const Case cases[] = {{{3, 3}, 1}, {{3, 4, 3}, 3}, {{4}, 1}};
    for (const Case& c : cases) {
        GameRig rig;
        const LayoutData setup = Single(Row(6));
        ConnectTheDots* game = Made(rig, Topic::MATH, &setup);
        ASSERT_TRUE(Ready(rig, game));
        // The drag is faked by its flag and the passes are made by direct calls, so the count does
        // not depend on how a finger would cross the row.
        game->connectTiles[0]->isDragging = true;
        for (int i : c.passes) game->OnDragCollide(game->connectTiles[static_cast<size_t>(i)].get());
        EXPECT_EQ(game->wrongAnswerSinceLastCorrect, c.wrong);
        // Wrong dots never move the line on: it still starts from the first dot.
        EXPECT_EQ(game->activeTileInd, 0);
    }
}

TEST(ConnectTheDotsTest, TheLastWrongDotCostsNothingAgainAfterACorrectConnection) {
    GameRig rig;
    const LayoutData setup = Single(Row(6));
    ConnectTheDots* game = Made(rig, Topic::MATH, &setup);
    ASSERT_TRUE(Ready(rig, game));
    auto* x = game->connectTiles[4].get();
    game->connectTiles[0]->isDragging = true;
    game->OnDragCollide(x);
    EXPECT_EQ(game->wrongAnswerSinceLastCorrect, 1);
    game->OnDragCollide(game->connectTiles[1].get());
    EXPECT_EQ(game->activeTileInd, 1);
    EXPECT_EQ(game->wrongAnswerSinceLastCorrect, 0);
    // The correct connection reset the count but not the memory of the last wrong dot, so passing
    // the same dot again adds nothing. A different wrong dot would not be covered by this.
    game->OnDragCollide(x);
    EXPECT_EQ(game->wrongAnswerSinceLastCorrect, 0);
}

// At the resolve the silhouette's fade, started after its tint, wins: it never shows as a flash over the
// picture, and the outline is gone with it.
TEST(ConnectTheDotsTest, AtTheResolveTheSilhouetteTintsAndVanishesWithTheOutline) {
    GameRig rig;
    const LayoutData setup = Single(Row(3));
    ConnectTheDots* game = Made(rig, Topic::MISC, &setup);
    ASSERT_TRUE(Ready(rig, game));
    ASSERT_TRUE(game->targetWhite && game->spriteOutline);
    // The ending is started directly, without joining any dots, so its timing counts from this
    // line.
    game->StartRoutine(game->ShowGameEnd());
    // The silhouette's step comes 0.5 s + 0.05 s a dot + 0.25 s into the resolve.
    const float step = 0.5f + 0.05f * 3 + 0.25f;
    // For three dots the step comes at 0.5 + 0.15 + 0.25 = 0.9 s, and the extra 0.02 s puts the
    // first sample just after the tint and the fade have begun.
    RunFor(rig, step + 0.02f);
    float highest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        rig.engine.Step();
        // The peak over these frames is kept because a short flash could be over by the time the
        // final alpha is read.
        highest = std::max(highest, game->targetWhite->color.a);
    }
    EXPECT_LT(game->targetWhite->color.a, 0.05f) << "0.5 s after its tint the silhouette still shows";
    EXPECT_LT(game->spriteOutline->color.a, 0.05f);
    // The first limit of 0.05 allows for the tail of the fade. Half a second later both must be
    // practically gone, so the limit tightens to 0.01.
    RunFor(rig, 0.5f);
    EXPECT_LT(game->targetWhite->color.a, 0.01f);
    EXPECT_LT(game->spriteOutline->color.a, 0.01f);
    EXPECT_LT(highest, 0.9f) << "the silhouette flashed at full alpha";
}

TEST(ConnectTheDotsTest, TheLayoutChosenLastIsLeftOut) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // The generator is seeded before each draw, so the same forty draws are made on every run.
        RandomUtil::InitRandom(seed);
        EXPECT_NE(ConnectTheDots::PickLayoutIndex(6, 2), 2);
    }
    // One layout, or a stored index naming none, leaves nothing out.
    EXPECT_EQ(ConnectTheDots::PickLayoutIndex(1, 0), 0);
    std::set<int> seen;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        RandomUtil::InitRandom(seed);
        // 7 lies above the valid range of 0 to 2 and -4 below it, so both ends of the range check
        // are tried.
        seen.insert(ConnectTheDots::PickLayoutIndex(3, 7));
        seen.insert(ConnectTheDots::PickLayoutIndex(3, -4));
    }
    // Equality with the full set proves two things: no index outside 0 to 2 came up, and none of
    // the three was left out.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    // With no layouts there is no index to give, and -1 says so.
    EXPECT_EQ(ConnectTheDots::PickLayoutIndex(0, -1), -1);
}

TEST(ConnectTheDotsTest, EachSetUpStoresItsLayoutAndNeverRepeatsTheLast) {
    int last = -1;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        GameRig rig(seed);
        // Written before the game is made, because set-up reads the stored index. On the first
        // pass `last` is -1 and nothing is written.
        if (last >= 0) platform::Settings::SetInt(ConnectTheDots::lastLayoutKey, last);
        ConnectTheDots* game = Made(rig, Topic::MISC);
        ASSERT_NE(game, nullptr);
        EXPECT_NE(game->activeLayoutIndex, last);
        // The fallback of -1 keeps a value that was never stored from passing for layout 0.
        EXPECT_EQ(platform::Settings::GetInt(ConnectTheDots::lastLayoutKey, -1), game->activeLayoutIndex);
        last = game->activeLayoutIndex;
    }
}

TEST(ConnectTheDotsTest, DotsAreLetteredInTheLettersTopicAndNumberedElsewhere) {
    struct Case {
        Topic topic;
        std::vector<std::string> labels;
    };
    const Case cases[] = {{Topic::READING, {"a", "b", "c", "d", "e"}},
                          {Topic::MATH, {"1", "2", "3", "4", "5"}},
                          {Topic::MISC, {"1", "2", "3", "4", "5"}}};
    for (const Case& c : cases) {
        GameRig rig;
        const LayoutData setup = Single(Row(5));
        ConnectTheDots* game = Made(rig, c.topic, &setup);
        ASSERT_TRUE(Ready(rig, game));
        std::vector<std::string> labels;
        for (const auto& dot : game->connectTiles) labels.push_back(Label(dot.get()));
        EXPECT_EQ(labels, c.labels) << ::ToString(c.topic);
        // A line can only begin at the first dot; each later dot becomes draggable when the line
        // reaches it.
        EXPECT_TRUE(game->connectTiles[0]->allowDrag);
        for (size_t i = 1; i < game->connectTiles.size(); ++i) EXPECT_FALSE(game->connectTiles[i]->allowDrag);
    }
}

TEST(ConnectTheDotsTest, ASecondFingerOverTheNextDotMakesTheConnection) {
    GameRig rig;
    const LayoutData setup = Single(Row(5));
    ConnectTheDots* game = Made(rig, Topic::MATH, &setup);
    ASSERT_TRUE(Ready(rig, game));
    const Vector3 start = At(game, 0);
    // The first finger holds the line a little off the first dot; a second finger touches the next dot.
    platform::ScriptedInput::DragWorld({start, Vector3(start.x, start.y - 1.5f, 0)}, 40);
    // The finger moves 1.5 units straight down, away from the row, and after 0.2 s it is still
    // held. The next check makes sure of that before the second finger comes in.
    RunFor(rig, 0.2f);
    ASSERT_TRUE(game->connectTiles[0]->isDragging);
    platform::ScriptedInput::TapWorld(At(game, 1), 6);
    RunFor(rig, 0.2f);
    // The touch joins the dots although the dragging finger never came near the second one. The
    // first dot is then locked and the drag passes to the second.
    EXPECT_EQ(game->activeTileInd, 1);
    EXPECT_TRUE(game->connectTiles[0]->locked);
    EXPECT_TRUE(game->connectTiles[1]->isDragging);
}

TEST(ConnectTheDotsTest, ALineUnderWayGoesOnWhileTheInputGateIsShut) {
    GameRig rig;
    const LayoutData setup = Single(Row(5));
    ConnectTheDots* game = Made(rig, Topic::MATH, &setup);
    ASSERT_TRUE(Ready(rig, game));
    const Vector3 start = At(game, 0);
    // The detour below the row keeps the finger off dot 1 for the first part of the drag, so the
    // gate can be shut and opened again before the connection is due.
    platform::ScriptedInput::DragWorld({start, Vector3(start.x, start.y - 1.5f, 0), At(game, 1)}, 40);
    RunFor(rig, 0.2f);
    ASSERT_TRUE(game->connectTiles[0]->isDragging);
    // A hint shuts the gate mid-line (other draggables drop what they hold then): the line goes on.
    InputManager::instance()->SetEnabled(false, nullptr, true);
    RunFor(rig, 0.1f);
    // Had the drag been dropped here, the finger would arrive at dot 1 with no line, and the check
    // at the end would find activeTileInd still at 0.
    EXPECT_TRUE(game->connectTiles[0]->isDragging);
    InputManager::instance()->SetEnabled(true, nullptr, true);
    while (platform::ScriptedInput::Busy()) rig.engine.Step();
    EXPECT_EQ(game->activeTileInd, 1) << "the finger reached the next dot on the same line";
}

TEST(ConnectTheDotsTest, ADotThatHandedOnIgnoresTheFingerComingBack) {
    // Declared before the rig, so warnings from set-up onwards are captured too.
    platform::LogCapture log;
    GameRig rig;
    const LayoutData setup = Single(Row(5));
    ConnectTheDots* game = Made(rig, Topic::MATH, &setup);
    ASSERT_TRUE(Ready(rig, game));
    const Vector3 a = At(game, 0), b = At(game, 1);
    const Vector3 lockedEnd = b;
    // The finger joins b, dips below the row, returns over a and ends below it. It thus crosses a
    // dot that is already locked while it is dragging from b.
    platform::ScriptedInput::DragWorld({a, b, Vector3(b.x, b.y - 1.5f, 0), a, Vector3(a.x, a.y - 1.5f, 0)},
                                       60);
    while (platform::ScriptedInput::Busy()) rig.engine.Step();
    RunFor(rig, 0.1f);
    EXPECT_EQ(game->activeTileInd, 1);
    EXPECT_EQ(game->wrongAnswerSinceLastCorrect, 0);
    ConnectTheDotsObject* first = game->connectTiles[0].get();
    EXPECT_TRUE(first->locked);
    // Point 1 of a connector is its far end. It must still be at b, although the finger went on
    // moving and came back over this dot.
    EXPECT_NEAR(first->connector->GetPosition(1).x, lockedEnd.x, 1e-4);
    EXPECT_NEAR(first->connector->GetPosition(1).y, lockedEnd.y, 1e-4);
    // The lift ended the second dot's drag, which the shared input record had followed.
    EXPECT_FALSE(game->connectTiles[1]->isDragging);
    // The drag changed hands from the first dot to the second, so the shared record has to be
    // cleared by the second one's end. If it still named the first, a later drag could be taken
    // for a second one.
    EXPECT_FALSE(InputManager::instance()->DragIsActive());
    EXPECT_FALSE(log.Contains(platform::LogLevel::Warning, "Drag Object"));
}

TEST(ConnectTheDotsTest, ALiftBeforeTheNextDotReturnsTheLineAndPlayResumesFromTheDot) {
    GameRig rig;
    const LayoutData setup = Single(Row(5));
    ConnectTheDots* game = Made(rig, Topic::MATH, &setup);
    ASSERT_TRUE(Ready(rig, game));
    ConnectTheDotsObject* first = game->connectTiles[0].get();
    const Vector3 a = At(game, 0);
    // The finger stops 1.5 units from the dot, up and to the right, and clear of the next dot two
    // units along the row.
    platform::ScriptedInput::DragWorld({a, Vector3(a.x + 0.9f, a.y + 1.2f, 0)}, 20);
    // Fifteen of the twenty steps, so the finger is still down when the line's end is read.
    for (int i = 0; i < 15; ++i) rig.engine.Step();
    EXPECT_GT(first->connector->GetPosition(1).y, a.y + 0.3f);  // the line follows the finger
    while (platform::ScriptedInput::Busy()) rig.engine.Step();
    RunFor(rig, 0.1f);
    EXPECT_FALSE(first->isDragging);
    // Both ends of the line are at the dot again, so it has no length and nothing of the failed
    // attempt remains to be seen.
    EXPECT_NEAR(first->connector->GetPosition(1).x, a.x, 1e-4);
    EXPECT_NEAR(first->connector->GetPosition(1).y, a.y, 1e-4);
    EXPECT_TRUE(game->checkForIdle);
    // Taken up again from the same dot.
    platform::ScriptedInput::DragWorld({a, At(game, 1)}, 20);
    while (platform::ScriptedInput::Busy()) rig.engine.Step();
    EXPECT_EQ(game->activeTileInd, 1);
}

TEST(ConnectTheDotsTest, LinesMeetAtTheDotsOwnCentresWhereverTheContentStands) {
    GameRig rig;
    const LayoutData setup = Single(Row(5));
    ConnectTheDots* game = Made(rig, Topic::MATH, &setup);
    const Vector3 content = game->gameContent->transform()->position();
    // With the content at the origin, local and world positions would be equal and the test would
    // pass even if the two were mixed up. This makes sure that they differ.
    ASSERT_TRUE(std::abs(content.x) > 0.5f || std::abs(content.y) > 0.5f)
        << "the content stands at the origin";
    ASSERT_TRUE(Ready(rig, game));
    const Vector3 a = At(game, 0), b = At(game, 1);
    platform::ScriptedInput::DragWorld({a, b, Vector3(b.x, b.y - 1.5f, 0)}, 30);
    while (platform::ScriptedInput::Busy()) rig.engine.Step();
    ConnectTheDotsObject* first = game->connectTiles[0].get();
    // Point 0 is the line's start, and point 1, checked below, its end. Both are compared with the
    // dots' world positions.
    EXPECT_NEAR(first->connector->GetPosition(0).x, a.x, 1e-4);
    EXPECT_NEAR(first->connector->GetPosition(0).y, a.y, 1e-4);
    EXPECT_NEAR(first->connector->GetPosition(1).x, b.x, 1e-4);
    EXPECT_NEAR(first->connector->GetPosition(1).y, b.y, 1e-4);
}

TEST(ConnectTheDotsTest, DataTheGameCannotPlayIsLoggedAndTheGameEnds) {
    // Twenty-seven dots are one more than the alphabet has letters. They are added by hand to
    // place them 0.3 apart, closer than Row would.
    ConnectTheDotsLayout tooMany = Row(0);
    for (int i = 0; i < 27; ++i) tooMany.layoutPositions.emplace_back(0.3f * i, 0.0f);
    struct Case {
        const char* what;
        Topic topic;
        LayoutData setup;
        const char* logged;
    };
    // Each `logged` text is a piece of the expected error, so the message around it can change
    // without breaking the test. In the second case two layouts share a single spoken name.
    const Case cases[] = {
        {"no layouts", Topic::MATH, {{}, {}}, "there are no layouts"},
        {"too few names", Topic::MATH, {{Row(5), Row(6)}, {"v_star"}}, "spoken names"},
        {"one dot", Topic::MISC, Single(Row(1)), "has fewer than two dots"},
        {"27 letters", Topic::READING, Single(tooMany), "more than the letters"},
    };
    for (const Case& c : cases) {
        // The capture has to be alive before Made, since the error is logged during set-up.
        platform::LogCapture log;
        GameRig rig;
        ConnectTheDots* game = Made(rig, c.topic, &c.setup);
        ASSERT_NE(game, nullptr);
        EXPECT_FALSE(game->playable()) << c.what;
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.logged)) << c.what;
        // An unplayable game must still be startable and send its end event, otherwise whatever
        // waits for the end would be stuck on it.
        game->GameStart();
        EXPECT_TRUE(rig.driver.RunUntil([&] { return rig.EndEvents() > 0; }, 5.0f)) << c.what;
    }
    // Twenty-seven dots are fine where they are numbered.
    GameRig rig;
    const LayoutData numbered = Single(tooMany);
    EXPECT_TRUE(Made(rig, Topic::MATH, &numbered)->playable());
}

TEST(ConnectTheDotsTest, AnIntroDotThatNeverStopsBouncingHoldsTheRevealOnlyForAWhile) {
    platform::LogCapture log;
    GameRig rig;
    const LayoutData setup = Single(Row(5));
    ConnectTheDots* game = Made(rig, Topic::MATH, &setup);
    // Without an intro dot there would be no bounce to remove, and front() below would have
    // nothing to return.
    ASSERT_FALSE(game->animatedIntroElems.empty());
    RunFor(rig, 1.5f);  // every bounce under way
    // Its bounce gone without a word, the first intro dot will never report its stop.
    platform::Tweens::Kill(game->animatedIntroElems.front()->transform());
    // Ready allows 15 seconds, so it succeeds only if the wait for the bounces has a limit of its
    // own. The warning shows that the limit was used, not a normal finish.
    EXPECT_TRUE(Ready(rig, game));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "did not all stop bouncing"));
}

// The pack's layouts are playable by a child: 5 to 11 dots on screen, their discs apart and far enough to
// tell apart, no straight line to the next dot passing over a dot still to come (that would count as a wrong
// answer for a child who did everything right), and every picture and spoken name in the pack.
TEST(ConnectTheDotsTest, ThePacksLayoutsCanBePlayedWithoutAStrayHit) {
    const std::string catalogue = std::string(GAME_PACK_DIR) + "/catalogue.json";
    // The pack is read from disk, so where it has not been built the test is skipped, not failed.
    if (!std::filesystem::exists(catalogue)) GTEST_SKIP() << "no pack at " << GAME_PACK_DIR;
    std::set<std::string> keys;
    const nlohmann::json pack = nlohmann::json::parse(std::ifstream(catalogue));
    for (const auto& entry : pack["entries"]) keys.insert(entry["key"].get<std::string>());

    GameRig rig;
    // No test data here: the game only supplies the dot's template and the place where its content
    // stands.
    ConnectTheDots* game = Made(rig, Topic::MISC);
    ASSERT_NE(game, nullptr);
    platform::GameObject* probe = platform::Templates::Instantiate(game->gameTilePrefab);
    ASSERT_NE(probe, nullptr);
    // The dot's touch box, with a finger's wobble around it.
    const Vector3 half = probe->GetComponent<platform::Collider2D>()->bounds().extents;
    // The larger half side is used in both directions, so the box is treated as a square and the
    // check leans to the strict side.
    const float reach = std::max(half.x, half.y) + 0.15f;
    // The drawn disc a letter is read on, with a few pixels between neighbours: a letter filling its
    // disc then stays off the next one.
    platform::Transform* disc = probe->transform()->Find("Disc");
    ASSERT_NE(disc, nullptr);
    // Stays at zero when the pack has no entry for the disc, and the check after the loop then
    // fails.
    float discWidth = 0.0f;
    for (const auto& entry : pack["entries"]) {
        if (entry["key"] != "connect_dot") continue;
        // The picture's width from its PNG header, in units at the pack's pixels per unit.
        std::ifstream png(std::string(GAME_PACK_DIR) + "/" + entry["file"].get<std::string>(),
                          std::ios::binary);
        // A PNG begins with an 8-byte signature, a 4-byte length and the 4 letters IHDR, so the
        // width is in bytes 16 to 19, highest byte first: 0, 0, 1, 0 gives 256. The zeroed buffer
        // makes an unreadable file come out as width 0, which the check below catches.
        unsigned char header[24] = {};
        png.read(reinterpret_cast<char*>(header), sizeof header);
        const float pixels =
            static_cast<float>(header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19]);
        // Pixels become units and are then scaled as the disc is in the dot: 256 pixels at 100 per
        // unit and a scale of 0.5 would give 1.28.
        discWidth = pixels / entry["pixelsPerUnit"].get<float>() * disc->lossyScale().x;
    }
    ASSERT_GT(discWidth, 0.5f) << "no disc picture in the pack";
    // A dot numbered 10 and up draws its disc wider, for two digits.
    auto discOf = [&](size_t i) {
        // Indices count from 0 and labels from 1, so index 9 is the dot numbered 10 and the first
        // to get the wider disc.
        return i + 1 >= 10 ? discWidth * ConnectTheDots::kTwoDigitDiscScale : discWidth;
    };
    const Vector3 content = game->gameContent->transform()->position();
    // The camera size is half the screen's height; the half width follows for a 16:9 screen.
    const float screenHalfHeight = GameRig::kGameCameraSize, screenHalfWidth = screenHalfHeight * 16 / 9;

    const auto& layouts = ConnectTheDotsLayouts();
    const auto& voices = ConnectTheDotsLayoutVoices();
    ASSERT_GE(layouts.size(), 6u);
    // One voice per layout is required before the loop, because voices[l] is read with the
    // layout's index.
    ASSERT_EQ(voices.size(), layouts.size());
    for (size_t l = 0; l < layouts.size(); ++l) {
        const ConnectTheDotsLayout& layout = layouts[l];
        SCOPED_TRACE(layout.name);
        for (const std::string& key : {layout.sprite, layout.vectorShape, layout.whiteShape, voices[l]})
            EXPECT_TRUE(keys.count(key)) << key;
        const auto& p = layout.layoutPositions;
        const size_t n = p.size();
        EXPECT_GE(n, 5u);
        EXPECT_LE(n, 11u);
        for (size_t i = 0; i < n; ++i) {
            // Layout positions are relative to the content, so its own position is added first.
            // One unit is kept free at the edge.
            EXPECT_LT(std::abs(content.x + p[i].x), screenHalfWidth - 1.0f) << "dot " << i;
            EXPECT_LT(std::abs(content.y + p[i].y), screenHalfHeight - 1.0f) << "dot " << i;
            // Starting at i + 1 visits each pair once. Two dots must be apart by twice the reach,
            // so their touch boxes do not meet, or by the mean of their disc widths plus 0.1,
            // whichever is more.
            for (size_t j = i + 1; j < n; ++j)
                EXPECT_GE(std::hypot(p[i].x - p[j].x, p[i].y - p[j].y),
                          std::max(2 * reach, (discOf(i) + discOf(j)) / 2 + 0.1f))
                    << i << " and " << j;
        }
        // Written as i + 1 < n because n is unsigned: n - 1 would wrap round to a huge number for
        // an empty layout.
        for (size_t i = 0; i + 1 < n; ++i) {
            // Begins at i + 2: the line is meant to touch dot i + 1, and dots before i have
            // already been joined.
            for (size_t j = i + 2; j < n; ++j) {
                // The line is sampled at 101 points including both ends, and each point is held
                // against the dot's enlarged touch box.
                for (int k = 0; k <= 100; ++k) {
                    const float t = k / 100.0f;
                    const float x = p[i].x + (p[i + 1].x - p[i].x) * t,
                                y = p[i].y + (p[i + 1].y - p[i].y) * t;
                    if (std::abs(x - p[j].x) < reach && std::abs(y - p[j].y) < reach) {
                        ADD_FAILURE() << "the line from dot " << i << " passes over dot " << j;
                        // Leaves only the sampling loop, so a blocked line is reported once for
                        // this dot and the remaining dots are still checked.
                        break;
                    }
                }
            }
        }
    }
}

}  // namespace

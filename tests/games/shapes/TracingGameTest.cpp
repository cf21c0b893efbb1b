// The tracing game: target, figure key, colour and skills by topic; every figure of every topic traced to
// its end by the solver, with one knack rise and one end; the stroke demonstration in order; the idle hint
// along the active stroke only and the tracer's return from it; the intro loop against the reveal; and a
// figure that is missing or cannot be traced, which ends the game cleanly.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "gamekit/DottedLine.h"
#include "gamekit/TutorialHand.h"
#include "games/shapes/TraceRig.h"
#include "games/shapes/TracingGame.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "support/GameRig.h"
#include "support/TracingSolver.h"

namespace {

using namespace tracetest;
using Knack = Constants::KNACK_CATEGORIES;
using Topic = Constants::GAME_CATEGORIES;
using testing_support::GameRig;

// The rig's game with what only the game itself holds (its dotted line, its hint hand).
TracingGame* Whole(const TraceRig& t) { return dynamic_cast<TracingGame*>(t.base); }

// The tracing game from its template, with the case's shapes-topic tags and control skill set before its
// first frame.
TracingGame* MakeGame(GameRig& rig, Topic topic, const std::vector<std::string>& tags = {},
                      Knack control = Knack::LETTER_FORM) {
    // The topic has to be in the queue before the game's first frame, because that frame picks the
    // target, colour and skills from it.
    rig.rig.queue->currentGameCategory = topic;
    platform::GameObject* go = platform::Templates::Instantiate("TRACE");
    auto* game = go ? go->GetComponent<TracingGame>() : nullptr;
    if (!game) return nullptr;
    // An empty list leaves the template's own tags in place.
    if (!tags.empty()) game->miscTracerTags = tags;
    game->controlTrackingType = control;
    // After this one frame the target is known but the figure has not arrived yet; callers that
    // need the figure step once more.
    rig.engine.Step();
    return game;
}

// ---- target by topic ----

TEST(TracingGameTest, TheTopicChoosesTheTargetItsFigureTheColourAndTheSkills) {
    // templateControl is the control skill set before the first frame, control the one expected
    // after it.
    struct Case {
        Topic topic;
        Knack templateControl;
        Knack control;
        Knack secondary;
    };
    // The shapes topic replaces whatever control skill it was given with SHAPES and has no second
    // skill. Maths and reading keep the given control skill and set only the second, as the last
    // row shows with COLORS.
    const Case cases[] = {
        {Topic::MATH, Knack::LETTER_FORM, Knack::LETTER_FORM, Knack::NUMBER_RECOG},
        {Topic::READING, Knack::LETTER_FORM, Knack::LETTER_FORM, Knack::LETTER_RECOG},
        {Topic::MISC, Knack::LETTER_FORM, Knack::SHAPES, Knack::NONE},
        {Topic::MISC, Knack::COLORS, Knack::SHAPES, Knack::NONE},
        {Topic::MATH, Knack::COLORS, Knack::COLORS, Knack::NUMBER_RECOG},
    };
    for (const Case& c : cases) {
        // The target is drawn at random, so two seeds check the rule for each topic on more than
        // one draw.
        for (unsigned seed : {3u, 11u}) {
            SCOPED_TRACE(::ToString(c.topic) + " seed " + std::to_string(seed));
            GameRig rig(seed);
            TracingGame* game = MakeGame(rig, c.topic, {}, c.templateControl);
            ASSERT_NE(game, nullptr);
            const std::string& target = game->targetString;
            switch (c.topic) {
                case Topic::MATH:
                    ASSERT_EQ(target.size(), 1u);
                    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(target[0])));
                    EXPECT_EQ(game->targetColor, game->colorQuenna);
                    break;
                case Topic::READING:
                    ASSERT_EQ(target.size(), 1u);
                    EXPECT_TRUE(target[0] >= 'a' && target[0] <= 'z');
                    EXPECT_EQ(game->targetColor, game->colorTobble);
                    break;
                default:
                    // No tags were passed in, so the target has to come from the template's list.
                    EXPECT_NE(std::find(game->miscTracerTags.begin(), game->miscTracerTags.end(), target),
                              game->miscTracerTags.end());
                    EXPECT_EQ(game->targetColor, game->colorFerrick);
                    break;
            }
            EXPECT_EQ(game->FigureKey(), "trace_" + target);
            EXPECT_EQ(game->controlTrackingType, c.control);
            EXPECT_EQ(game->secondaryTrackingType, c.secondary);
            // The figure arrives in the frame after the one that chose the target.
            rig.engine.Step();
            ASSERT_TRUE(game->targetObject) << "the figure " << game->FigureKey() << " arrives";
            EXPECT_EQ(game->targetObject->transform()->parent(), game->gameContent->transform());
        }
    }
}

// This is the state before GameStart: the figure waits as a shape to be revealed, and the tracer
// can be neither seen nor dragged.
TEST(TracingGameTest, TheFigureArrivesAsABlackSilhouetteBelowTheMiddleWithTheTracerHidden) {
    GameRig rig;
    TracingGame* game = MakeGame(rig, Topic::READING);
    ASSERT_NE(game, nullptr);
    rig.engine.Step();
    TraceableObject* figure = game->targetObject.get();
    ASSERT_NE(figure, nullptr);
    EXPECT_FLOAT_EQ(figure->transform()->localPosition().y, -TracingGame::kFigureDrop);
    EXPECT_FLOAT_EQ(figure->transform()->localScale().x, TracingGame::kSilhouetteScale);
    // The filled outline alone is shown and tinted black, which makes the silhouette.
    EXPECT_FALSE(figure->objectOutline->activeSelf());
    EXPECT_TRUE(figure->objectOutlineFilled->activeSelf());
    EXPECT_EQ(figure->objectOutlineFilled->GetComponent<platform::SpriteRenderer>()->color,
              platform::Color(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(game->tracer->transform()->localScale().x, 0.0f);
    EXPECT_FALSE(game->tracer->allowDrag);
    // The tracer's full size is kept aside while its scale is zero, so the later pop-in knows what
    // to grow to.
    EXPECT_FLOAT_EQ(game->tracerScaleTarget, 1.2f);
}

// ---- every figure, traced ----

TEST(TracingGameTest, TheSolverTracesEveryFigureOfEveryTopicToItsEnd) {
    for (const std::string& target : tracefigures::Targets()) {
        SCOPED_TRACE(target);
        GameRig rig;
        // A list of one tag takes the chance out of the draw, so the loop meets each figure in
        // turn, on a fresh rig.
        TracingGame* game = MakeGame(rig, Topic::MISC, {target});
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->FigureKey(), "trace_" + target);
        game->GameStart();
        std::string why;
        ASSERT_TRUE(testing_support::SolveTracing(*game, rig.driver, why)) << why;
        ASSERT_TRUE(rig.engine.RunUntil([&rig] { return rig.EndEvents() > 0; }, 5.0f));
        EXPECT_EQ(game->targetObject->StrokeCount(), tracefigures::StrokeCountOf(target));
        EXPECT_TRUE(game->targetObject->IsComplete());
        // The extra second leaves time for a second end event to show up if one were raised.
        rig.engine.Advance(1.0f);
        EXPECT_EQ(rig.EndEvents(), 1) << "the end is reached twice and raised once";
        // One rise, for the game's control skill; the shapes topic has no second one.
        ASSERT_EQ(rig.KnackEvents(), 1);
        EXPECT_EQ(rig.recorder->knackSteps[0], std::make_pair(Knack::SHAPES, 1.0f));
    }
}

TEST(TracingGameTest, ALetterRaisesTheFormingSkillAndHalfAsMuchTheLetterSkillOnce) {
    GameRig rig;
    TracingGame* game = MakeGame(rig, Topic::READING);
    ASSERT_NE(game, nullptr);
    game->GameStart();
    std::string why;
    ASSERT_TRUE(testing_support::SolveTracing(*game, rig.driver, why)) << why;
    rig.engine.Advance(1.5f);
    // The control skill rises first by a full step, then the topic's second skill by half of one.
    // Comparing the whole list also catches a repeated or reordered rise.
    const std::vector<std::pair<Knack, float>> expected = {{Knack::LETTER_FORM, 1.0f},
                                                           {Knack::LETTER_RECOG, 0.5f}};
    EXPECT_EQ(rig.recorder->knackSteps, expected);
    EXPECT_EQ(rig.EndEvents(), 1);
}

// ---- the demonstration ----

TEST(TracingGameTest, EveryStrokeIsShownInOrderBeforeTheTracerPopsIn) {
    // The strokes start 2 units apart in height, far more than the 0.01 used below to tell one
    // start from another.
    TraceRig t({Straight({-3, 2}, {3, 2}), Straight({-3, 0}, {3, 0}), Straight({-3, -2}, {3, -2})});
    ASSERT_TRUE(t.Ready());
    t.tracer->allowDrag = false;
    t.tracer->transform()->SetLocalScale({0, 0, 1});  // as the figure's arrival left it
    t.base->GameStart();
    DottedLine* line = Whole(t)->activeDottedLine.get();
    ASSERT_NE(line, nullptr);
    std::vector<Vector3> starts;
    // The condition runs as the engine advances and doubles as a recorder. It notes the dotted
    // line's first position when that moves, so a line that grows from a fixed start counts once
    // and three strokes leave three entries.
    const bool ready = t.rig.engine.RunUntil(
        [&] {
            platform::LineRenderer* renderer = line->lineRenderer.get();
            if (renderer && renderer->positionCount() > 0) {
                const Vector3 p = renderer->GetPosition(0);
                if (starts.empty() || Vector3::Distance(starts.back(), p) > 0.01f) starts.push_back(p);
            }
            // The tracer must stay at zero size for as long as dragging is off, or it would appear
            // during the demonstration.
            if (!t.tracer->allowDrag) {
                EXPECT_EQ(t.tracer->transform()->localScale().x, 0.0f);
            }
            return t.tracer->allowDrag;
        },
        20.0f);
    ASSERT_TRUE(ready);
    ASSERT_EQ(starts.size(), 3u);
    // Each recorded start is compared with the first point of the stroke of the same index, which
    // proves the order as well as the number.
    for (int s = 0; s < 3; ++s) {
        EXPECT_NEAR(starts[static_cast<size_t>(s)].x, t.Point(s, 0).x, 1e-3f) << s;
        EXPECT_NEAR(starts[static_cast<size_t>(s)].y, t.Point(s, 0).y, 1e-3f) << s;
    }
    EXPECT_EQ(line->lineRenderer->positionCount(), 0) << "the line is cleared when the tracer comes";
    // The tracer grows over time after dragging is allowed, so its full size is checked half a
    // second later.
    t.rig.engine.Advance(0.5f);
    EXPECT_NEAR(t.tracer->transform()->localScale().x, t.game->tracerScaleTarget, 1e-4f);
    EXPECT_TRUE(t.base->checkForIdle);
    EXPECT_NEAR(t.tracer->transform()->position().x, t.Point(0, 0).x, 1e-3f) << "on the first point";
}

// ---- the hint ----

TEST(TracingGameTest, TheIdleHintDragsTheHandAlongTheActiveStrokeOnlyAndGivesTheTracerBack) {
    // The first stroke is traced and released so that stroke 1 becomes active. A hint that always
    // began at stroke 0 would then be caught.
    TraceRig t(TwoStrokes(1.0f));
    ASSERT_TRUE(t.Ready());
    t.Hold();
    t.HitAlong();
    t.tracer->DragStop(false);
    t.Step(1.0f);  // the hop
    ASSERT_EQ(t.figure->activePathInd, 1);
    ASSERT_FALSE(t.figure->shapeCompleting);
    // The hint moves the tracer itself, so its place is saved here to check that it is given back.
    const Vector3 before = t.tracer->transform()->position();
    t.base->checkForIdle = true;
    // The wait runs just past the idle limit, by 0.05 seconds, so the hint has begun but is not
    // yet over.
    t.Step(t.base->timeForIdle + 0.05f);
    ASSERT_TRUE(t.game->showingTutorial);
    TutorialHand* hand = Whole(t)->tutorialHand.get();
    ASSERT_NE(hand, nullptr);
    EXPECT_FLOAT_EQ(hand->speedDivider, TracingGame::kHintHandSpeed);
    // With dragging and the collider both off, a finger cannot take the tracer while the hand is
    // moving it.
    EXPECT_FALSE(t.tracer->allowDrag);
    EXPECT_FALSE(t.tracer->GetComponent<platform::BoxCollider2D>()->enabled());

    // The second stroke is vertical, so this one x serves for the hand's whole way along it.
    const float strokeX = t.Point(1, 0).x;
    bool pressedOnStart = false;
    int followed = 0;
    const bool over = t.rig.engine.RunUntil(
        [&] {
            // The hand is checked only while it drags; on its way to the stroke it may be
            // anywhere.
            if (hand->dragging) {
                const Vector3 h = hand->transform()->position();
                EXPECT_NEAR(h.x, strokeX, 1e-3f) << "the hand stays on the second stroke";
                const Vector3 p = t.tracer->transform()->position();
                EXPECT_NEAR(p.x, h.x, 1e-3f);
                // The tracer takes the hand's x but keeps its own depth, otherwise it could slip
                // behind the paint.
                EXPECT_FLOAT_EQ(p.z, TraceableObject::kTracerDepth);
                // Once true this stays true: one dragging frame within 0.2 of the stroke's first
                // point is enough.
                pressedOnStart = pressedOnStart || Vector3::Distance(h, t.Point(1, 0)) < 0.2f;
                ++followed;
            }
            return !t.game->showingTutorial;
        },
        20.0f);
    ASSERT_TRUE(over);
    // The checks inside the condition would pass unseen if the hand never dragged, so a minimum
    // number of followed frames is required.
    EXPECT_GT(followed, 10);
    EXPECT_TRUE(pressedOnStart);
    EXPECT_EQ(t.figure->activeControlPointInd, 0) << "the hint paints and advances nothing";
    const Vector3 after = t.tracer->transform()->position();
    // The tracer goes back to where it stood before the hint, not to the end of the stroke where
    // the hand finished.
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    EXPECT_FLOAT_EQ(after.z, TraceableObject::kTracerDepth) << "back in front of the paint";
    EXPECT_TRUE(t.tracer->allowDrag);
    EXPECT_TRUE(t.tracer->GetComponent<platform::BoxCollider2D>()->enabled());
    // Idle checking is on again, so another pause can bring another hint.
    EXPECT_TRUE(t.base->checkForIdle);
    EXPECT_EQ(Whole(t)->activeDottedLine->lineRenderer->positionCount(), 0);
}

// ---- the intro loop ----

TEST(TracingGameTest, TheIntroLoopNeverSoundsWhenTheRevealComesFirstAndStopsWhenItCameBefore) {
    // The two runs differ in whether GameStart comes before or after the loop has had time to
    // begin.
    for (const bool waitFirst : {false, true}) {
        SCOPED_TRACE(waitFirst ? "loop first" : "reveal first");
        GameRig rig;
        int loops = 0;
        platform::Ref<platform::AudioSource> source;
        kit::services().playLoop = [&loops, &source](const std::string& key, float) {
            if (key != TracingGame::kIntroLoop) return platform::Ref<platform::AudioSource>();
            ++loops;
            source = platform::GameObject::Create("Loop")->AddComponent<platform::AudioSource>();
            return source;
        };
        TracingGame* game = MakeGame(rig, Topic::READING);
        ASSERT_NE(game, nullptr);
        // A wait of 1.5 seconds is long enough for the delayed loop to start; without it the
        // reveal comes first.
        if (waitFirst) rig.engine.Advance(1.5f);
        EXPECT_EQ(loops, waitFirst ? 1 : 0);
        game->GameStart();
        rig.engine.Advance(3.0f);
        EXPECT_TRUE(game->introCompleted);
        // Three seconds is longer than the loop's delay, so an unchanged count shows that the
        // reveal cancelled the pending loop instead of merely getting ahead of it.
        EXPECT_EQ(loops, waitFirst ? 1 : 0);
        EXPECT_FALSE(game->introLoop);
        EXPECT_FALSE(source) << "the reveal stops the loop and lets its source go";
    }
}

// ---- figures that cannot be traced ----

TEST(TracingGameTest, AMissingOrUntraceableFigureEndsTheGameWithAnError) {
    struct Case {
        const char* why;
        std::vector<StrokeData> strokes;  // empty: the figure key has no template
    };
    // The second case has one good stroke and one only 0.2 long, which yields just two points. A
    // single bad stroke is enough to refuse the whole figure.
    const Case cases[] = {
        {"missing", {}},
        {"a stroke of two points", {Straight({-3, 0}, {3, 0}), Straight({3, -1}, {3, -1.2f})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        GameRig rig;
        // The fixture's strokes are set before the game is made, because the figure is built from
        // them when it arrives.
        FixtureStrokes() = c.strokes;
        TracingGame* game = MakeGame(rig, Topic::MISC, {c.strokes.empty() ? "no_such_figure" : kFixtureTag});
        ASSERT_NE(game, nullptr);
        rig.engine.Advance(0.2f);
        // The failure is already known before GameStart, and no half-built figure is left behind.
        EXPECT_TRUE(game->FigureFailed());
        EXPECT_FALSE(game->targetObject);
        // The game is started as usual and has to reach its end by itself, without a figure to
        // trace.
        game->GameStart();
        ASSERT_TRUE(rig.engine.RunUntil([&rig] { return rig.EndEvents() > 0; }, 3.0f));
        // Nothing was traced, so no skill may rise even though the game ends.
        EXPECT_EQ(rig.KnackEvents(), 0);
        EXPECT_GE(rig.engine.log().CountAtLeast(platform::LogLevel::Error), 1);
        // Exceptions are counted apart from plain errors: the failure is reported, not thrown.
        EXPECT_EQ(rig.engine.log().CountAtLeast(platform::LogLevel::Exception), 0);
    }
}

TEST(TracingGameTest, LeavingBeforeTheFigureArrivesTouchesNoFigure) {
    GameRig rig;
    TracingGame* game = MakeGame(rig, Topic::MATH);
    ASSERT_NE(game, nullptr);
    // One frame has run, so the target is chosen while the figure is still on its way, which is
    // the moment this test needs.
    ASSERT_FALSE(game->targetObject);
    game->ClearEventListeners();
    game->ExitGameFromButton();
    // The half second gives the pending figure time to arrive after the game has been left;
    // handling it then must log no error.
    rig.engine.Advance(0.5f);
    EXPECT_EQ(rig.engine.log().CountAtLeast(platform::LogLevel::Error), 0);
}

}  // namespace

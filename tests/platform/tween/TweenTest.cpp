// Tween options and controls on the stepped clock: eases, from-tweens, time scale, loops, delays,
// kills and completes from callbacks, dead targets, group operations, handles and awaiting.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenShortcuts.h"

using namespace platform;

namespace {

using TweenTest = TweenFixture;

// Reads the local x, the value most of these tests move.
float X(const Transform* t) { return t->localPosition().x; }

TEST_F(TweenTest, TheDefaultEaseIsOutQuadAndCanBeChanged) {
    Transform* a = MakeObject();
    DOLocalMoveX(a, 1, 1);
    Tweens::SetDefaultEase(Ease::Linear);
    Transform* b = MakeObject();
    DOLocalMoveX(b, 1, 1);
    Transform* c = MakeObject();
    DOLocalMoveX(c, 1, 1).SetEase(Ease::InQuad);
    RunTo(0.5);
    EXPECT_NEAR(X(a), 0.75f, 1e-3f) << "made while OutQuad was the default";
    EXPECT_NEAR(X(b), 0.5f, 1e-3f);
    EXPECT_NEAR(X(c), 0.25f, 1e-3f);
}

// Making a tween doesn't advance it. Six frames of 1/60 s then give exactly 0.1 s, with no frame
// lost or counted twice.
TEST_F(TweenTest, FirstAdvanceComesOnTheNextFrame) {
    Transform* t = MakeObject();
    Tween tween = DOLocalMoveX(t, 1, 1).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.0f);
    Step(6);
    EXPECT_NEAR(tween.Elapsed(), 0.1f, 1e-5f);
    EXPECT_NEAR(X(t), 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(tween.Duration(), 1.0f);
}

// The builder gets an object whose x is 2. The first number is checked right after the build,
// before any frame has run.
struct FromCase {
    const char* what;
    std::function<Tween(Transform*)> build;
    float atCall;
    float halfway;
    float end;
};

// A from-tween swaps the ends: the object jumps to the given value and travels to where it stood,
// x = 2. Without an argument the given end becomes the start, so halfway is (5 + 2) / 2 = 3.5. A
// relative one starts at 2 - 0.75 = 1.25 and passes 1.625.
TEST_F(TweenTest, FromTweensRunToTheCurrentValue) {
    const std::vector<FromCase> cases = {
        {"from a value", [](Transform* t) { return DOLocalMoveX(t, 99, 1).From(0.0f); }, 0.0f, 1.0f, 2.0f},
        {"from the given end", [](Transform* t) { return DOLocalMoveX(t, 5, 1).From(); }, 5.0f, 3.5f, 2.0f},
        {"from an offset", [](Transform* t) { return DOLocalMoveX(t, 0, 1).From(-0.75f, true); }, 1.25f,
         1.625f, 2.0f},
        {"from a vector, one axis",
         [](Transform* t) {
             // An x tween takes only x from the vector. The 9 for y would show up in the check
             // that y is still 7.
             return DOLocalMoveX(t, 0, 1).From(Vector3{4, 9, 9});
         },
         4.0f, 3.0f, 2.0f},
    };
    for (const auto& c : cases) {
        Tweens::SetDefaultEase(Ease::Linear);
        Transform* t = MakeObject(c.what);
        t->SetLocalPosition({2, 7, 0});
        double start = Time::timeAsDouble();
        c.build(t);
        EXPECT_NEAR(X(t), c.atCall, 1e-5f) << c.what << ": placed at the call";
        RunTo(start + 0.5);
        EXPECT_NEAR(X(t), c.halfway, 1e-3f) << c.what;
        RunTo(start + 1.1);
        EXPECT_NEAR(X(t), c.end, 1e-5f) << c.what;
        EXPECT_FLOAT_EQ(t->localPosition().y, 7.0f) << c.what << ": other axes untouched";
    }
}

// The jump to 2.25 happens when the step is built, not when the sequence reaches it, so the object
// doesn't visibly snap after the interval. The step runs from 0.5 s to 1 s and ends at the old y
// of 3, which makes 0.75 s the midpoint, (2.25 + 3) / 2 = 2.625.
TEST_F(TweenTest, AFromStepInASequenceIsPlacedAtTheCall) {
    Tweens::SetDefaultEase(Ease::Linear);
    Transform* t = MakeObject();
    t->SetLocalPosition({0, 3, 0});
    Sequence s = Sequence::Create();
    s.AppendInterval(0.5f).Append(DOLocalMoveY(t, 0, 0.5f).From(2.25f));
    EXPECT_FLOAT_EQ(t->localPosition().y, 2.25f);
    RunTo(0.25);
    EXPECT_FLOAT_EQ(t->localPosition().y, 2.25f);
    RunTo(0.75);
    EXPECT_NEAR(t->localPosition().y, 2.625f, 1e-3f);
    RunTo(1.1);
    EXPECT_FLOAT_EQ(t->localPosition().y, 3.0f);
}

// Each case pairs the tween's own scale with the engine's and says whether the engine's is left
// out.
struct ScaleCase {
    const char* what;
    float tweenScale;
    float globalScale;
    bool ignoreGlobal;
    float expected;  // x after 0.5 s of frames, tween 0 -> 1 in 1 s, linear
};

// With both scales set, 0.5 s * 2 * 0.5 = 0.5. Ignoring the engine scale drops just that factor,
// so 0.5 s * 0.9 = 0.45 even when the engine scale is zero.
TEST_F(TweenTest, TimeScalesMultiply) {
    const std::vector<ScaleCase> cases = {
        {"own scale", 0.5f, 1.0f, false, 0.25f},
        {"engine scale", 1.0f, 0.5f, false, 0.25f},
        {"both", 2.0f, 0.5f, false, 0.5f},
        {"unscaled time", 1.0f, 0.5f, true, 0.5f},
        {"unscaled, own scale", 0.9f, 0.0f, true, 0.45f},
        {"engine stopped", 1.0f, 0.0f, false, 0.0f},
    };
    for (const auto& c : cases) {
        Time::SetTimeScale(c.globalScale);
        Transform* t = MakeObject(c.what);
        DOLocalMoveX(t, 1, 1).SetEase(Ease::Linear).SetTimeScale(c.tweenScale).SetUpdate(c.ignoreGlobal);
        // Counting frames instead of calling RunTo gives every case the same 0.5 s of frame time,
        // whatever the engine scale is.
        Step(30);
        EXPECT_NEAR(X(t), c.expected, 1e-4f) << c.what;
        // The tweens are unfinished here and would otherwise run on under the next case's scale.
        Tweens::KillAll();
    }
}

// The scale sits on the sequence, not on its step. The 0.9 s step then takes 0.9 / 0.9 = 1 s, so
// the sequence is still active at 0.95 s and x is 0.45 / 0.9 = 0.5 at half a second.
TEST_F(TweenTest, ASequenceTimeScaleStretchesEveryStep) {
    Transform* t = MakeObject();
    Sequence s = Sequence::Create();
    s.Append(DOLocalMoveX(t, 1, 0.9f).SetEase(Ease::Linear)).SetTimeScale(0.9f);
    RunTo(0.5);
    EXPECT_NEAR(X(t), 0.5f, 1e-3f);
    RunTo(0.95);
    EXPECT_TRUE(s.IsActive());
    RunTo(1.02);
    EXPECT_FALSE(s.IsActive());
}

// A yoyo pass back retraces the curve: at 1.25 s the position on it is 0.75, and OutQuad gives 1 -
// 0.25 * 0.25 = 0.9375. Easing the way back afresh would give 0.5625 instead. Incremental loops
// start each pass where the last one ended, so 2.5 passes give 2.5.
TEST_F(TweenTest, YoyoMirrorsTheEaseAndIncrementalAddsUp) {
    Transform* yoyo = MakeObject();
    DOLocalMoveX(yoyo, 1, 1).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    Transform* incremental = MakeObject();
    DOLocalMoveX(incremental, 1, 1).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    RunTo(1.25);
    EXPECT_NEAR(X(yoyo), 0.9375f, 1e-3f) << "a quarter back along the OutQuad curve";
    RunTo(2.5);
    EXPECT_NEAR(X(yoyo), 0.0f, 1e-5f);
    EXPECT_NEAR(X(incremental), 2.5f, 1e-3f);
    RunTo(3.2);
    EXPECT_NEAR(X(incremental), 3.0f, 1e-5f);
}

// The object is moved during the delay, so a start value read at the call would be 0, not 1. From
// 1 to 2 in 0.5 s, the tween is at 1.5 a quarter second after the delay. OnStart still sees x at
// exactly 1, so it runs before the first write.
TEST_F(TweenTest, DelayComesBeforeStartAndStartValues) {
    Transform* t = MakeObject();
    int starts = 0;
    float xAtStart = -1;
    Tween tween = DOLocalMoveX(t, 2, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
        ++starts;
        xAtStart = X(t);
    });
    RunTo(0.25);
    EXPECT_EQ(starts, 0);
    t->SetLocalPosition({1, 0, 0});  // the start value is read after the delay
    RunTo(0.75);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(xAtStart, 1.0f);
    EXPECT_NEAR(X(t), 1.5f, 1e-3f);
    EXPECT_NEAR(tween.Elapsed(), 0.25f, 1e-3f) << "delay excluded";
}

// Even with a duration of zero nothing completes inside the call, which leaves time to attach
// OnComplete. The five further frames show that it fires once.
TEST_F(TweenTest, AnInstantTweenCompletesOnTheNextFrame) {
    Transform* t = MakeObject();
    int completes = 0;
    DOLocalMove(t, {3, 0, 0}, 0).OnComplete([&] { ++completes; });
    EXPECT_EQ(completes, 0);
    Step();
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(X(t), 3.0f);
    Step(5);
    EXPECT_EQ(completes, 1);
}

// What a callback at 0.5 s of a 0 -> 1 -> 3 sequence (0.5 s each step) does.
struct CallbackActionCase {
    const char* what;
    std::function<void(Sequence&)> action;
    // 1 means the sequence stopped at the callback, 3 that it was carried to its end.
    float xAtEnd;
    int completes;
    // Completing also counts as a kill, since a finished sequence is killed by default. Only the
    // pause leaves it alive.
    int kills;
};

// The action runs while the sequence itself is being updated, so it must be able to end there
// without the next step still being played. Complete(false) reaches the end value but skips
// OnComplete, and Kill(true) completes first and then kills.
TEST_F(TweenTest, CallbacksMayKillOrCompleteTheirOwnSequence) {
    const std::vector<CallbackActionCase> cases = {
        {"kill", [](Sequence& s) { s.Kill(); }, 1.0f, 0, 1},
        {"kill by id", [](Sequence&) { Tweens::Kill("mine"); }, 1.0f, 0, 1},
        {"kill all", [](Sequence&) { Tweens::KillAll(); }, 1.0f, 0, 1},
        {"complete", [](Sequence& s) { s.Complete(); }, 3.0f, 1, 1},
        {"complete without callbacks", [](Sequence& s) { s.Complete(false); }, 3.0f, 0, 1},
        {"kill completing", [](Sequence& s) { s.Kill(true); }, 3.0f, 1, 1},
        {"pause", [](Sequence& s) { s.Pause(); }, 1.0f, 0, 0},
    };
    for (const auto& c : cases) {
        Tweens::SetDefaultEase(Ease::Linear);
        Transform* t = MakeObject(c.what);
        int completes = 0, kills = 0;
        Sequence s = Sequence::Create();
        s.Append(DOLocalMoveX(t, 1, 0.5f))
            .AppendCallback([&s, &c] { c.action(s); })
            .Append(DOLocalMoveX(t, 3, 0.5f))
            .SetId("mine")
            .OnComplete([&] { ++completes; })
            .OnKill([&] { ++kills; });
        // Twice the sequence's length of 1 s, so one that wrongly went on would have reached 3 by
        // now.
        RunTo(Time::timeAsDouble() + 2.0);
        EXPECT_NEAR(X(t), c.xAtEnd, 0.04f) << c.what;  // a kill leaves the object where it stands
        EXPECT_EQ(completes, c.completes) << c.what;
        EXPECT_EQ(kills, c.kills) << c.what;
        // The paused case is still alive and its callbacks refer to locals of this pass, so it has
        // to end before they go out of scope.
        s.Kill();
    }
}

// The passes end near 0.25, 0.5 and 0.75 s, since the first two completions restart the tween and
// the third doesn't. Auto-kill is off so that the handle can still report completion at 1 s.
TEST_F(TweenTest, CallbacksMayBuildTweensAndRestartThemselves) {
    Tweens::SetDefaultEase(Ease::Linear);
    Transform* t = MakeObject();
    Transform* other = MakeObject("Other");
    int passes = 0;
    Tween tween = DOLocalMoveX(t, 1, 0.25f).SetAutoKill(false);
    tween.OnComplete([&] {
        if (++passes < 3) tween.Restart();
        DOLocalMoveX(other, 1, 0.25f);  // built mid-update: first advance on the next frame
    });
    RunTo(0.5);
    EXPECT_EQ(passes, 2);
    RunTo(1.0);
    EXPECT_EQ(passes, 3);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FLOAT_EQ(X(other), 1.0f);
}

// The object dies halfway, and the next frame finds that out before it writes or calls OnUpdate.
// The unchanged update count shows this, while OnKill still runs once.
TEST_F(TweenTest, ATweenWhoseTargetDiesIsKilledBeforeTouchingIt) {
    Transform* t = MakeObject();
    int kills = 0, updates = 0;
    Tween tween = DOLocalMoveX(t, 1, 1).OnKill([&] { ++kills; }).OnUpdate([&] { ++updates; });
    RunTo(0.5);
    int updatesBefore = updates;
    DestroyImmediate(t->gameObject());
    Step();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// Neither kind of tween advances any more, so the check for a dead target can't depend on
// advancing. Otherwise such a tween would stay in the active count for good.
TEST_F(TweenTest, APausedOrKeptTweenDiesWithItsTargetToo) {
    for (bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "paused" : "complete, kept alive");
        Transform* t = MakeObject();
        int kills = 0;
        Tween tween = DOLocalMoveX(t, 1, 0.1f).SetAutoKill(false).OnKill([&] { ++kills; });
        if (paused) tween.Pause();
        RunTo(platform::Time::timeAsDouble() + 0.5);
        // The 0.5 s run is well beyond the 0.1 s duration, so this makes sure the tween survived
        // by being paused or kept, and that the destruction is what ends it.
        ASSERT_TRUE(tween.IsActive());
        EXPECT_EQ(tween.IsComplete(), !paused);
        DestroyImmediate(t->gameObject());
        Step();
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(kills, 1);
        Tweens::KillAll();
    }
}

// Losing one of two joined steps must not shorten or stop the rest: the other move still reaches
// 1, and the callback and OnComplete each run once at the end.
TEST_F(TweenTest, ASequenceGoesOnWhenOneStepsTargetDies) {
    Tweens::SetDefaultEase(Ease::Linear);
    Transform* doomed = MakeObject("Doomed");
    Transform* kept = MakeObject("Kept");
    int completes = 0, afterCallback = 0;
    Sequence s = Sequence::Create();
    s.Append(DOLocalMoveX(doomed, 1, 1))
        .Join(DOLocalMoveX(kept, 1, 1))
        .AppendCallback([&] { ++afterCallback; })
        .OnComplete([&] { ++completes; });
    RunTo(0.5);
    Destroy(doomed->gameObject());  // gone at the end of this frame
    RunTo(1.2);
    EXPECT_FLOAT_EQ(X(kept), 1.0f);
    EXPECT_EQ(afterCallback, 1);
    EXPECT_EQ(completes, 1);

    Transform* owner = MakeObject("Owner");
    Sequence owned = Sequence::Create();
    // The owner is only the sequence's target, and its one step moves another object that stays
    // alive. At 1.5 s that step is still under way, so the end can come only from the owner.
    owned.Append(DOLocalMoveX(kept, 2, 1)).SetTarget(owner);
    RunTo(1.5);
    DestroyImmediate(owner->gameObject());
    Step();
    EXPECT_FALSE(owned.IsActive()) << "a sequence dies with its own target";
}

// One argument matches a tween by id or by target, and each call returns how many it affected.
// IsTweening counts only playing tweens, so a paused one isn't found.
TEST_F(TweenTest, GroupOperationsFindIdsAndTargets) {
    Transform* a = MakeObject("A");
    Transform* b = MakeObject("B");
    Tween byText = DOLocalMoveX(a, 1, 1).SetId("tag");
    Tween byNumber = DOLocalMoveY(a, 1, 1).SetId(7);
    Tween byObject = DOLocalMoveZ(b, 1, 1).SetId(a);  // the id is an object, the target another
    Sequence holding = Sequence::Create();
    holding.Append(DOScale(b, 2, 1));
    Tween untouched = DOScale(a, 2, 1);

    EXPECT_EQ(Tweens::Pause(7), 1);
    EXPECT_FALSE(byNumber.IsPlaying());
    EXPECT_FALSE(Tweens::IsTweening(7));
    EXPECT_EQ(Tweens::Play(7), 1);
    EXPECT_TRUE(byNumber.IsPlaying());

    EXPECT_EQ(Tweens::Kill("tag"), 1);
    EXPECT_FALSE(byText.IsActive());
    EXPECT_TRUE(byNumber.IsActive());

    // A sequence is found through the target of a step inside it and counts as one, without its
    // step being counted again.
    EXPECT_EQ(Tweens::Pause(b), 2) << "the z move (target b) and the sequence holding b's scale";
    EXPECT_FALSE(holding.IsPlaying());
    // Completing also works on paused tweens and takes them straight to their end values.
    EXPECT_EQ(Tweens::Complete(b), 2);
    EXPECT_FLOAT_EQ(b->localPosition().z, 1.0f);
    EXPECT_FLOAT_EQ(b->localScale().x, 2.0f);
    EXPECT_FALSE(holding.IsActive());

    // a: its y and scale tweens by target, and the z move whose id is a.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(byObject.IsActive()) << "completed above";
    EXPECT_FALSE(untouched.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(Tweens::Kill("nothing"), 0);
}

// A handle must recognise that its own tween is gone, even if a newer one has taken its place. If
// it didn't, the old.Kill() call would stop the fresh tween, and the FAIL callback would be
// attached to it.
TEST_F(TweenTest, HandlesStaySafeAfterTheirTweenDies) {
    Transform* t = MakeObject();
    Tween old = DOLocalMoveX(t, 1, 0.1f);
    RunTo(0.2);
    EXPECT_FALSE(old.IsActive());
    Tween fresh = DOLocalMoveX(t, 5, 1);  // may reuse the freed slot
    old.Kill();
    old.Pause();
    old.Complete();
    old.SetLoops(3).SetEase(Ease::InBack).OnComplete([] { FAIL() << "dead handle"; });
    EXPECT_FALSE(old.IsActive());
    EXPECT_FLOAT_EQ(old.Elapsed(), 0.0f);
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_FALSE(fresh == old);
    // A handle made without a tween accepts calls too and tests as false.
    Tween empty;
    empty.Kill();
    EXPECT_FALSE(empty);
}

// An endless loop has no last pass, so Complete goes to the end of the current one. A pass lasts
// 0.5 + 0.5 = 1 s. At 1.25 s a yoyo is on its way back and ends at 0, while at 2.25 s it goes
// forward again and ends at 2. OnComplete runs once and the sequence dies.
TEST_F(TweenTest, CompletingAnEndlessLoopFinishesThePassUnderWay) {
    struct Case {
        LoopType type;
        double at;  // 1.25: in the second pass, which runs backwards for a yoyo
        float expected;
    };
    for (const Case& c : {Case{LoopType::Restart, 1.25, 2.0f}, Case{LoopType::Yoyo, 1.25, 0.0f},
                          Case{LoopType::Yoyo, 2.25, 2.0f}}) {
        Transform* t = MakeObject();
        int completes = 0;
        Sequence s = Sequence::Create();
        s.Append(DOLocalMoveX(t, 1, 0.5f)).Append(DOLocalMoveX(t, 2, 0.5f)).SetLoops(-1, c.type);
        s.OnComplete([&] { ++completes; });
        RunTo(Time::timeAsDouble() + c.at);
        s.Complete();
        EXPECT_FLOAT_EQ(X(t), c.expected);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(s.IsActive());
    }
}

// Time spent paused doesn't count: the tween plays from 0.5 s to 1 s and holds x at 0.5 until the
// restart at 1.5 s. Restart also resumes the paused tween, which then ends near 2.5 s.
TEST_F(TweenTest, PausedAndRestartedTweens) {
    Tweens::SetDefaultEase(Ease::Linear);
    Transform* t = MakeObject();
    Tween tween = DOLocalMoveX(t, 1, 1).SetAutoPlay(false).SetAutoKill(false);
    RunTo(0.5);
    EXPECT_FLOAT_EQ(X(t), 0.0f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    RunTo(1.0);
    EXPECT_NEAR(X(t), 0.5f, 1e-3f);
    tween.Pause();
    RunTo(1.5);
    EXPECT_NEAR(X(t), 0.5f, 1e-3f);
    tween.Restart();
    EXPECT_FLOAT_EQ(X(t), 0.0f) << "back to the start values at once";
    RunTo(2.75);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_TRUE(tween.IsActive()) << "auto-kill is off";
    EXPECT_FLOAT_EQ(X(t), 1.0f);
}

// A callback that throws costs the sequence nothing, and its next step still runs. A setter that
// throws ends its tween, as it would probably fail again on every frame.
TEST_F(TweenTest, AnEscapingExceptionIsLoggedAndPlayGoesOn) {
    Transform* t = MakeObject();
    Sequence s = Sequence::Create();
    s.AppendCallback([] { throw std::runtime_error("callback broke"); }).Append(DOLocalMoveX(t, 1, 0.2f));
    float value = 0;
    Tween faulty = Tween::To<float>([&] { return value; },
                                    [](float v) {
                                        // With the default OutQuad the value passes 0.5 after
                                        // about 0.15 s, so several calls succeed before the first
                                        // throw.
                                        if (v > 0.5f) throw std::runtime_error("setter broke");
                                    },
                                    1.0f, 0.5f);
    RunTo(0.5);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "callback broke"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "setter broke"));
    EXPECT_FLOAT_EQ(X(t), 1.0f);
    EXPECT_FALSE(faulty.IsActive()) << "a throwing setter kills its tween";
}

// The stage tells how far the routine got: 1 before the wait, 2 after it.
class Waiter : public Component {
public:
    Tween tween;
    int stage = 0;
    Routine WaitCo() {
        stage = 1;
        co_await tween.WaitForCompletion();
        stage = 2;
    }
};

TEST_F(TweenTest, ARoutineCanAwaitATween) {
    Transform* t = MakeObject();
    auto* waiter = t->gameObject()->AddComponent<Waiter>();
    waiter->tween = DOLocalMoveX(t, 1, 0.5f);
    RoutineHandle routine = waiter->StartRoutine(waiter->WaitCo());
    // No frame has been stepped yet, so StartRoutine itself runs the body up to its first wait.
    EXPECT_EQ(waiter->stage, 1);
    RunTo(0.45);
    EXPECT_EQ(waiter->stage, 1);
    RunTo(0.55);
    EXPECT_EQ(waiter->stage, 2);

    // Stopping the routine leaves the tween alone.
    waiter->tween = DOLocalMoveX(t, 0, 0.5f);
    // The routine reads the member when it reaches the wait, so the new tween has to be stored
    // before the routine starts.
    routine = waiter->StartRoutine(waiter->WaitCo());
    Step();
    waiter->StopRoutine(routine);
    RunTo(0.8);
    EXPECT_TRUE(waiter->tween.IsPlaying());
    // The second tween began near 0.55 s and is over by now. The stage is still 1 because the
    // stopped routine is not resumed by the completion.
    RunTo(1.2);
    EXPECT_FLOAT_EQ(X(t), 0.0f);
    EXPECT_EQ(waiter->stage, 1);
}

// These tweens have no object, only a callback that receives the value. Halfway from 10 to 20 is
// 15, and y from 0 to 4 is 2. The last call delivers the exact end value, not one a frame short of
// it.
TEST_F(TweenTest, ValueTweensHandTheirValueOver) {
    Tweens::SetDefaultEase(Ease::Linear);
    std::vector<float> seen;
    Vector2 last;
    Tween::Value(10.0f, 20.0f, 0.5f, [&](float v) { seen.push_back(v); });
    Tween::Value(Vector2{0, 0}, Vector2{2, 4}, 0.5f, [&](Vector2 v) { last = v; });
    RunTo(0.25);
    // Calling back() on an empty vector is undefined, so the test stops here if no value came.
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.back(), 15.0f, 1e-3f);
    EXPECT_NEAR(last.y, 2.0f, 1e-3f);
    RunTo(0.6);
    EXPECT_FLOAT_EQ(seen.back(), 20.0f);
    EXPECT_EQ(last, (Vector2{2, 4}));
}

// Writes x = -1 in every per-frame step and notes what it sees afterwards.
class Fighter : public Component {
public:
    // Holds x as LateUpdate finds it, after the other writes of the same frame.
    float seenLate = 0;
    Tween started;

protected:
    void Update() override {
        transform()->SetLocalPosition({-1, 0, 0});
        // Made once, on the first Update, after x was set to -1. The tween therefore runs from -1
        // to 1, although Update keeps resetting x.
        if (!started) started = DOLocalMoveX(transform(), 1, 1).SetEase(Ease::Linear);
    }
    void LateUpdate() override { seenLate = transform()->localPosition().x; }
};

// In the second frame Update writes -1, the tween then writes -1 + 2/60 and LateUpdate reads that.
// Tweens advancing before Update would leave -1, and advancing after LateUpdate would show their
// value too late.
TEST_F(TweenTest, TweensAdvanceAfterThePerFrameSteps) {
    auto* fighter = MakeObject()->gameObject()->AddComponent<Fighter>();
    Step();
    EXPECT_FLOAT_EQ(fighter->seenLate, -1.0f) << "made in Update: no advance in the same frame";
    Step();
    EXPECT_NEAR(fighter->seenLate, -1.0f + 2.0f / 60.0f, 1e-4f) << "the tween writes after Update";
}

// Neither tween can end by itself after a single frame: one lasts 5 s and the other loops forever.
// Both OnKill callbacks must run during the reset, while the counter they refer to still exists.
TEST_F(TweenTest, EngineShutdownKillsWhatIsLeft) {
    int kills = 0;
    DOLocalMoveX(MakeObject(), 1, 5).OnKill([&] { ++kills; });
    Sequence::Create().AppendInterval(5).SetLoops(-1).OnKill([&] { ++kills; });
    Step();
    engine.reset();
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    engine.emplace();
}

}  // namespace

// Sequence placement, late start values, loops and the callbacks they cross, sampled on the stepped
// clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenShortcuts.h"

using namespace platform;

namespace {

struct Sample {
    // Seconds since the sequence was made, not the engine's clock; the tests add the start time.
    double time;
    Vector3 position;
};

void ExpectAt(const Transform* t, const Sample& s, const std::string& what) {
    Vector3 p = t->localPosition();
    EXPECT_NEAR(p.x, s.position.x, 2e-3f) << what << " x at " << s.time;
    EXPECT_NEAR(p.y, s.position.y, 2e-3f) << what << " y at " << s.time;
    EXPECT_NEAR(p.z, s.position.z, 2e-3f) << what << " z at " << s.time;
}

class SequenceTest : public TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        // Comes after the base set-up so that it has the last word. Tweens that name no ease take
        // this one, and with a curved ease the halfway values in the tables would be wrong.
        Tweens::SetDefaultEase(Ease::Linear);  // positions in the tables are then easy to read
    }
};

struct PlacementCase {
    const char* what;
    std::function<void(Sequence&, Transform*)> build;
    std::vector<Sample> samples;
};

TEST_F(SequenceTest, StepsArePlacedOnTheTimeline) {
    const std::vector<PlacementCase> cases = {
        {"append runs steps one after the other",
         [](Sequence& s, Transform* t) {
             // The second step starts from where the first one ended, so halfway through it x is
             // 2, midway between 1 and 3.
             s.Append(DOLocalMoveX(t, 1, 0.5f)).Append(DOLocalMoveX(t, 3, 0.5f));
         },
         {{0.25, {0.5f, 0, 0}}, {0.5, {1, 0, 0}}, {0.75, {2, 0, 0}}, {1.0, {3, 0, 0}}, {1.5, {3, 0, 0}}}},
        {"join starts with the step before it",
         [](Sequence& s, Transform* t) { s.Append(DOLocalMoveX(t, 1, 1)).Join(DOLocalMoveY(t, 2, 0.5f)); },
         {{0.25, {0.25f, 1, 0}}, {0.5, {0.5f, 2, 0}}, {1.0, {1, 2, 0}}}},
        {"a join after a delayed join starts where that one starts",
         [](Sequence& s, Transform* t) {
             // The delay puts y's start at 0.25, and z joins there instead of at 0. At 0.4, x is
             // 0.4 / 0.5 = 0.8, y is 0.15 / 0.25 = 0.6 and z is 0.15 / 0.5 = 0.3.
             s.Append(DOLocalMoveX(t, 1, 0.5f))
                 .Join(DOLocalMoveY(t, 1, 0.25f).SetDelay(0.25f))
                 .Join(DOLocalMoveZ(t, 1, 0.5f));
         },
         {{0.25, {0.5f, 0, 0}}, {0.4, {0.8f, 0.6f, 0.3f}}, {0.5, {1, 1, 0.5f}}, {0.75, {1, 1, 1}}}},
        {"a join after an interval starts with the interval",
         [](Sequence& s, Transform* t) {
             s.Append(DOLocalMoveX(t, 1, 0.5f)).AppendInterval(0.5f).Join(DOLocalMoveY(t, 1, 0.5f));
         },
         {{0.5, {1, 0, 0}}, {0.75, {1, 0.5f, 0}}, {1.0, {1, 1, 0}}}},
        {"a join after a callback starts at the callback",
         [](Sequence& s, Transform* t) {
             // The callback takes no time, yet it counts as the step before the join: y starts at
             // 0.5, not at 0 with x.
             s.Append(DOLocalMoveX(t, 1, 0.5f)).AppendCallback([] {}).Join(DOLocalMoveY(t, 1, 0.5f));
         },
         {{0.5, {1, 0, 0}}, {0.75, {1, 0.5f, 0}}, {1.0, {1, 1, 0}}}},
        {"insert places a step at a time",
         [](Sequence& s, Transform* t) {
             s.Append(DOLocalMoveX(t, 1, 1)).Insert(0.25f, DOLocalMoveY(t, 1, 0.5f));
         },
         {{0.2, {0.2f, 0, 0}}, {0.5, {0.5f, 0.5f, 0}}, {0.75, {0.75f, 1, 0}}}},
        {"prepend shifts what is there",
         [](Sequence& s, Transform* t) {
             s.Append(DOLocalMoveX(t, 1, 0.5f)).Prepend(DOLocalMoveY(t, 1, 0.5f));
         },
         {{0.25, {0, 0.5f, 0}}, {0.75, {0.5f, 1, 0}}, {1.0, {1, 1, 0}}}},
        {"a prepended interval shifts what is there",
         [](Sequence& s, Transform* t) { s.Append(DOLocalMoveX(t, 1, 0.5f)).PrependInterval(0.5f); },
         {{0.25, {0, 0, 0}}, {0.75, {0.5f, 0, 0}}, {1.0, {1, 0, 0}}}},
        {"an appended step's own delay comes first",
         [](Sequence& s, Transform* t) { s.Append(DOLocalMoveX(t, 1, 0.5f).SetDelay(0.25f)); },
         {{0.25, {0, 0, 0}}, {0.5, {0.5f, 0, 0}}, {0.75, {1, 0, 0}}}},
        {"a looping step takes all its passes",
         [](Sequence& s, Transform* t) {
             // Two passes of 0.25 s fill the first half second, and y starts after both. At 0.4
             // the way back is 0.15 / 0.25 = 0.6 done, so x is 0.4.
             s.Append(DOLocalMoveX(t, 1, 0.25f).SetLoops(2, LoopType::Yoyo)).Append(DOLocalMoveY(t, 1, 0.5f));
         },
         {{0.25, {1, 0, 0}}, {0.4, {0.4f, 0, 0}}, {0.5, {0, 0, 0}}, {0.75, {0, 0.5f, 0}}}},
        {"a nested sequence plays in its place",
         [](Sequence& s, Transform* t) {
             Sequence inner = Sequence::Create();
             // The inner times count from the inner sequence's start. It is placed at 0.5, so y
             // begins to move at 0.75 and arrives at 1.25.
             inner.AppendInterval(0.25f).Append(DOLocalMoveY(t, 1, 0.5f));
             s.Append(DOLocalMoveX(t, 1, 0.5f)).Append(inner);
         },
         {{0.5, {1, 0, 0}}, {0.75, {1, 0, 0}}, {1.0, {1, 0.5f, 0}}, {1.25, {1, 1, 0}}}},
    };
    for (const auto& c : cases) {
        Transform* t = MakeObject(c.what);
        Sequence s = Sequence::Create();
        c.build(s, t);
        // Read while the sequence is still alive, since it is dead by the time the length is
        // needed.
        const float total = s.Duration();
        // The cases share one running clock, and RunTo takes a time on that clock, so each case
        // counts from its own start.
        double start = Time::timeAsDouble();
        for (const auto& sample : c.samples) {
            RunTo(start + sample.time);
            ExpectAt(t, sample, c.what);
        }
        RunTo(start + total + 0.05);
        EXPECT_FALSE(s.IsActive()) << c.what << ": a finished sequence dies";
    }
}

TEST_F(SequenceTest, AStepReadsItsStartValueWhenItStarts) {
    Transform* t = MakeObject();
    Sequence s = Sequence::Create();
    s.AppendInterval(0.5f).Append(DOLocalMoveX(t, 2, 0.5f));
    RunTo(0.25);
    t->SetLocalPosition({1, 0, 0});  // moved by someone else before the step starts
    RunTo(0.75);
    // Halfway from 1 to 2. Had the start value been read when the sequence was built, x would go
    // from 0 to 2 and be 1 here.
    EXPECT_NEAR(t->localPosition().x, 1.5f, 2e-3f);
    RunTo(1.1);
    EXPECT_NEAR(t->localPosition().x, 2.0f, 1e-5f);
}

TEST_F(SequenceTest, CallbacksFireOnceAtTheirTime) {
    Transform* t = MakeObject();
    std::vector<std::pair<std::string, double>> fired;
    auto note = [&fired](const char* what) {
        return [&fired, what] { fired.emplace_back(what, Time::timeAsDouble()); };
    };
    Sequence s = Sequence::Create();
    // The interval ends at 0.31 and the move runs from there to 0.61. The inserted callback sits
    // at 0.16, and the prepended one takes no time, so it shifts nothing.
    s.AppendInterval(0.31f)
        .AppendCallback(note("appended"))
        .Append(DOLocalMoveX(t, 1, 0.3f).OnStart(note("step start")).OnComplete(note("step done")))
        .InsertCallback(0.16f, note("inserted"))
        .PrependCallback(note("prepended"))
        .OnStart(note("start"))
        .OnComplete(note("complete"))
        .OnKill(note("kill"));
    RunTo(2.0);

    // Where times are equal the order counts as well: the sequence's start comes before the
    // callback at 0, and the step's end comes before the sequence's completion and then its kill.
    const std::vector<std::pair<std::string, double>> expected = {
        {"start", 0.0},       {"prepended", 0.0},  {"inserted", 0.16}, {"appended", 0.31},
        {"step start", 0.31}, {"step done", 0.61}, {"complete", 0.61}, {"kill", 0.61},
    };
    ASSERT_EQ(fired.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(fired[i].first, expected[i].first);
        // Fires in the first frame whose clock reaches its time.
        EXPECT_GE(fired[i].second, expected[i].second - 1e-6) << expected[i].first;
        // Later than one frame after its time would mean that the callback missed the frame it was
        // due on.
        EXPECT_LT(fired[i].second, expected[i].second + kDt + 1e-6) << expected[i].first;
    }
}

struct LoopCase {
    const char* what;
    LoopType type;
    int loops;
    std::vector<Sample> samples;
};

TEST_F(SequenceTest, LoopsRestartOrPlayBackwards) {
    // One pass: x 0 -> 1 in 0.5 s, then 1 -> 2 in 0.5 s.
    const std::vector<LoopCase> cases = {
        {"restart twice",
         LoopType::Restart,
         2,
         {{0.25, {0.5f, 0, 0}}, {1.25, {0.5f, 0, 0}}, {1.75, {1.5f, 0, 0}}, {2.5, {2, 0, 0}}}},
        {"yoyo twice",
         LoopType::Yoyo,
         2,
         {{0.75, {1.5f, 0, 0}}, {1.25, {1.5f, 0, 0}}, {1.75, {0.5f, 0, 0}}, {2.5, {0, 0, 0}}}},
        {"yoyo three times ends forwards",
         LoopType::Yoyo,
         3,
         {{1.75, {0.5f, 0, 0}}, {2.25, {0.5f, 0, 0}}, {3.5, {2, 0, 0}}}},
        {"restart for ever", LoopType::Restart, -1, {{5.25, {0.5f, 0, 0}}, {9.75, {1.5f, 0, 0}}}},
        {"yoyo for ever", LoopType::Yoyo, -1, {{5.25, {1.5f, 0, 0}}, {6.25, {0.5f, 0, 0}}}},
    };
    for (const auto& c : cases) {
        Transform* t = MakeObject(c.what);
        Sequence s = Sequence::Create();
        s.Append(DOLocalMoveX(t, 1, 0.5f)).Append(DOLocalMoveX(t, 2, 0.5f)).SetLoops(c.loops, c.type);
        double start = Time::timeAsDouble();
        for (const auto& sample : c.samples) {
            RunTo(start + sample.time);
            ExpectAt(t, sample, c.what);
        }
        // A negative count means looping without end, so such a sequence is still active here and
        // is killed before the next case.
        EXPECT_EQ(s.IsActive(), c.loops < 0) << c.what;
        s.Kill();
    }
}

struct CrossingCase {
    LoopType type;
    int loops;
    float at;  // where the callback sits in a 1 s sequence
    int expected;
};

TEST_F(SequenceTest, LoopingCallbacksFireOncePerCrossing) {
    // In a yoyo, a callback at a turning point fires once for the turn, not once for each pass
    // that touches it. With two passes, 1.0 is reached once, but 0.0 both at the start and at the
    // end. With three, 0.0 is met at 0 s and 2 s, and 1.0 at 1 s and 3 s.
    const std::vector<CrossingCase> cases = {
        {LoopType::Restart, 3, 0.0f, 3}, {LoopType::Restart, 3, 0.5f, 3}, {LoopType::Restart, 3, 1.0f, 3},
        {LoopType::Yoyo, 2, 0.5f, 2},    {LoopType::Yoyo, 2, 0.0f, 2},    {LoopType::Yoyo, 2, 1.0f, 1},
        {LoopType::Yoyo, 3, 0.0f, 2},    {LoopType::Yoyo, 3, 1.0f, 2},    {LoopType::Yoyo, 4, 0.5f, 4},
    };
    for (const auto& c : cases) {
        int count = 0;
        Sequence s = Sequence::Create();
        s.AppendInterval(1.0f).InsertCallback(c.at, [&count] { ++count; }).SetLoops(c.loops, c.type);
        // Each pass lasts one second, so this runs half a second past the last one and would catch
        // a callback that fires too often.
        RunTo(Time::timeAsDouble() + c.loops + 0.5);
        EXPECT_EQ(count, c.expected) << "loops " << c.loops
                                     << (c.type == LoopType::Yoyo ? " yoyo" : " restart") << ", callback at "
                                     << c.at;
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(SequenceTest, StepCallbacksFireOnEveryForwardPass) {
    struct Case {
        LoopType type;
        int loops;
        int expected;
    };
    // Three yoyo passes go forwards, backwards and forwards, so the step starts and completes
    // twice. Callbacks placed on the timeline differ: those fire on backward passes too.
    for (const Case& c :
         {Case{LoopType::Restart, 3, 3}, Case{LoopType::Yoyo, 2, 1}, Case{LoopType::Yoyo, 3, 2}}) {
        Transform* t = MakeObject();
        int starts = 0, completes = 0, stepCompletes = 0;
        Sequence s = Sequence::Create();
        s.Append(DOLocalMoveX(t, 1, 0.5f).OnStart([&] { ++starts; }).OnComplete([&] { ++completes; }))
            .AppendInterval(0.5f)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++stepCompletes; });
        RunTo(Time::timeAsDouble() + c.loops + 0.5);
        EXPECT_EQ(starts, c.expected);
        EXPECT_EQ(completes, c.expected);
        EXPECT_EQ(stepCompletes, c.loops) << "the sequence's own passes, backward ones included";
    }
}

TEST_F(SequenceTest, BuildingAfterTheStartIsRefused) {
    Transform* t = MakeObject();
    Sequence s = Sequence::Create();
    s.Append(DOLocalMoveX(t, 1, 0.5f));
    // This frame starts the sequence, and from then on its timeline is closed.
    Step();
    Tween late = DOLocalMoveY(t, 1, 0.5f);
    s.Append(late);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Append on a sequence that has started"));
    EXPECT_FLOAT_EQ(s.Duration(), 0.5f);
    EXPECT_TRUE(late.IsPlaying()) << "the refused tween plays on its own";

    Sequence other = Sequence::Create();
    // `s` has been running since the step above, so it can no longer become part of another
    // sequence.
    other.Append(s);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Append of a tween that has already started is ignored"));
    other.Append(other);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "into itself"));
    // Both refused calls leave the sequence empty, so its length is still 0.
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
}

}  // namespace

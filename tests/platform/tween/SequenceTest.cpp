// Sequence placement, late start values, loops and the callbacks they cross, sampled on the stepped
// clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Transform.h"
#include "platform/tween/TweenShortcuts.h"
#include "TweenFixture.h"

using namespace platform;

namespace {

struct Sample {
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
         [](Sequence& s, Transform* t) { s.Append(DOLocalMoveX(t, 1, 0.5f)).Append(DOLocalMoveX(t, 3, 0.5f)); },
         {{0.25, {0.5f, 0, 0}}, {0.5, {1, 0, 0}}, {0.75, {2, 0, 0}}, {1.0, {3, 0, 0}}, {1.5, {3, 0, 0}}}},
        {"join starts with the step before it",
         [](Sequence& s, Transform* t) { s.Append(DOLocalMoveX(t, 1, 1)).Join(DOLocalMoveY(t, 2, 0.5f)); },
         {{0.25, {0.25f, 1, 0}}, {0.5, {0.5f, 2, 0}}, {1.0, {1, 2, 0}}}},
        {"a join after a delayed join starts where that one starts",
         [](Sequence& s, Transform* t) {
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
             s.Append(DOLocalMoveX(t, 1, 0.5f)).AppendCallback([] {}).Join(DOLocalMoveY(t, 1, 0.5f));
         },
         {{0.5, {1, 0, 0}}, {0.75, {1, 0.5f, 0}}, {1.0, {1, 1, 0}}}},
        {"insert places a step at a time",
         [](Sequence& s, Transform* t) { s.Append(DOLocalMoveX(t, 1, 1)).Insert(0.25f, DOLocalMoveY(t, 1, 0.5f)); },
         {{0.2, {0.2f, 0, 0}}, {0.5, {0.5f, 0.5f, 0}}, {0.75, {0.75f, 1, 0}}}},
        {"prepend shifts what is there",
         [](Sequence& s, Transform* t) { s.Append(DOLocalMoveX(t, 1, 0.5f)).Prepend(DOLocalMoveY(t, 1, 0.5f)); },
         {{0.25, {0, 0.5f, 0}}, {0.75, {0.5f, 1, 0}}, {1.0, {1, 1, 0}}}},
        {"a prepended interval shifts what is there",
         [](Sequence& s, Transform* t) { s.Append(DOLocalMoveX(t, 1, 0.5f)).PrependInterval(0.5f); },
         {{0.25, {0, 0, 0}}, {0.75, {0.5f, 0, 0}}, {1.0, {1, 0, 0}}}},
        {"an appended step's own delay comes first",
         [](Sequence& s, Transform* t) { s.Append(DOLocalMoveX(t, 1, 0.5f).SetDelay(0.25f)); },
         {{0.25, {0, 0, 0}}, {0.5, {0.5f, 0, 0}}, {0.75, {1, 0, 0}}}},
        {"a nested sequence plays in its place",
         [](Sequence& s, Transform* t) {
             Sequence inner = Sequence::Create();
             inner.AppendInterval(0.25f).Append(DOLocalMoveY(t, 1, 0.5f));
             s.Append(DOLocalMoveX(t, 1, 0.5f)).Append(inner);
         },
         {{0.5, {1, 0, 0}}, {0.75, {1, 0, 0}}, {1.0, {1, 0.5f, 0}}, {1.25, {1, 1, 0}}}},
    };
    for (const auto& c : cases) {
        Transform* t = MakeObject(c.what);
        Sequence s = Sequence::Create();
        c.build(s, t);
        const float total = s.Duration();
        double start = Time::timeAsDouble();
        for (const auto& sample : c.samples) {
            RunTo(start + sample.time);
            ExpectAt(t, sample, c.what);
        }
        RunTo(start + total + 0.05);
        EXPECT_FALSE(s.IsActive()) << c.what << ": a finished sequence dies";
    }
}

}  // namespace

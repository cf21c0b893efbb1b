// The ready-made tweens: axis moves side by side, world moves under a parent, scales, turns by mode,
// jumps, punches, shakes, paths and colour / alpha of anything that has them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenShortcuts.h"

using namespace platform;

namespace {

// Runs the ready-made tweens with a linear default ease, so an expected value is the plain
// fraction of the time gone by. The base setup sets OutQuad, so Linear has to be chosen after it.
// The inherited TearDown puts OutQuad back.
class TweenShortcutsTest : public TweenFixture {
protected:
    void SetUp() override {
        TweenFixture::SetUp();
        Tweens::SetDefaultEase(Ease::Linear);
    }
};

// Checks each component on its own, so the tolerance bounds every axis and not the distance
// between the points.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// After 0.25 s, x has done a quarter of 4 and y half of 2, so both stand at 1. The untouched z of
// 5 shows that neither tween writes the whole vector back from its own start.
TEST_F(TweenShortcutsTest, AxisMovesRunSideBySide) {
    Transform* t = MakeObject();
    t->SetLocalPosition({0, 0, 5});
    DOLocalMoveX(t, 4, 1);
    DOLocalMoveY(t, 2, 0.5f);
    RunTo(0.25);
    ExpectNear(t->localPosition(), {1, 1, 5}, 2e-3f, "a quarter in");
    RunTo(1.05);
    ExpectNear(t->localPosition(), {4, 2, 5}, 1e-5f, "done");
}

// World targets become local ones by undoing the parent's offset and scale: (12 - 10) / 2 = 1 and
// 4 / 2 = 2 for the child. For the x-only move, (14 - 10) / 2 = 2 while the local y stays 3. The
// offset move has no parent and simply adds: 1 + 2 = 3, 1 - 1 = 0.
TEST_F(TweenShortcutsTest, WorldMovesGoThroughTheParent) {
    Transform* parent = MakeObject("Parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalScale({2, 2, 1});
    Transform* child = GameObject::Create("Child", parent)->transform();
    DOMove(child, {12, 4, 0}, 0.5f);
    Transform* other = GameObject::Create("Other", parent)->transform();
    other->SetLocalPosition({0, 3, 0});
    DOMoveX(other, 14, 0.5f);
    Transform* by = MakeObject("By");
    by->SetLocalPosition({1, 1, 0});
    DOLocalMoveBy(by, {2, -1, 0}, 0.5f);
    RunTo(0.6);
    ExpectNear(child->localPosition(), {1, 2, 0}, 1e-4f, "world (12, 4) under the parent");
    ExpectNear(other->localPosition(), {2, 3, 0}, 1e-4f, "world x only");
    ExpectNear(by->localPosition(), {3, 0, 0}, 1e-5f, "by an offset");
}

TEST_F(TweenShortcutsTest, ScalesTouchOnlyTheirAxes) {
    Transform* uniform = MakeObject();
    Transform* onlyX = MakeObject();
    Transform* onlyY = MakeObject();
    // An x scale other than 1 would reveal a y tween that wrote the same value to all axes.
    onlyY->SetLocalScale({3, 1, 1});
    DOScale(uniform, 2, 0.5f);
    DOScaleX(onlyX, 0, 0.5f);
    DOScaleY(onlyY, 0.5f, 0.5f);
    RunTo(0.25);
    ExpectNear(uniform->localScale(), {1.5f, 1.5f, 1.5f}, 2e-3f, "uniform halfway");
    RunTo(0.6);
    ExpectNear(uniform->localScale(), {2, 2, 2}, 1e-5f, "uniform");
    ExpectNear(onlyX->localScale(), {0, 1, 1}, 1e-5f, "x");
    ExpectNear(onlyY->localScale(), {3, 0.5f, 1}, 1e-5f, "y");
}

// Angles are degrees about z. The halfway angle tells which way and how far the object turned,
// which the final angle alone can't show for a full turn.
struct TurnCase {
    const char* what;
    float startZ;
    float endZ;
    RotateMode mode;
    float halfwayZ;
    float finalZ;
};

// Fast takes 350 to 10 through +20 degrees, so halfway is 360, the same as 0. FastBeyond360 keeps
// the full 360 and passes 180. LocalAxisAdd treats the end as an amount to add: 10 + 180 = 190
// halfway, then 370, which is 10 again.
TEST_F(TweenShortcutsTest, TurnsFollowTheirMode) {
    const std::vector<TurnCase> cases = {
        {"shortest way across zero", 350, 10, RotateMode::Fast, 0, 10},
        {"540 is 180: a half turn", 540, 0, RotateMode::Fast, 270, 0},
        {"a full turn", 0, 360, RotateMode::FastBeyond360, 180, 0},
        {"a full turn the other way", 0, -360, RotateMode::FastBeyond360, 180, 0},
        {"adding a full turn", 10, 360, RotateMode::LocalAxisAdd, 190, 10},
    };
    for (const auto& c : cases) {
        Transform* t = MakeObject(c.what);
        t->SetLocalEulerAngles({0, 0, c.startZ});
        // The clock runs on from case to case, so each one measures from its own start.
        double start = Time::timeAsDouble();
        DOLocalRotate(t, {0, 0, c.endZ}, 1, c.mode);
        RunTo(start + 0.5);
        // Comparing through DeltaAngle makes 359.99 and 0 close neighbours, where a plain
        // subtraction would see almost a full turn.
        EXPECT_NEAR(Mathf::DeltaAngle(t->localEulerAngles().z, c.halfwayZ), 0.0f, 0.05f) << c.what;
        RunTo(start + 1.05);
        EXPECT_NEAR(Mathf::DeltaAngle(t->localEulerAngles().z, c.finalZ), 0.0f, 0.01f) << c.what;
    }
}

// The numbers after the end point are the height, the count of hops and the duration. Each hop is
// a parabola, 4 * height * p * (1 - p): a quarter into a single hop that is 4 * 2 * 0.25 * 0.75 =
// 1.5. With two hops the same moment is the middle of the first one, so y is the full 2, and at
// 0.5 s it is back on the line.
TEST_F(TweenShortcutsTest, JumpsHopAboveTheLine) {
    Transform* one = MakeObject();
    Transform* two = MakeObject();
    DOLocalJump(one, {4, 0, 0}, 2, 1, 1);
    DOLocalJump(two, {4, 0, 0}, 2, 2, 1);
    RunTo(0.25);
    ExpectNear(one->localPosition(), {1, 1.5f, 0}, 2e-3f, "one hop, a quarter in");
    ExpectNear(two->localPosition(), {1, 2, 0}, 2e-3f, "two hops: top of the first");
    RunTo(0.5);
    ExpectNear(one->localPosition(), {2, 2, 0}, 2e-3f, "one hop: the top");
    ExpectNear(two->localPosition(), {2, 0, 0}, 2e-3f, "two hops: between them");
    RunTo(1.05);
    ExpectNear(one->localPosition(), {4, 0, 0}, 1e-5f, "landed");
}

TEST_F(TweenShortcutsTest, PunchesSwingBackToTheStart) {
    // Four swings in 1 s: out by 1, back past the start by a third (elasticity 0.5, decaying), out by
    // a third, home.
    Transform* t = MakeObject();
    t->SetLocalPosition({5, 0, 0});
    DOPunchPosition(t, {1, 0, 0}, 1, 4, 0.5f);
    // The times must rise, because RunTo only ever moves the clock forward.
    const std::vector<std::pair<double, float>> samples = {
        {0.25, 6.0f}, {0.5, 5.0f - 1.0f / 3.0f}, {0.75, 5.0f + 1.0f / 3.0f}, {1.05, 5.0f}};
    for (auto [time, x] : samples) {
        RunTo(time);
        EXPECT_NEAR(t->localPosition().x, x, 2e-3f) << "at " << time;
    }

    Transform* star = MakeObject("Star");
    float largest = 0;
    DOPunchScale(star, {1, 1, 1}, 0.2f, 5, 0.2f).OnUpdate([&] {
        largest = std::max(largest, star->localScale().x);
    });
    RunTo(1.5);
    // The peak would be 1 + 1 = 2, but frames of 1/60 s can step over the exact moment, so
    // slightly less is accepted.
    EXPECT_GT(largest, 1.9f);
    ExpectNear(star->localScale(), {1, 1, 1}, 1e-5f, "home after the punch");
}

TEST_F(TweenShortcutsTest, ShakesStayWithinTheirStrengthAndRepeatWithTheSeed) {
    // Seeds, shakes a new object and returns its position after each update. The seed is set on
    // every call, so two calls with the same seed draw the same random numbers.
    auto shakePath = [this](unsigned seed) {
        Random::InitState(seed);
        Transform* t = MakeObject();
        t->SetLocalPosition({1, 1, 3});
        std::vector<Vector3> path;
        // The callback holds a reference to the local path, so the tween must end before the
        // lambda returns. The run of 0.6 s outlasts the 0.5 s shake.
        DOShakePosition(t, 0.5f, 0.4f, 10).OnUpdate([&path, t] { path.push_back(t->localPosition()); });
        RunTo(Time::timeAsDouble() + 0.6);
        ExpectNear(t->localPosition(), {1, 1, 3}, 1e-5f, "back at the start");
        return path;
    };
    std::vector<Vector3> first = shakePath(5);
    float farthest = 0;
    for (Vector3 p : first) {
        Vector3 d = p - Vector3{1, 1, 3};
        farthest = std::max(farthest, d.Magnitude());
        // The position shake stays in the x-y plane, so z must not drift.
        EXPECT_FLOAT_EQ(p.z, 3.0f);
    }
    // The lower bound rules out a shake that never moves, which would pass the upper bound and the
    // return to the start.
    EXPECT_GT(farthest, 0.1f);
    EXPECT_LE(farthest, 0.4f + 1e-4f);
    EXPECT_EQ(shakePath(5), first);

    Transform* r = MakeObject();
    float widest = 0;
    DOShakeRotation(r, 0.5f, 20).OnUpdate([&] {
        // DeltaAngle folds the angle to a signed one, so 350 counts as 10 degrees of swing and not
        // 350.
        widest = std::max(widest, std::fabs(Mathf::DeltaAngle(0, r->localEulerAngles().z)));
    });
    RunTo(Time::timeAsDouble() + 0.6);
    EXPECT_GT(widest, 2.0f);
    EXPECT_LE(widest, 20.0f + 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(0, r->localEulerAngles().z), 0.0f, 1e-3f);
}

// The path starts where the object stands, so the two waypoints give legs of 2 + 2 = 4 units in 1
// s. A quarter of the time is therefore 1 unit along the first leg, and half is the corner. The
// looping path starts again from the origin, so 1.25 s matches 0.25 s.
TEST_F(TweenShortcutsTest, PathsRunAtAnEvenSpeed) {
    const std::vector<Vector3> corner = {{2, 0, 0}, {2, 2, 0}};
    Transform* linear = MakeObject();
    DOLocalPath(linear, corner, 1);
    Transform* curved = MakeObject();
    DOLocalPath(curved, corner, 1, PathType::CatmullRom);
    Transform* looping = MakeObject();
    DOLocalPath(looping, corner, 1).SetLoops(2);
    RunTo(0.25);
    ExpectNear(linear->localPosition(), {1, 0, 0}, 2e-3f, "a quarter of the way");
    RunTo(0.5);
    ExpectNear(linear->localPosition(), {2, 0, 0}, 2e-3f, "at the corner halfway");
    ExpectNear(curved->localPosition(), {2, 0, 0}, 0.05f, "the curve passes through the waypoint");
    RunTo(0.75);
    ExpectNear(linear->localPosition(), {2, 1, 0}, 2e-3f, "up the second leg");
    RunTo(1.25);
    ExpectNear(looping->localPosition(), {1, 0, 0}, 2e-3f, "second lap");
    ExpectNear(curved->localPosition(), {2, 2, 0}, 1e-4f, "curve ends on the last waypoint");
}

// Changing the duration keeps the fraction done, not the seconds: 0.5 s of 2 s stays a quarter.
// Keeping the seconds would jump to half of the path, x = 2. The 3 units left at 4 units per
// second take 0.75 s, so the tween ends near 1.25 s, between the two activity checks.
TEST_F(TweenShortcutsTest, APathKeepsItsPlaceWhenItsDurationChanges) {
    Transform* t = MakeObject();
    Tween path = DOLocalPath(t, {{4, 0, 0}}, 2);
    RunTo(0.5);
    ExpectNear(t->localPosition(), {1, 0, 0}, 2e-3f, "a quarter at the old speed");
    path.SetDuration(1);
    Step();
    EXPECT_NEAR(t->localPosition().x, 1.0f + 4.0f / 60.0f, 2e-3f) << "twice the speed from where it stood";
    RunTo(1.2);
    EXPECT_TRUE(path.IsActive());
    RunTo(1.3);
    EXPECT_FALSE(path.IsActive());
    ExpectNear(t->localPosition(), {4, 0, 0}, 1e-5f, "the end");
}

// A plain struct with a color() and SetColor() pair, which is enough for the colour and fade
// tweens here. It is no engine object, so it has to outlive its tweens.
struct Tinted {
    Color tint = Color::White();
    Color color() const { return tint; }
    void SetColor(Color c) { tint = c; }
};

// Offers only alpha() and SetAlpha(), so fading it can't go through a colour.
struct Group {
    float a = 1;
    float alpha() const { return a; }
    void SetAlpha(float v) { a = v; }
};

// The same colour pair on a component, whose destruction the tween can notice.
class TintedComponent : public Component {
public:
    Color tint = Color::White();
    Color color() const { return tint; }
    void SetColor(Color c) { tint = c; }
};

// Halfway values follow from white: green goes 1 to 0 and is 0.75 after a quarter, while alpha
// goes 1 to 0.5 and is 0.875. The group goes 1 to 0.25, so half of its 0.5 s gives 0.625.
TEST_F(TweenShortcutsTest, ColourAndAlphaOfAnythingThatHasThem) {
    Tinted sprite;
    Tinted faded;
    faded.tint = Color{0.2f, 0.4f, 0.6f, 1};
    Group group;
    DOColor(&sprite, Color{1, 0, 0, 0.5f}, 1);
    DOFade(&faded, 0, 0.5f);
    DOFade(&group, 0.25f, 0.5f);
    RunTo(0.25);
    EXPECT_NEAR(sprite.tint.g, 0.75f, 2e-3f);
    EXPECT_NEAR(sprite.tint.a, 0.875f, 2e-3f);
    EXPECT_NEAR(faded.tint.a, 0.5f, 2e-3f);
    EXPECT_NEAR(group.a, 0.625f, 2e-3f);
    RunTo(1.05);
    EXPECT_EQ(sprite.tint, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(faded.tint, (Color{0.2f, 0.4f, 0.6f, 0})) << "a fade leaves the colour alone";
    EXPECT_FLOAT_EQ(group.a, 0.25f);

    auto* tinted = MakeObject()->gameObject()->AddComponent<TintedComponent>();
    Tween fade = DOFade(tinted, 0, 1);
    // The fade lasts 1 s and began near 1.05 s, so it is still under way here and can only end
    // through the destruction.
    RunTo(1.3);
    DestroyImmediate(tinted);
    Step();
    EXPECT_FALSE(fade.IsActive()) << "a component's colour tween dies with the component";
}

TEST_F(TweenShortcutsTest, NoObjectGivesAWarningAndAnEmptyHandle) {
    Tween t = DOLocalMoveX(nullptr, 1, 1);
    // A typed null pointer is needed, since the accessors to use depend on the type of the target.
    Tinted* none = nullptr;
    Tween c = DOColor(none, Color::Red(), 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(c.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "DOLocalMoveX without an object"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "DOColor without an object"));
}

}  // namespace

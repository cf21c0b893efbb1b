// The motion helpers sampled on the stepped clock: pops, bounces, shakes, moves, spins and fades,
// their callbacks, and targets that are missing.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/AnimationUtil.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

namespace {

using platform::Vector3;

// Starts one or more motion helpers on freshly made objects, steps the engine frame by frame and
// compares scale, position, angle or alpha with the value expected at that moment. The helpers
// return at once and do their work as the engine steps, so what is checked straight after a call
// is what the call itself sets. Times add up within a test: changing one Advance shifts every
// later sample, also for other helpers running side by side. Each test gets its own fixture and so
// its own engine.
class AnimationUtilTest : public ::testing::Test {
protected:
    // Frames of 0.01 s, so every step boundary of the helpers falls on a frame.
    static constexpr float kDt = 0.01f;
    void Advance(float seconds) {
        // Rounded rather than cut off, because a quotient such as 0.29 / 0.01 can come out just
        // under 29 in float and would lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    platform::GameObject* Make(Vector3 scale = {1, 1, 1}, Vector3 position = {}) {
        auto* go = platform::GameObject::Create("Target");
        go->transform()->SetLocalScale(scale);
        go->transform()->SetLocalPosition(position);
        return go;
    }
    Vector3 Scale(platform::GameObject* go) const { return go->transform()->localScale(); }
    float X(platform::GameObject* go) const { return go->transform()->localPosition().x; }

    testing_support::TestEngine engine;
};

// The turn about the view axis in (-180, 180].
float ZAngle(platform::GameObject* go) {
    // fmod keeps the sign, so one correction by 360 is enough: 270 becomes -90, and 359.97 becomes
    // -0.03, which lets a full turn compare as near 0.
    float z = std::fmod(go->transform()->eulerAngles().z, 360.0f);
    if (z > 180.0f) z -= 360.0f;
    if (z <= -180.0f) z += 360.0f;
    return z;
}

void ExpectUniform(Vector3 s, float v, const char* when) {
    EXPECT_NEAR(s.x, v, 1e-3) << when;
    EXPECT_NEAR(s.y, v, 1e-3) << when;
    EXPECT_NEAR(s.z, v, 1e-3) << when;
}

TEST_F(AnimationUtilTest, PopInRisesOvershootsAndSettlesWithItsCallbacksOnce) {
    auto* go = Make({3, 3, 3});
    go->SetActive(false);
    int started = 0, completed = 0;
    // The 0.4 s includes two tails of 0.1 s. After the 0.5 s wait the scale rises from 0 to 2.0 *
    // 1.1 = 2.2 by 0.7 s, drops to 2.0 * 0.9 = 1.8 by 0.8 s and settles at 2.0 by 0.9 s. The
    // object's earlier scale of 3 plays no part.
    AnimationUtil::PopIn(
        go, 0.4f, 1.1f, 0.9f, 0.5f, 2.0f, [&] { ++started; }, [&] { ++completed; });
    // No frame has run yet, so the call itself must switch the object on and zero its scale, even
    // with a wait ahead.
    EXPECT_TRUE(go->activeSelf());
    ExpectUniform(Scale(go), 0.0f, "at the call");  // no flash at the old size
    Advance(0.49f);
    ExpectUniform(Scale(go), 0.0f, "end of the wait");
    // The start callback belongs to the end of the wait, not to the call.
    EXPECT_EQ(started, 0);
    Advance(0.11f);
    EXPECT_EQ(started, 1);
    ExpectUniform(Scale(go), 1.1f, "half way up (linear)");
    Advance(0.1f);
    ExpectUniform(Scale(go), 2.2f, "top");
    Advance(0.1f);
    ExpectUniform(Scale(go), 1.8f, "bounce down");
    EXPECT_EQ(completed, 0);
    Advance(0.1f);
    ExpectUniform(Scale(go), 2.0f, "settled");
    // Runs past the end to show that neither callback fires again.
    Advance(0.1f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(AnimationUtilTest, SmallPopTakesTheXScaleForAllAxes) {
    auto* go = Make({2, 1, 1});
    int started = 0;
    // All axes follow x = 2: 2 * 1.1 = 2.2, then 2 * 0.95 = 1.9, then 2.0, in steps of 0.1 s. The
    // object therefore ends at 2, 2, 2 and its y and z do not return to 1.
    AnimationUtil::SmallPop(go, 1.1f, 0.95f, 0.0f, [&] { ++started; });
    Advance(0.1f);
    ExpectUniform(Scale(go), 2.2f, "popped");
    Advance(0.1f);
    ExpectUniform(Scale(go), 1.9f, "down");
    Advance(0.1f);
    ExpectUniform(Scale(go), 2.0f, "end");
    EXPECT_EQ(started, 1);

    // A destroyed target gives an empty sequence that ends by itself.
    auto* gone = Make();
    platform::DestroyImmediate(gone);
    platform::Sequence empty = AnimationUtil::SmallPop(nullptr);
    Advance(0.05f);
    EXPECT_FALSE(empty.IsPlaying());
}

TEST_F(AnimationUtilTest, YBouncesAndXSquashMoveOneAxisFromItsCurrentValue) {
    auto* bounce = Make({1, 2, 1});
    auto* fromZero = Make({1, 2, 1});
    fromZero->SetActive(false);
    auto* squash = Make({2, 1, 1});
    int completed = 0;
    AnimationUtil::SmallBounce(bounce, 0.4f, 1.1f, 0.9f, 0.0f, nullptr, [&] { ++completed; });
    // The height of 2 has to be read before it is set to 0, since it is both the base of the 2.2
    // peak and the value the bounce ends on.
    AnimationUtil::ScaleYBounce(fromZero);
    AnimationUtil::SmallXSquash(squash);
    EXPECT_TRUE(fromZero->activeSelf());
    EXPECT_FLOAT_EQ(Scale(fromZero).y, 0.0f);
    // The three motions share the clock. The squash is over at 0.2 s, just as both bounces reach
    // their peak of 2.2, and the bounces end at 0.4 s.
    Advance(0.1f);
    EXPECT_NEAR(Scale(squash).x, 1.8f, 1e-3);
    Advance(0.1f);
    EXPECT_NEAR(Scale(bounce).y, 2.2f, 1e-3);
    EXPECT_NEAR(Scale(fromZero).y, 2.2f, 1e-3);
    EXPECT_NEAR(Scale(squash).x, 2.0f, 1e-3);
    Advance(0.1f);
    EXPECT_NEAR(Scale(bounce).y, 1.8f, 1e-3);
    Advance(0.1f);
    EXPECT_NEAR(Scale(bounce).y, 2.0f, 1e-3);
    EXPECT_NEAR(Scale(fromZero).y, 2.0f, 1e-3);
    EXPECT_FLOAT_EQ(Scale(bounce).x, 1.0f);
    Advance(0.02f);
    EXPECT_EQ(completed, 1);
}

TEST_F(AnimationUtilTest, RectBounceLiftsTenUnitsThenSquashesTheHeight) {
    // Created with a RectTransform in place of the plain transform; the static_cast on the next
    // line is valid only because of that.
    auto* go = platform::GameObject::CreateWithTransform<platform::ui::RectTransform>("Button");
    auto* rect = static_cast<platform::ui::RectTransform*>(go->transform());
    rect->SetAnchoredPosition({3, 5});
    rect->SetLocalScale({1.2f, 1.2f, 1});
    int completed = 0;
    AnimationUtil::SmallRectTransformBounce(go, 0.75f, 1.1f, 0.75f, 0.0f, nullptr, [&] { ++completed; });
    // Passing 0.75 gives a motion of 1.0 s: y is up from 5 to 15 at 0.55 s and back at 0.7 s, then
    // the height goes to 1.2 * 0.75 = 0.9 at 0.85 s and returns to 1.2 at 1.0 s.
    Advance(0.55f);
    EXPECT_NEAR(rect->anchoredPosition().y, 15.0f, 1e-3);
    Advance(0.15f);
    EXPECT_NEAR(rect->anchoredPosition().y, 5.0f, 1e-3);
    EXPECT_NEAR(rect->localScale().y, 1.2f, 1e-3);
    Advance(0.15f);
    EXPECT_NEAR(rect->localScale().y, 0.9f, 1e-3);
    Advance(0.15f);
    EXPECT_NEAR(rect->localScale().y, 1.2f, 1e-3);
    EXPECT_NEAR(rect->anchoredPosition().x, 3.0f, 1e-3);
    Advance(0.02f);
    EXPECT_EQ(completed, 1);

    // A given initial scale is where the height returns to.
    AnimationUtil::SmallRectTransformBounce(go, 0.75f, 1.1f, 0.75f, 0.0f, nullptr, nullptr, 1.1f);
    Advance(1.02f);
    EXPECT_NEAR(rect->localScale().y, 1.1f, 1e-3);
}

TEST_F(AnimationUtilTest, SquashAndStretchScaleTheWholeObjectByTheIntensity) {
    auto* squash = Make();
    auto* stretch = Make();
    // The intensity multiplies the scale itself, not just the swing around it: with target 1.0 and
    // intensity 2.0, x goes to 1.9 and then 2.1 before settling at 1.0. z stays at 1.0 in the
    // first sample.
    AnimationUtil::ScaleToWithVerticalSquash(squash, 1.0f, 0.3f, 2.0f, 0.0f);
    AnimationUtil::ScaleToWithVerticalStretch(stretch, 0.5f, 0.3f, 1.0f, 0.2f);
    Advance(0.1f);
    EXPECT_NEAR(Scale(squash).x, 1.9f, 1e-3);
    EXPECT_NEAR(Scale(squash).y, 2.1f, 1e-3);
    EXPECT_NEAR(Scale(squash).z, 1.0f, 1e-3);
    EXPECT_NEAR(Scale(stretch).x, 1.0f, 1e-3);  // still waiting
    Advance(0.1f);
    EXPECT_NEAR(Scale(squash).x, 2.1f, 1e-3);
    Advance(0.1f);
    ExpectUniform(Scale(squash), 1.0f, "settled");
    // The stretch began at 0.2 s, so this is 0.1 s into it: x is 0.5 * 1.1 = 0.55 and y is 0.5 *
    // 0.85 = 0.425.
    EXPECT_NEAR(Scale(stretch).x, 0.55f, 1e-3);
    EXPECT_NEAR(Scale(stretch).y, 0.425f, 1e-3);
    Advance(0.3f);
    ExpectUniform(Scale(stretch), 0.5f, "stretch settled");
}

TEST_F(AnimationUtilTest, ScaleOutAndInBouncesWithAndWithoutCallbacks) {
    auto* out = Make();
    auto* outX = Make();
    auto* in = Make({2, 3, 1});
    int begun = 0, ended = 0, inStarted = 0;
    // After the 0.2 s wait it grows to 1.3 over 0.4 s and shrinks to 0 over the last 0.1 s, so it
    // ends at 0.7 s. At 0.5 s it is three quarters of the way up: 1 + 0.3 * 0.75 = 1.225.
    AnimationUtil::ScaleOutBounce(
        out, 0.5f, 1.3f, 0.2f, [&] { ++begun; }, [&] { ++ended; });
    AnimationUtil::ScaleOutXBounce(outX, 0.5f, 1.3f);  // no callbacks at all
    AnimationUtil::ScaleInXBounce(in, 0.3f, 0.1f, [&] { ++inStarted; });
    // Only x is zeroed at the call; its old value of 2 is kept as the goal, reached by way of 2.2.
    EXPECT_FLOAT_EQ(Scale(in).x, 0.0f);
    EXPECT_FLOAT_EQ(Scale(in).y, 3.0f);
    Advance(0.01f);
    EXPECT_EQ(begun, 1);  // at the sequence's start, before its wait
    EXPECT_EQ(inStarted, 0);
    // Now at 0.11 s, just past the 0.1 s wait: this helper's start callback comes after its wait,
    // unlike the one checked above.
    Advance(0.1f);
    EXPECT_EQ(inStarted, 1);
    Advance(0.19f);
    EXPECT_NEAR(Scale(in).x, 2.2f, 1e-3);
    Advance(0.1f);
    EXPECT_NEAR(Scale(in).x, 2.0f, 1e-3);
    EXPECT_NEAR(Scale(outX).x, 1.3f, 1e-3);
    EXPECT_NEAR(Scale(outX).y, 1.0f, 1e-3);
    Advance(0.1f);
    EXPECT_NEAR(Scale(outX).x, 0.0f, 1e-3);
    EXPECT_NEAR(Scale(out).x, 1.225f, 1e-3);  // linear: 0.3 of its 0.4 s up
    Advance(0.1f);
    EXPECT_NEAR(Scale(out).x, 1.3f, 1e-3);
    EXPECT_EQ(ended, 0);
    Advance(0.12f);
    ExpectUniform(Scale(out), 0.0f, "scaled out");
    EXPECT_EQ(ended, 1);
}

TEST_F(AnimationUtilTest, ShakeLeftRightFollowsItsFiveStepsThenCallsBackAfterTheEndDelay) {
    auto* go = Make({1, 1, 1}, {1, 2, 0});
    int done = 0;
    AnimationUtil::ShakeLeftRight(go, 0.4f, 0.5f, 0.0f, 0.3f, [&] { ++done; });
    struct Sample {
        float at, x;
    };
    // Times count from the call. Around the start at x = 1 the swings are -0.5, 0.4, -0.3 and 0.15
    // of the 0.5 distance, which gives 0.75, 1.2, 0.85 and 1.075, then back to 1.
    const Sample samples[] = {{0.1f, 0.75f}, {0.2f, 1.2f}, {0.28f, 0.85f}, {0.36f, 1.075f}, {0.4f, 1.0f}};
    float t = 0;
    for (const Sample& s : samples) {
        // The table holds absolute times while Advance takes a span, so the time already covered
        // is subtracted.
        Advance(s.at - t);
        t = s.at;
        EXPECT_NEAR(X(go), s.x, 2e-3) << "at " << s.at;
    }
    // The shake ends at 0.4 s and the 0.3 s end delay puts the callback at 0.7 s; the samples at
    // 0.69 s and 0.71 s sit on either side of it.
    Advance(0.29f);
    EXPECT_EQ(done, 0);
    Advance(0.02f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 2.0f);
}

TEST_F(AnimationUtilTest, IncorrectShakeEndsFourHundredthsRightAndASecondStartsThere) {
    auto* go = Make({1, 1, 1}, {1, 0, 0});
    int done = 0;
    AnimationUtil::IncorrectShake(go, 0.0f, [&] { ++done; });
    Advance(0.1f);
    EXPECT_NEAR(X(go), 0.6f, 1e-3);
    Advance(0.52f);
    EXPECT_NEAR(X(go), 1.04f, 1e-3);
    EXPECT_EQ(done, 1);
    // The second shake measures from where the first one stopped: 1.04 + 0.04 = 1.08. Repeated
    // shakes creep to the right unless the caller puts the object back.
    AnimationUtil::IncorrectShake(go, 0.0f);
    Advance(0.62f);
    EXPECT_NEAR(X(go), 1.08f, 1e-3);
}

TEST_F(AnimationUtilTest, CurvedMoveRisesEarlyAndEndsAtOnePointThreeTimesTheScale) {
    auto* go = Make({2, 1, 1}, {0, 0, 5});
    int started = 0, done = 0;
    // The completion callback comes before the start callback here, the reverse of PopIn. Both
    // take no arguments, so swapping them would still compile.
    AnimationUtil::CurvedMoveToPoint(
        go, {4, 2, 9}, 1.0f, 0.1f, [&] { ++done; }, [&] { ++started; });
    Advance(0.11f);
    EXPECT_EQ(started, 1);
    Advance(0.4f);
    EXPECT_NEAR(go->transform()->localPosition().y, 2.0f, 1e-3);  // the rise is done ...
    EXPECT_LT(X(go), 4.0f - 0.1f);                                // ... long before the move
    Advance(0.59f);
    EXPECT_NEAR(X(go), 4.0f, 1e-3);
    // x is at 2 * 1.4 = 2.8 on arrival and falls to 2 * 1.3 = 2.6 in the last 0.1 s; completion
    // waits for that. y ends at 2.6 too, although it began at 1.
    EXPECT_NEAR(Scale(go).x, 2.8f, 1e-3);
    EXPECT_EQ(done, 0);
    Advance(0.11f);
    EXPECT_NEAR(Scale(go).x, 2.6f, 1e-3);
    EXPECT_NEAR(Scale(go).y, 2.6f, 1e-3);
    EXPECT_EQ(done, 1);
    // The z of 9 in the target point is ignored and the object keeps its own depth.
    EXPECT_FLOAT_EQ(go->transform()->localPosition().z, 5.0f);
}

TEST_F(AnimationUtilTest, SlidesLandOnTheFlatTargetAndSpinsTakeTheShortWay) {
    // The parent stands at x = 10 so that local and world targets differ: the world slide to x = 1
    // leaves that child at local x = -9.
    auto* parent = Make({1, 1, 1}, {10, 0, 0});
    auto* local = platform::GameObject::Create("Local", parent->transform());
    auto* world = platform::GameObject::Create("World", parent->transform());
    AnimationUtil::DoSlide({1, 2, 7}, local, 0.5f, 0.1f);
    AnimationUtil::DoWorldSlide({1, 2, 7}, world, 0.5f);
    Advance(0.35f);
    EXPECT_NEAR(local->transform()->localPosition().x, 0.5f, 1e-3);  // linear by default, after the delay
    Advance(0.25f);
    EXPECT_NEAR(local->transform()->localPosition().y, 2.0f, 1e-3);
    EXPECT_FLOAT_EQ(local->transform()->localPosition().z, 0.0f);
    EXPECT_NEAR(world->transform()->position().x, 1.0f, 1e-3);

    auto* spinIn = Make({3, 3, 3});
    AnimationUtil::SpinAndScaleIn(spinIn, 0.5f, 0.0f, 2.0f);
    // The old scale of 3 is gone at the call; the last argument, 2.0, is the size it grows to.
    ExpectUniform(Scale(spinIn), 0.0f, "spin in starts invisible");
    Advance(0.05f);
    EXPECT_LT(Scale(spinIn).x, 0.0f);  // in-back dips past 0 first
    Advance(0.45f);
    ExpectUniform(Scale(spinIn), 2.0f, "spin in ends");
    EXPECT_NEAR(ZAngle(spinIn), 0.0f, 0.05f);

    auto* spinOut = Make();
    AnimationUtil::SpinAndScaleOut(spinOut, 0.5f);
    Advance(0.25f);
    // Half way through in-back the turn is still under a quarter: it never exceeds a half turn.
    const float mid = ZAngle(spinOut);
    Advance(0.25f);
    ExpectUniform(Scale(spinOut), 0.0f, "spin out ends");
    // Half a turn can read as 180 or, after rounding, as about -179.97, so only its size is
    // compared.
    EXPECT_NEAR(std::fabs(ZAngle(spinOut)), 180.0f, 0.05f);
    EXPECT_LT(std::fabs(mid), 90.0f);

    auto* shrink = Make({2, 2, 2});
    AnimationUtil::FadeAndScaleOut(shrink, 0.2f);
    Advance(0.2f);
    // The goal is an absolute scale of 0.5: half of this object's own 2 would be 1.
    ExpectUniform(Scale(shrink), 0.5f, "half size");
}

TEST_F(AnimationUtilTest, FadeAllSpritesReachesActiveSpritesAndCallsBackOncePerSprite) {
    auto* box = Make();
    auto* own = box->AddComponent<platform::SpriteRenderer>();
    own->color = {1, 0, 0, 1};
    auto* child = platform::GameObject::Create("Child", box->transform());
    auto* childSprite = child->AddComponent<platform::SpriteRenderer>();
    auto* grandchild = platform::GameObject::Create("Grandchild", child->transform());
    grandchild->AddComponent<platform::SpriteRenderer>();
    auto* hidden = platform::GameObject::Create("Hidden", box->transform());
    auto* hiddenSprite = hidden->AddComponent<platform::SpriteRenderer>();
    hidden->SetActive(false);
    int done = 0;
    // The wait lasts until 0.1 s and the fade until 0.3 s. Only alpha is written, so the red set
    // above must survive.
    AnimationUtil::FadeAllSprites(box, 0.2f, 0.1f, 0.25f, [&] { ++done; });
    Advance(0.1f);
    EXPECT_FLOAT_EQ(own->color.a, 1.0f);
    Advance(0.22f);
    EXPECT_NEAR(own->color.a, 0.25f, 1e-3);
    EXPECT_FLOAT_EQ(own->color.r, 1.0f);
    EXPECT_FLOAT_EQ(own->color.g, 0.0f);
    EXPECT_NEAR(childSprite->color.a, 0.25f, 1e-3);
    EXPECT_FLOAT_EQ(hiddenSprite->color.a, 1.0f);
    // One call for each faded sprite: the box, the child and the grandchild, at any depth, but not
    // the inactive one. A caller wanting a single signal has to count.
    EXPECT_EQ(done, 3);

    auto* allHidden = Make();
    auto* only = platform::GameObject::Create("Only", allHidden->transform());
    only->AddComponent<platform::SpriteRenderer>();
    only->SetActive(false);
    int never = 0;
    AnimationUtil::FadeAllSprites(allHidden, 0.1f, 0.0f, 0.0f, [&] { ++never; });
    Advance(0.2f);
    // With no active sprite there is nothing to fade and the callback never comes, so nothing
    // essential may wait for it.
    EXPECT_EQ(never, 0);

    AnimationUtil::FadeOutSprite(box, 0.1f);
    Advance(0.11f);
    EXPECT_NEAR(own->color.a, 0.0f, 1e-3);
    AnimationUtil::FadeInSprite(box, 0.1f);
    Advance(0.11f);
    EXPECT_NEAR(own->color.a, 1.0f, 1e-3);
}

TEST_F(AnimationUtilTest, TextFadesReachCanvasAndWorldTexts) {
    auto* box = Make();
    auto* world = platform::GameObject::Create("World", box->transform())->AddComponent<platform::TextMesh>();
    auto* canvas =
        platform::GameObject::CreateWithTransform<platform::ui::RectTransform>("Canvas", box->transform())
            ->AddComponent<platform::ui::Text>();
    // One call reaches both kinds of text below the box, the world text through its colour and the
    // canvas text through its alpha.
    AnimationUtil::FadeAllTextMesh(box, 0.2f, 0.1f, 0.3f);
    Advance(0.31f);
    EXPECT_NEAR(world->color.a, 0.3f, 1e-3);
    EXPECT_NEAR(canvas->alpha(), 0.3f, 1e-3);
    AnimationUtil::FadeInAllTextMesh(box, 0.1f);
    Advance(0.11f);
    EXPECT_NEAR(world->color.a, 1.0f, 1e-3);
    EXPECT_NEAR(canvas->alpha(), 1.0f, 1e-3);
}

TEST_F(AnimationUtilTest, BasicFadesUseTheCanvasGroupAndHideAtTheEnd) {
    auto* panel = Make();
    auto* group = panel->AddComponent<platform::ui::CanvasGroup>();
    panel->SetActive(false);
    AnimationUtil::BasicFadeIn(panel);
    // Switched on and set to alpha 0 within the call, so the panel is never seen at full alpha
    // before the fade begins.
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    Advance(0.21f);
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-3);
    AnimationUtil::BasicFadeOut(panel);
    Advance(0.22f);
    EXPECT_NEAR(group->alpha(), 0.0f, 1e-3);
    // The fade out also deactivates the panel, which is why a later fade in has to activate it
    // again.
    EXPECT_FALSE(panel->activeSelf());

    // Cleared so that the warning found below can only come from the call on the object without a
    // canvas group.
    engine.log().Clear();
    EXPECT_FALSE(AnimationUtil::BasicFadeIn(Make()).IsActive());
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Warning, "no canvas group"));
}

TEST_F(AnimationUtilTest, StepsShorterThanTheirTailsAndMissingTargetsAreSafe) {
    auto* go = Make({2, 2, 2});
    int done = 0;
    // 0.1 s leaves the first step -0.1 s long: it plays as an instant jump.
    AnimationUtil::PopIn(go, 0.1f, 1.1f, 0.9f, 0.0f, 1.0f, nullptr, [&] { ++done; });
    // The two tails of 0.1 s still run in full, so a pop asked to last 0.1 s takes 0.2 s and is
    // finished at this sample.
    Advance(0.21f);
    ExpectUniform(Scale(go), 1.0f, "short pop in");
    EXPECT_EQ(done, 1);

    engine.log().Clear();
    EXPECT_FALSE(AnimationUtil::DoSlide({1, 1, 0}, nullptr).IsActive());
    AnimationUtil::FadeAllSprites(nullptr, 0.1f);
    AnimationUtil::ShakeLeftRight(nullptr);
    Advance(0.05f);
    // Three calls had no target and the log was cleared before them, so at least three warnings
    // are due; a missing target is reported as a warning, not as an error.
    EXPECT_GE(engine.log().CountAtLeast(platform::LogLevel::Warning), 3);
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Error), 0);
}

}  // namespace

// The text dances: each pass's length (its fixed steps plus the rests drawn once), the holder back at its
// start and every bend undone after each pass, the inch's stops, the wobble repeating itself, and which
// switch wins.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/RandomUtil.h"
#include "core/TextVertexUtils.h"
#include "devscenes/EffectVertexAnimDemos.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "support/LogAudit.h"
#include "support/TestEngine.h"

namespace {

using platform::Vector2;
using platform::Vector3;

// Plays the text dances step by step and checks pass lengths, the holder's path and how far the
// glyphs bend. Make builds a holder with a text under it, lets the caller set the switches and
// steps once so that the demo builds its sequence. PlayTo then advances that sequence to a given
// playing time and calls a probe after each step, which is how the tests collect extremes and
// stops. The holder starts away from the origin, so a dance that returned to zero instead of to
// its own start would be noticed.
constexpr Vector3 kStart{-4.0f, 2.0f, 0.0f};

// Plain pointers to the objects of one dance, owning nothing. The holder and utils are null when
// Make was told to leave them out, so HolderX and Bend may only be called when their part exists.
struct Dance {
    platform::GameObject* holder = nullptr;
    platform::GameObject* text = nullptr;
    TextVertexUtils* utils = nullptr;
    EffectVertexAnimDemos* demo = nullptr;

    float HolderX() const { return holder->transform()->localPosition().x; }
    // The largest absolute value among the skew and the x and y of the four corner offsets, so 0
    // means that nothing is bent. A skew of 0.02 with one corner at (0, -0.1) gives 0.1.
    float Bend() const {
        const Vector2 corners[] = {utils->botLeftPerc, utils->topLeftPerc, utils->topRightPerc,
                                   utils->botRightPerc};
        float most = std::fabs(utils->skewHz);
        for (const Vector2& c : corners) most = std::max({most, std::fabs(c.x), std::fabs(c.y)});
        return most;
    }
};

class EffectVertexAnimDemosTest : public ::testing::Test {
protected:
    // Seeds again for every test, so the numbers drawn do not depend on which tests ran before.
    EffectVertexAnimDemosTest() { RandomUtil::InitRandom(77); }

    // The order matters: set runs once the demo exists but before the step, because the sequence
    // is built from the switches during that step.
    Dance Make(const std::function<void(EffectVertexAnimDemos&)>& set, bool withHolder = true,
               bool withUtils = true) {
        Dance d;
        if (withHolder) {
            d.holder = platform::GameObject::Create("Holder");
            d.holder->transform()->SetLocalPosition(kStart);
        }
        d.text = platform::GameObject::Create("Text", d.holder ? d.holder->transform() : nullptr);
        auto* mesh = d.text->AddComponent<platform::TextMesh>();
        mesh->text = "Dance";
        if (withUtils) d.utils = d.text->AddComponent<TextVertexUtils>();
        d.demo = d.text->AddComponent<EffectVertexAnimDemos>();
        set(*d.demo);
        engine.Step();  // the start step builds the sequence
        return d;
    }

    // Steps until the sequence has played `seconds` (all passes counted).
    void PlayTo(const Dance& d, float seconds, const std::function<void()>& each = nullptr) {
        // Elapsed(true) counts across passes, so the target may lie beyond the first one. The
        // guard ends the loop if the sequence never advances; PlayTo then returns silently and the
        // caller's checks have to notice.
        for (int guard = 0; guard < 100000 && d.demo->loop().Elapsed(true) < seconds; ++guard) {
            engine.Step();
            if (each) each();
        }
    }

    testing_support::TestEngine engine;
};

TEST_F(EffectVertexAnimDemosTest, EachPassLastsItsStepsPlusTheRestsDrawnOnce) {
    const struct {
        const char* name;
        std::function<void(EffectVertexAnimDemos&)> set;
        // The tap rows show how tapDelay counts: -1 gives the same 0.56 s as the default, while
        // 0.5 makes it 1.06 s.
        float fixed;  // seconds of the steps
        int rests;    // random rests of 1..2 s
    } cases[] = {
        {"run", [](EffectVertexAnimDemos& d) { d.doRunTest = true; }, 3.4f, 1},
        {"hop", [](EffectVertexAnimDemos& d) { d.doHopTest = true; }, 2.3f, 3},
        {"inch", [](EffectVertexAnimDemos& d) { d.doInchTest = true; }, 8.82f, 2},
        {"tap", [](EffectVertexAnimDemos& d) { d.doTapTest = true; }, 0.56f, 0},
        {"tap, negative delay",
         [](EffectVertexAnimDemos& d) {
             d.doTapTest = true;
             d.tapDelay = -1.0f;
         },
         0.56f, 0},
        {"tap, half-second delay",
         [](EffectVertexAnimDemos& d) {
             d.doTapTest = true;
             d.tapDelay = 0.5f;
         },
         1.06f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Dance d = Make(c.set);
        ASSERT_TRUE(d.demo->loop().IsActive());
        const float pass = d.demo->loop().Duration(false);
        // With rests of 1 to 2 s each, the hop must last between 2.3 + 3 = 5.3 s and 2.3 + 6 = 8.3
        // s.
        EXPECT_GE(pass, c.fixed + 1.0f * static_cast<float>(c.rests) - 1e-3f);
        EXPECT_LE(pass, c.fixed + 2.0f * static_cast<float>(c.rests) + 1e-3f);
        EXPECT_TRUE(std::isinf(d.demo->loop().Duration(true))) << "the dance loops for ever";
        // The text is the holder's child and goes with it; the step lets the removal finish before
        // the next dance is built.
        platform::Destroy(d.holder);
        engine.Step();
    }
}

TEST_F(EffectVertexAnimDemosTest, AfterEveryPassTheHolderIsHomeAndNothingIsBent) {
    const struct {
        const char* name;
        std::function<void(EffectVertexAnimDemos&)> set;
        float farthest;  // how far along x the holder gets during a pass
    } cases[] = {
        {"run", [](EffectVertexAnimDemos& d) { d.doRunTest = true; }, 10.0f},
        {"hop", [](EffectVertexAnimDemos& d) { d.doHopTest = true; }, 14.0f},
        {"inch", [](EffectVertexAnimDemos& d) { d.doInchTest = true; }, 13.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Dance d = Make(c.set);
        const float pass = d.demo->loop().Duration(false);
        float farthest = 0.0f;
        float bentMost = 0.0f;
        // The second pass would show any offset or bend that the first one left behind.
        for (int n = 1; n <= 2; ++n) {
            // In the last rest of the pass.
            PlayTo(d, pass * static_cast<float>(n) - 0.05f, [&] {
                // Taken after each step, because at the end of a pass the holder is home again and
                // the glyphs are straight.
                farthest = std::max(farthest, d.HolderX() - kStart.x);
                bentMost = std::max(bentMost, d.Bend());
            });
            const Vector3 at = d.holder->transform()->localPosition();
            EXPECT_NEAR(at.x, kStart.x, 1e-3f) << "pass " << n;
            EXPECT_NEAR(at.y, kStart.y, 1e-3f) << "pass " << n;
            EXPECT_NEAR(d.Bend(), 0.0f, 1e-4f) << "pass " << n;
            EXPECT_NEAR(d.holder->transform()->localScale().y, 1.0f, 1e-4f);
            EXPECT_NEAR(d.text->transform()->localScale().y, 1.0f, 1e-4f);
        }
        EXPECT_NEAR(farthest, c.farthest, 0.05f);
        // Without this the checks for zero bend would also pass for a dance that never bends at
        // all.
        EXPECT_GT(bentMost, 0.09f) << "the glyphs bend while it moves";
        platform::Destroy(d.holder);
        engine.Step();
    }
}

TEST_F(EffectVertexAnimDemosTest, TheInchStopsAtEveryStepOutAndBack) {
    const Dance d = Make([](EffectVertexAnimDemos& e) { e.doInchTest = true; });
    const float pass = d.demo->loop().Duration(false);
    // Where the holder stood still for at least five frames, in order.
    std::vector<float> stops;
    // Counting starts from the first frame, so a holder that waited five frames before its first
    // inch would add a stop the expected list does not have.
    float last = d.HolderX();
    int still = 0;
    PlayTo(d, pass - 0.05f, [&] {
        const float x = d.HolderX();
        still = std::fabs(x - last) < 1e-5f ? still + 1 : 0;
        last = x;
        // Testing for exactly 5 records a standstill once, however long it lasts. The comparison
        // with the last stop keeps a second standstill at the same place from being listed again.
        if (still == 5 && (stops.empty() || std::fabs(stops.back() - x) > 1e-3f)) stops.push_back(x);
    });
    std::vector<float> expected;
    for (int k = 1; k <= 10; ++k) expected.push_back(kStart.x + 1.3f * static_cast<float>(k));
    // Starts at 9 because the turning point, stop 10, is already listed. From -4 the stops run out
    // to 9 and back to -4, twenty in all.
    for (int k = 9; k >= 0; --k) expected.push_back(kStart.x + 1.3f * static_cast<float>(k));
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same
    // number.
    ASSERT_EQ(stops.size(), expected.size());
    for (size_t i = 0; i < stops.size(); ++i) EXPECT_NEAR(stops[i], expected[i], 1e-3f) << "stop " << i;
}

TEST_F(EffectVertexAnimDemosTest, TheWobbleLeansBothWaysTheSameEveryPass) {
    const Dance d = Make([](EffectVertexAnimDemos& e) { e.doWobbleTest = true; });
    const float pass = d.demo->loop().Duration(false);
    // One entry per pass. Both start at 0, so a wobble that leans only one way leaves the other
    // extreme at 0 and fails.
    float most[2] = {0, 0}, least[2] = {0, 0};
    for (int n = 0; n < 2; ++n) {
        PlayTo(d, pass * static_cast<float>(n + 1) - 0.02f, [&] {
            most[n] = std::max(most[n], d.utils->skewHz);
            least[n] = std::min(least[n], d.utils->skewHz);
        });
    }
    // The 2e-3 of slack allows for the true peak falling between two frames.
    EXPECT_GE(most[0], 0.02f - 2e-3f);
    EXPECT_LE(most[0], 0.06f);
    EXPECT_LE(least[0], -0.02f + 2e-3f);
    EXPECT_GE(least[0], -0.06f);
    EXPECT_NEAR(most[1], most[0], 2e-3f);
    EXPECT_NEAR(least[1], least[0], 2e-3f);
}

TEST_F(EffectVertexAnimDemosTest, OnlyTheFirstSwitchSetPlaysAndNoneMeansStill) {
    // No switch: nothing moves, nothing bends.
    Dance still = Make([](EffectVertexAnimDemos&) {});
    EXPECT_FALSE(still.demo->loop().IsActive());
    engine.Advance(2.0f);
    EXPECT_NEAR(still.HolderX(), kStart.x, 1e-6f);
    EXPECT_EQ(still.Bend(), 0.0f);
    platform::Destroy(still.holder);
    engine.Step();

    // Run and tap: the run moves the holder; the tap would turn the text, which stays upright.
    Dance both = Make([](EffectVertexAnimDemos& e) {
        e.doRunTest = true;
        e.doTapTest = true;
    });
    float farthest = 0.0f, turned = 0.0f;
    // Three seconds fall within the first pass, which takes at least 3.4 + 1 = 4.4 s, and are
    // enough for the run to reach its far end.
    PlayTo(both, 3.0f, [&] {
        farthest = std::max(farthest, both.HolderX() - kStart.x);
        turned = std::max(turned, std::fabs(both.text->transform()->localEulerAngles().z));
    });
    EXPECT_NEAR(farthest, 10.0f, 0.05f);
    // Exact, not near: a tap that played even a little would leave some angle behind.
    EXPECT_EQ(turned, 0.0f);
}

TEST_F(EffectVertexAnimDemosTest, WithoutItsPartsItWarnsAndKeepsStill) {
    const struct {
        const char* name;
        bool holder;
        bool utils;
    } cases[] = {{"no holder", false, true}, {"no text-vertex utils", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Remembers where this case's log begins; otherwise the warning from the first case would
        // satisfy the second.
        const size_t from = engine.log().lines().size();
        const Dance d = Make([](EffectVertexAnimDemos& e) { e.doRunTest = true; }, c.holder, c.utils);
        engine.Advance(1.0f);
        EXPECT_FALSE(d.demo->loop().IsActive());
        if (d.holder) {
            EXPECT_NEAR(d.HolderX(), kStart.x, 1e-6f);
        }
        EXPECT_FALSE(testing_support::LogAudit(engine.log()).From(from).Matching("nothing moves").empty());
        // With no holder the text is itself the root, so it has to be destroyed directly.
        platform::Destroy(d.holder ? d.holder : d.text);
        engine.Step();
    }
}

}  // namespace

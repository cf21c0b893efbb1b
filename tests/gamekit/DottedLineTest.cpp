// Drawn lines: the timing of a drawn stroke, the line following its cap, clearing, the dot scale;
// the two layers of a doubled line.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gamekit/DottedLine.h"
#include "gamekit/DoubledLine.h"
#include "platform/log/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "support/TestEngine.h"

namespace {

using platform::Vector3;
using testing_support::TestEngine;

// Drives drawn lines frame by frame with the test engine and reads back the renderer's points, the
// cap and the dot scale. The fixture builds one dotted line with a cap child and runs a frame; a
// test then seeds it with SetStart, plays DoDrawAnimation or wipes it with ClearLine, and steps
// on. Times become frame counts, so each check falls at a known moment of the stroke. The
// free-standing tests bring their own engine and cover the templates and the doubled line, whose
// layers share positions and sorting order but not colours.
class DottedLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::GameObject* go = platform::GameObject::Create("DottedLine");
        line = go->AddComponent<platform::LineRenderer>();
        line->startWidth = line->endWidth = 0.5f;
        dotted = go->AddComponent<DottedLine>();
        cap = platform::GameObject::Create("Cap", go->transform())->AddComponent<platform::SpriteRenderer>();
        dotted->lineCap = cap;
        engine.Step();
    }

    // Vertices sit at z 0 while the tests start their lines at z 1, which lets the stroke test
    // tell which depth a point took.
    platform::Ref<platform::GameObject> Vertex(float x, float y) {
        platform::GameObject* v = platform::GameObject::Create("Vertex");
        v->transform()->SetPosition(Vector3(x, y, 0));
        return v;
    }
    // Rounds to the nearest frame, because a plain cast would drop a frame whenever the division
    // lands just under a whole number.
    static int FramesFor(float seconds) {
        return static_cast<int>(std::lround(seconds / TestEngine::kFrame));
    }
    Vector3 CapAt() const { return cap->transform()->position(); }

    TestEngine engine;
    platform::LineRenderer* line = nullptr;
    DottedLine* dotted = nullptr;
    platform::SpriteRenderer* cap = nullptr;
};

TEST_F(DottedLineTest, StrokeOfTwoVerticesTakesThreeQuartersOfASecond) {
    dotted->ClearLine();
    dotted->SetStart(Vector3(0, 0, 1), Vector3(3, 0, 1));
    // Declared outside the loop because the callback captures it by reference and copies the
    // current frame into doneAt. If the callback is not called, doneAt stays -1 and the timing
    // check below fails.
    int frame = 0;
    int doneAt = -1;
    dotted->DoDrawAnimation({Vertex(0, 0), Vertex(3, 0)}, [&] { doneAt = frame; });

    // Counting from 1 makes frame * kFrame the time that has passed once the step is done. The
    // full second leaves a quarter of a second beyond the expected end.
    for (frame = 1; frame <= FramesFor(1.0f); ++frame) {
        engine.Step();
        const float t = frame * TestEngine::kFrame;
        if (t < 0.29f) {
            EXPECT_EQ(CapAt(), Vector3(0, 0, 1)) << t;  // the tap and the wait
        }
        if (frame == FramesFor(0.45f)) {
            // On its way to the second vertex, the newest segment ending under the cap.
            EXPECT_GT(CapAt().x, 0.5f);
            EXPECT_LT(CapAt().x, 3.0f);
            ASSERT_EQ(line->positionCount(), 2);
            EXPECT_EQ(line->GetPosition(1), CapAt());
            EXPECT_EQ(line->GetPosition(0), Vector3(0, 0, 1));
        }
    }
    // Accepts a callback up to two frames either side of 0.75 s.
    EXPECT_NEAR(doneAt * TestEngine::kFrame, 0.75f, 2.5f * TestEngine::kFrame);
    EXPECT_EQ(CapAt(), Vector3(3, 0, 1));
    // The count went from two points to three: the start, the point fixed at the second vertex,
    // and the newest one under the cap, which now lies on the same spot.
    ASSERT_EQ(line->positionCount(), 3);
    EXPECT_EQ(line->GetPosition(1), Vector3(3, 0, 1));
    EXPECT_EQ(line->GetPosition(2), Vector3(3, 0, 1));
    // The cap's top points along the stroke.
    const Vector3 up = cap->transform()->up();
    EXPECT_NEAR(up.x, 1.0f, 1e-4f);
    EXPECT_NEAR(up.y, 0.0f, 1e-4f);
    // currPt holds the vertex's own position with z 0, whereas the drawn points above stay at the
    // z 1 given to SetStart.
    EXPECT_EQ(dotted->currPt, Vector3(3, 0, 0));
}

TEST_F(DottedLineTest, EmptyStrokeOnlyTapsWaitsAndCallsBack) {
    dotted->SetStart(Vector3(1, 1, 1), Vector3(1, 2, 1));
    int calls = 0;
    dotted->DoDrawAnimation({}, [&] { ++calls; });
    // The two loops bracket the callback between 0.45 s and 0.55 s. With no vertex to travel to,
    // the line keeps the single point SetStart gave it.
    for (int i = 0; i < FramesFor(0.45f); ++i) engine.Step();
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < FramesFor(0.1f); ++i) engine.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(line->positionCount(), 1);
}

TEST_F(DottedLineTest, ClearedLineStaysEmptyUntilStarted) {
    dotted->SetStart(Vector3(0, 0, 1), Vector3(0, 1, 1));
    engine.Step();
    EXPECT_TRUE(cap->enabled());
    // Dots repeat once per line width: 0.5 wide gives a scale of 2.
    EXPECT_EQ(line->material()->mainTextureScale, platform::Vector2(2.0f, 1.0f));

    dotted->ClearLine();
    // Several frames, so that a per-frame update which brought back a point or the cap would be
    // noticed.
    for (int i = 0; i < 5; ++i) engine.Step();
    EXPECT_FALSE(cap->enabled());
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_EQ(dotted->currPtCount, 0);

    dotted->SetStart(Vector3(2, 0, 1), Vector3(2, 1, 1));
    engine.Step();
    EXPECT_TRUE(cap->enabled());
    EXPECT_EQ(line->positionCount(), 1);
}

TEST_F(DottedLineTest, LineWithoutWidthWarnsOnceAndKeepsDrawing) {
    platform::LogCapture log;
    // The dot scale is one over the width, so a zero width has no usable scale.
    line->startWidth = 0.0f;
    // Puts a known scale in place first, since the frame in SetUp ran with a width of 0.5. Finding
    // it unchanged afterwards shows that the update was skipped.
    line->material()->mainTextureScale = platform::Vector2(1, 1);
    dotted->SetStart(Vector3(0, 0, 1), Vector3(0, 1, 1));
    // Three frames at zero width, yet one warning is expected, so the warning must not repeat with
    // each frame.
    for (int i = 0; i < 3; ++i) engine.Step();
    EXPECT_EQ(log.CountAtLeast(platform::LogLevel::Warning), 1);
    EXPECT_EQ(line->material()->mainTextureScale, platform::Vector2(1.0f, 1.0f));
    EXPECT_TRUE(cap->enabled());
}

TEST(DrawnLineTemplatesTest, TemplatesComeWiredAndEmpty) {
    TestEngine engine;
    platform::GameObject* dottedObject = platform::Templates::Instantiate(DottedLine::kTemplate);
    ASSERT_NE(dottedObject, nullptr);
    auto* dotted = dottedObject->GetComponent<DottedLine>();
    ASSERT_NE(dotted, nullptr);
    ASSERT_TRUE(dotted->lineCap);
    // The cap is checked after a frame without SetStart: an instance that has not been started
    // shows no cap.
    engine.Step();
    EXPECT_FALSE(dotted->lineCap->enabled());
    dotted->SetStart(Vector3(0, 0, 1), Vector3(1, 0, 1));
    engine.Step();
    EXPECT_TRUE(dotted->lineCap->enabled());
    ASSERT_TRUE(dotted->lineRenderer);
    EXPECT_EQ(dotted->lineRenderer->positionCount(), 1);
    // Worked out from the template's own width, so the check still holds when that width is
    // changed.
    EXPECT_NEAR(dotted->lineRenderer->material()->mainTextureScale.x, 1.0f / dotted->lineRenderer->startWidth,
                1e-4f);

    platform::GameObject* doubledObject = platform::Templates::Instantiate(DoubledLine::kTemplate);
    ASSERT_NE(doubledObject, nullptr);
    auto* doubled = doubledObject->GetComponent<DoubledLine>();
    ASSERT_TRUE(doubled->topLine);
    ASSERT_TRUE(doubled->botLine);
    EXPECT_EQ(doubled->topLine->positionCount(), 2);
    EXPECT_EQ(doubled->botLine->positionCount(), 2);
    // A narrower top layer leaves the bottom one showing along both edges.
    EXPECT_LT(doubled->topLine->startWidth, doubled->botLine->startWidth);
}

TEST(DoubledLineTest, BothLayersMoveTogetherAndTakeTheirOwnColours) {
    TestEngine engine;
    platform::GameObject* go = platform::GameObject::Create("Connector");
    auto* doubled = go->AddComponent<DoubledLine>();
    auto* top = platform::GameObject::Create("Top", go->transform())->AddComponent<platform::LineRenderer>();
    auto* bot =
        platform::GameObject::Create("Bottom", go->transform())->AddComponent<platform::LineRenderer>();
    // Both renderers need two points before SetPosition can address index 1.
    top->SetPositionCount(2);
    bot->SetPositionCount(2);
    doubled->topLine = top;
    doubled->botLine = bot;

    doubled->SetPosition(1, Vector3(4, 2, 0));
    doubled->SetSortingOrder(7);
    const platform::Color yellow(1, 0.92f, 0.016f, 1);
    // The first colour goes to both ends of the top layer and the second to both ends of the
    // bottom one, here leaving the bottom fully transparent.
    doubled->SetColor(yellow, platform::Color::Clear());
    for (auto* l : {top, bot}) {
        EXPECT_EQ(l->GetPosition(1), Vector3(4, 2, 0));
        EXPECT_EQ(l->sortingOrder, 7);
    }
    EXPECT_EQ(top->startColor(), yellow);
    EXPECT_EQ(top->endColor(), yellow);
    EXPECT_EQ(bot->startColor().a, 0.0f);
    EXPECT_EQ(bot->endColor().a, 0.0f);

    // A template missing its bottom line still drives the top one.
    doubled->botLine = nullptr;
    doubled->SetPosition(0, Vector3(1, 1, 0));
    EXPECT_EQ(top->GetPosition(0), Vector3(1, 1, 0));
}

}  // namespace

// Scroll view: the content follows a drag, rubber-bands and springs back past its ends, stops at
// them when clamped, glides on after a flick, and takes drags forwarded by another handler.
#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTestKit.h"

namespace platform::ui {
namespace {

using testkit::Add;
using testkit::Finger;
using testkit::MakeCanvas;
using testkit::MakeRect;

// A 200 x 100 view at the screen centre over an 800 wide row that starts at the view's left edge.
class ScrollRectTest : public ::testing::Test {
protected:
    testing_support::TestEngine engine;
    testkit::ScreenSize screen{800, 600};
    Finger finger{engine};
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;

    const Vector2 centre{400, 300};

    void SetUp() override {
        Canvas* canvas = MakeCanvas();
        RectTransform* view = MakeRect("view", canvas->transform(), {200, 100});
        Add<Image>(view);
        Add<RectMask2D>(view);
        content = MakeRect("content", view, {800, 100}, {0, 0}, {0, 0.5f});
        content->SetPivot({0, 0.5f});
        content->SetAnchoredPosition({0, 0});
        scroll = Add<ScrollRect>(view);
        scroll->content = content;
        scroll->vertical = false;
        engine.Step();
    }
    float X() const { return content->anchoredPosition().x; }
};

TEST_F(ScrollRectTest, ContentFollowsTheDragOnceItStarts) {
    scroll->inertia = false;
    finger.Down(centre);
    for (int i = 1; i <= 10; ++i) finger.MoveTo(centre - Vector2{10.0f * static_cast<float>(i), 0});
    // The drag begins at the 10 pixel threshold, so the first 10 pixels are not scrolled.
    EXPECT_NEAR(-90, X(), 0.01f);
    EXPECT_TRUE(scroll->isDragging());
    finger.Up();
    engine.Advance(1.0f);
    EXPECT_NEAR(-90, X(), 0.01f);
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollRectTest, PastTheEndElasticStretchesAndSpringsBackClampedStops) {
    finger.Down(centre);
    for (int i = 1; i <= 10; ++i) finger.MoveTo(centre + Vector2{10.0f * static_cast<float>(i), 0});
    EXPECT_GT(X(), 10);
    EXPECT_LT(X(), 60);  // the band gives less than the finger's 90
    finger.Up();
    engine.Advance(1.0f);
    EXPECT_NEAR(0, X(), 0.5f);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    finger.Drag(Finger::Line(centre, centre + Vector2{100, 0}, 10));
    EXPECT_NEAR(0, X(), 0.01f);
}

TEST_F(ScrollRectTest, FlickGlidesOnAndStopsInsideTheEnds) {
    finger.Drag(Finger::Line(centre, centre - Vector2{120, 0}, 4));
    const float released = X();
    engine.Step();
    engine.Step();
    EXPECT_LT(X(), released - 1);  // still moving
    engine.Advance(6.0f);
    EXPECT_EQ(Vector2{}, scroll->velocity());
    EXPECT_GE(X(), -600.5f);
    EXPECT_LT(X(), released);
}

TEST_F(ScrollRectTest, NormalizedPositionMapsTheEnds) {
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(-600, X(), 0.01f);
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(-300, X(), 0.01f);
    EXPECT_NEAR(0.5f, scroll->horizontalNormalizedPosition(), 1e-4f);
    content->SetAnchoredPosition({-150, 0});
    EXPECT_NEAR(0.25f, scroll->normalizedPosition().x, 1e-4f);
}

TEST_F(ScrollRectTest, DragTakenByAnItemReachesTheScrollViewOnlyWhenForwarded) {
    RectTransform* item =
        MakeRect("item", content, {100, 100}, {100, 0}, {0, 0.5f});  // under the screen centre
    Add<Image>(item);
    auto* trigger = Add<EventTrigger>(item);
    scroll->inertia = false;

    finger.Drag(Finger::Line(centre, centre - Vector2{100, 0}, 10));
    EXPECT_NEAR(0, X(), 0.01f);  // the trigger took the drag for itself

    GameObject* view = scroll->gameObject();
    trigger->AddListener(EventTriggerType::BeginDrag, [view](PointerEventData& d) {
        ExecuteEvents::Execute(view, d, &IBeginDragHandler::OnBeginDrag);
    });
    trigger->AddListener(EventTriggerType::Drag, [view](PointerEventData& d) {
        ExecuteEvents::Execute(view, d, &IDragHandler::OnDrag);
    });
    trigger->AddListener(EventTriggerType::EndDrag, [view](PointerEventData& d) {
        ExecuteEvents::Execute(view, d, &IEndDragHandler::OnEndDrag);
    });
    finger.Drag(Finger::Line(centre, centre - Vector2{100, 0}, 10));
    EXPECT_NEAR(-90, X(), 0.01f);
    EXPECT_FALSE(scroll->isDragging());
}

}  // namespace
}  // namespace platform::ui

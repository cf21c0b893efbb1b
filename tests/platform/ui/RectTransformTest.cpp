// Rect layout: anchors, pivots and offsets against the canvas at two screen sizes, the scaler,
// sizing with the current anchors, re-placement after a parent resize and reparenting.
#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestKit.h"

namespace platform::ui {
namespace {

using testkit::MakeCanvas;
using testkit::MakeRect;

// Builds small trees of rects under a canvas, lets the layout run and compares the resulting world
// rectangles with values worked out by hand. WorldRect turns the corners into a lower-left origin
// with a size, y pointing up, and ExpectRect compares that within a small tolerance. Tests that
// depend on the screen size or the scaler step a frame first, while those that change a rect
// directly read the result at once. Each test makes its own engine before the screen size and the
// canvas.
Rect WorldRect(const RectTransform* rt) {
    Vector3 c[4];
    rt->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

void ExpectRect(const Rect& expected, const Rect& actual, const std::string& what) {
    EXPECT_NEAR(expected.x, actual.x, 1e-3f) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-3f) << what;
    EXPECT_NEAR(expected.width, actual.width, 1e-3f) << what;
    EXPECT_NEAR(expected.height, actual.height, 1e-3f) << what;
}

struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // A function of the screen size, so one row serves both screens.
    std::function<Rect(float w, float h)> expected;  // pixels on a w x h screen at scale 1
};

TEST(RectTransformTest, AnchorsPlaceElementsOnTwoScreenSizes) {
    const std::vector<AnchorCase> cases = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {0, 0},
         [](float w, float h) {
             // The anchors meet at the screen centre and the pivot is the middle of the rect, so
             // half the size comes off each way: (300, 250) on 800 x 600.
             return Rect{w / 2 - 100, h / 2 - 50, 200, 100};
         }},
        {"top-left corner",
         {0, 1},
         {0, 1},
         {0, 1},
         {100, 50},
         {20, -30},
         [](float, float h) {
             // The pivot, the rect's top-left corner, lands at (20, h - 30). The lower edge is 50
             // below that, at h - 80, which is 520 on a 600 high screen.
             return Rect{20, h - 80, 100, 50};
         }},
        {"bottom-right corner",
         {1, 0},
         {1, 0},
         {1, 0},
         {50, 50},
         {-5, 5},
         [](float w, float) {
             // The right edge sits 5 inside the screen and the rect is 50 wide, so it starts at w
             // - 55, or 745 on an 800 wide screen.
             return Rect{w - 55, 5, 50, 50};
         }},
        {"stretched with a 10 px margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -20},
         {0, 0},
         [](float w, float h) {
             // With spread anchors the size delta is added to the distance between them: 800 - 20
             // = 780. The centred pivot shares the missing 20 equally, 10 to each side.
             return Rect{10, 10, w - 20, h - 20};
         }},
        {"top bar",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 40},
         {0, 0},
         [](float w, float h) {
             // The two axes differ: x anchors are spread, so the width is w + 0, while y anchors
             // coincide at the top, so the height is the delta itself, 40.
             return Rect{0, h - 40, w, 40};
         }},
        {"right half, pivot off centre",
         {0.5f, 0},
         {1, 1},
         {0, 0},
         {0, 0},
         {0, 0},
         [](float w, float h) {
             // With no size delta and no offset the rect fills its anchor area exactly, so the
             // corner pivot does not move it.
             return Rect{w / 2, 0, w / 2, h};
         }},
    };
    for (const Vector2 screen : {Vector2{800, 600}, Vector2{1280, 720}}) {
        testing_support::TestEngine engine;
        testkit::ScreenSize size(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Canvas* canvas = MakeCanvas();
        std::vector<RectTransform*> rects;
        for (const AnchorCase& c : cases) {
            RectTransform* rt = MakeRect(c.name, canvas->transform(), {}, {});
            rt->SetAnchors(c.anchorMin, c.anchorMax);
            rt->SetPivot(c.pivot);
            rt->SetSizeDelta(c.sizeDelta);
            rt->SetAnchoredPosition(c.anchoredPosition);
            rects.push_back(rt);
        }
        engine.Step();
        for (size_t i = 0; i < cases.size(); ++i)
            ExpectRect(cases[i].expected(screen.x, screen.y), WorldRect(rects[i]),
                       std::string(cases[i].name) + " at " + std::to_string(static_cast<int>(screen.x)));
    }
}

TEST(RectTransformTest, ElementsFollowAScreenResizeAtTheNextFrame) {
    testing_support::TestEngine engine;
    testkit::ScreenSize size(800, 600);
    Canvas* canvas = MakeCanvas();
    // The pivot set below is the top-right corner, so that corner lies at (790, 590) and the
    // lower-left one at (690, 540).
    RectTransform* corner = MakeRect("corner", canvas->transform(), {100, 50}, {-10, -10}, {1, 1});
    corner->SetPivot({1, 1});
    RectTransform* child = MakeRect("child", corner, {20, 20}, {0, 0}, {0, 0});  // at the corner's lower-left
    engine.Step();
    ExpectRect({690, 540, 100, 50}, WorldRect(corner), "before");
    Screen::SetSize(1024, 768);
    engine.Step();
    // Still 10 from the right and top edges: 1024 - 10 - 100 = 914 and 768 - 10 - 50 = 708.
    ExpectRect({914, 708, 100, 50}, WorldRect(corner), "after");
    // The child is centred on its parent's lower-left corner, so it starts 10 to the left of and
    // below (914, 708).
    ExpectRect({904, 698, 20, 20}, WorldRect(child), "child after");
    // The resize moves the world rectangle only; the stored offset from the anchor stays as it was
    // set.
    EXPECT_EQ(Vector2(-10, -10), corner->anchoredPosition());
}

TEST(RectTransformTest, ScalerScalesTheCanvasToTheReferenceResolution) {
    struct Case {
        Vector2 screen;
        float match;
        CanvasScaler::ScreenMatchMode mode;
        float scale;
    };
    // Match 0 follows the width ratio and 1 the height ratio. Between them the ratios blend on a
    // logarithmic scale: 2 and 0.5 at one half give 1, where a plain average would give 1.25.
    // Expand takes the smaller ratio and Shrink the larger.
    const std::vector<Case> cases = {
        {{1600, 1200}, 0.0f, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 2.0f},
        {{1600, 600}, 1.0f, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f},
        {{1600, 600}, 0.0f, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 2.0f},
        {{1600, 300}, 0.5f, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f},  // 2x wide, 0.5x high
        {{1600, 300}, 0.0f, CanvasScaler::ScreenMatchMode::Expand, 0.5f},
        {{1600, 300}, 0.0f, CanvasScaler::ScreenMatchMode::Shrink, 2.0f},
    };
    for (const Case& c : cases) {
        testing_support::TestEngine engine;
        testkit::ScreenSize size(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        Canvas* canvas = MakeCanvas();
        auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {800, 600};
        scaler->matchWidthOrHeight = c.match;
        scaler->screenMatchMode = c.mode;
        RectTransform* box = MakeRect("box", canvas->transform(), {100, 100});
        engine.Step();
        EXPECT_NEAR(c.scale, canvas->scaleFactor(), 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
        const Rect r = WorldRect(box);
        EXPECT_NEAR(100 * c.scale, r.width, 1e-3f);
        EXPECT_NEAR(c.screen.x / 2, r.center().x, 1e-3f);
        // The canvas rect covers the screen in canvas units.
        EXPECT_NEAR(c.screen.x / c.scale, canvas->rectTransform()->rect().width, 1e-3f);
    }
}

TEST(RectTransformTest, SizeWithCurrentAnchorsAndOffsets) {
    testing_support::TestEngine engine;
    testkit::ScreenSize size(800, 600);
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("panel", canvas->transform(), {400, 300});
    RectTransform* fill = MakeRect("fill", panel, {});
    fill->StretchToParent();
    EXPECT_EQ(400, fill->rect().width);

    fill->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(100, fill->rect().width);
    // The anchors stay spread over the parent's 400, so a width of 100 is stored as 100 - 400 =
    // -300.
    EXPECT_FLOAT_EQ(-300, fill->sizeDelta().x);
    EXPECT_FLOAT_EQ(300, fill->rect().height);

    fill->StretchToParent();
    fill->SetOffsetMin({10, 20});
    fill->SetOffsetMax({-30, -40});
    const Rect r = WorldRect(fill);
    // The panel's lower-left corner is at (200, 150). The offsets cut 10 + 30 from the width and
    // 20 + 40 from the height, leaving 360 x 240.
    ExpectRect({200 + 10, 150 + 20, 400 - 40, 300 - 60}, r, "offsets");
    EXPECT_EQ(Vector2(10, 20), fill->offsetMin());
    EXPECT_EQ(Vector2(-30, -40), fill->offsetMax());

    // A parent resize re-lays the stretched child at once.
    panel->SetSizeDelta({200, 100});
    // The panel shrinks about its centre, so its corner moves to (300, 250). The offsets hold, and
    // the child becomes 160 x 40 without a frame in between.
    ExpectRect({300 + 10, 250 + 20, 200 - 40, 100 - 60}, WorldRect(fill), "after parent resize");
}

TEST(RectTransformTest, ReparentingKeepsAnchoredPlacementOrWorldPlacement) {
    testing_support::TestEngine engine;
    testkit::ScreenSize size(800, 600);
    Canvas* canvas = MakeCanvas();
    RectTransform* left = MakeRect("left", canvas->transform(), {200, 200}, {-200, 0});
    RectTransform* right = MakeRect("right", canvas->transform(), {300, 300}, {200, 0});
    RectTransform* item = MakeRect("item", left, {50, 50}, {10, 0}, {0, 1});  // near the top-left corner

    // Local values kept: the same anchored spot in the new parent.
    item->SetParent(right, false);
    EXPECT_EQ(Vector2(10, 0), item->anchoredPosition());
    // The new parent's top-left corner is at (450, 450). The item's centre lies 10 to the right of
    // it, and half its size of 50 comes off both ways.
    ExpectRect({450 + 10 - 25, 450 - 25, 50, 50}, WorldRect(item), "local kept");

    // World kept: the same place on screen, the anchored position read anew.
    const Rect before = WorldRect(item);
    item->SetParent(left, true);
    ExpectRect(before, WorldRect(item), "world kept");
    // The item's centre is at (460, 450) and the top-left corner of the old parent at (100, 400),
    // which leaves (360, 50).
    EXPECT_EQ(Vector2(460 - 100, 450 - 400), item->anchoredPosition());  // centre less the top-left anchor
}

TEST(RectTransformTest, NewElementStartsAtItsParentsCentreWhateverThePivot) {
    testing_support::TestEngine engine;
    testkit::ScreenSize size(800, 600);
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = MakeRect("parent", canvas->transform(), {200, 100});
    parent->SetPivot({0, 0});
    // Made without MakeRect, which would set the anchors and position itself and hide the defaults
    // under test.
    auto* child = static_cast<RectTransform*>(
        GameObject::CreateWithTransform<RectTransform>("child", parent)->transform());
    EXPECT_EQ(Vector2(0, 0), child->anchoredPosition());
    // Local position counts from the parent's pivot, here its lower-left corner, so the centre of
    // a 200 x 100 parent reads (100, 50).
    EXPECT_EQ(Vector3(100, 50, 0), child->localPosition());
}

}  // namespace
}  // namespace platform::ui

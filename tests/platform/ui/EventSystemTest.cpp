// Pointer routing: the top-most element takes the touch, UI blocks the world beneath, canvas groups
// and masks decide what can be hit, drags take the pointer from the pressed object.
#include <gtest/gtest.h>

#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2DRaycaster.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiTestKit.h"

namespace platform::ui {
namespace {

using testkit::Add;
using testkit::Finger;
using testkit::MakeCanvas;
using testkit::MakeRect;
using testkit::PointerRecorder;

// An 800 x 600 screen over an 8 x 6 world: a world tile under the screen centre, an overlay canvas.
class EventSystemTest : public ::testing::Test {
protected:
    // Declared before finger, which is built from it: members are constructed in this order and
    // destroyed in reverse, so the engine outlives the finger.
    testing_support::TestEngine engine;
    testkit::ScreenSize screen{800, 600};
    Finger finger{engine};
    Canvas* canvas = nullptr;
    PointerRecorder* world = nullptr;
    Physics2DRaycaster* raycaster = nullptr;

    const Vector2 centre{400, 300};

    void SetUp() override {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        // Half the view height in world units: 6 units over 600 pixels make 100 pixels per unit,
        // so the tile's box covers x 300 to 500 and y 200 to 400.
        cam->AddComponent<Camera>()->orthographicSize = 3.0f;
        raycaster = cam->AddComponent<Physics2DRaycaster>();
        GameObject* tile = GameObject::Create("world tile");
        tile->AddComponent<BoxCollider2D>()->size = {2, 2};  // 200 x 200 pixels round the centre
        world = tile->AddComponent<PointerRecorder>();
        canvas = MakeCanvas();
    }

    // The tests here leave pos at zero, which puts the button in the middle of its parent and so
    // under the fixture's centre point.
    Button* MakeButton(const std::string& name, Transform* parent, Vector2 size, Vector2 pos = {}) {
        RectTransform* rt = MakeRect(name, parent, size, pos);
        Add<Image>(rt);
        return Add<Button>(rt);
    }
};

TEST_F(EventSystemTest, WorldObjectsGetTapsThroughTheCameraRaycaster) {
    finger.Tap(centre);
    EXPECT_EQ(1, world->downs);
    EXPECT_EQ(1, world->ups);
    EXPECT_EQ(1, world->clicks);
    EXPECT_FALSE(EventSystem::IsPointerOverUI());

    raycaster->SetEnabled(false);  // a screen can switch world taps off
    finger.Tap(centre);
    EXPECT_EQ(1, world->clicks);
}

TEST_F(EventSystemTest, ButtonAboveTheWorldTakesTheTouch) {
    Button* button = MakeButton("button", canvas->transform(), {100, 60});
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });

    finger.Down(centre);
    EXPECT_TRUE(EventSystem::IsPointerOverUI(0));
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    // Finger 3 never went down, so the answer depends on the pointer asked for.
    EXPECT_FALSE(EventSystem::IsPointerOverUI(3));
    EXPECT_TRUE(button->IsPressed());
    engine.Step();
    finger.Up();
    EXPECT_EQ(1, clicks);
    // The counters only grow, so the sum is zero only if the world saw no down, no up and no
    // click.
    EXPECT_EQ(0, world->downs + world->ups + world->clicks);

    // Beside the button, still over the tile: the world gets it.
    finger.Tap(centre + Vector2{80, 0});
    // The tap at x 480 is past the button's right edge at 450 but short of the tile's at 500.
    EXPECT_EQ(1, clicks);
    EXPECT_EQ(1, world->clicks);
}

TEST_F(EventSystemTest, LaterSiblingsAndHigherCanvasesAreOnTop) {
    RectTransform* a = MakeRect("a", canvas->transform(), {100, 100});
    auto* ra = Add<PointerRecorder>(a);
    Add<Image>(a);
    RectTransform* b = MakeRect("b", canvas->transform(), {100, 100});
    auto* rb = Add<PointerRecorder>(b);
    Add<Image>(b);

    // Both rects cover the same pixels, so only sibling order can decide; b was made last and lies
    // on top.
    finger.Tap(centre);
    EXPECT_EQ(0, ra->clicks);
    EXPECT_EQ(1, rb->clicks);

    // Puts b beneath a. The counters are never reset, so b keeps its 1 from the first tap.
    b->SetAsFirstSibling();
    finger.Tap(centre);
    EXPECT_EQ(1, ra->clicks);
    EXPECT_EQ(1, rb->clicks);

    // A canvas made earlier but sorted higher covers the first one.
    Canvas* top = MakeCanvas("top", 5);
    RectTransform* c = MakeRect("c", top->transform(), {100, 100});
    Add<Image>(c);
    auto* rc = Add<PointerRecorder>(c);
    canvas->sortingOrder = 1;
    finger.Tap(centre);
    EXPECT_EQ(1, rc->clicks);
    // 9 beats the other canvas's 5, so the tap comes back to this canvas, where a is still the
    // later sibling and gets its second click.
    canvas->sortingOrder = 9;
    finger.Tap(centre);
    EXPECT_EQ(1, rc->clicks);
    EXPECT_EQ(2, ra->clicks);
}

TEST_F(EventSystemTest, CanvasGroupsDecideWhatTheyLetThrough) {
    struct Case {
        const char* name;
        bool interactable, blocksRaycasts;
        float alpha;
        int buttonClicks, worldClicks;
        bool overUI;
    };
    // A button click needs both flags. The world gets the tap only where blocksRaycasts is false,
    // and overUI equals that flag. Alpha changes none of the results: the second row expects the
    // same as the first.
    const Case cases[] = {
        {"open group", true, true, 1.0f, 1, 0, true},
        {"invisible but open", true, true, 0.0f, 1, 0, true},
        {"not interactable: blocks, takes nothing", false, true, 1.0f, 0, 0, true},
        {"not blocking: falls through to the world", true, false, 1.0f, 0, 1, false},
    };
    for (const Case& c : cases) {
        RectTransform* panel = MakeRect(c.name, canvas->transform(), {300, 300});
        auto* group = Add<CanvasGroup>(panel);
        group->interactable = c.interactable;
        group->blocksRaycasts = c.blocksRaycasts;
        group->SetAlpha(c.alpha);
        Button* button = MakeButton("button", panel, {100, 100});
        // A second handler on the button's own object, to show that the group withholds clicks
        // from the whole object and not just from the Button.
        auto* recorder = Add<PointerRecorder>(static_cast<RectTransform*>(button->transform()));
        int clicks = 0;
        button->onClick.AddListener([&clicks] { ++clicks; });
        // The world recorder lives through all the cases, so each one counts from where the last
        // left off.
        const int worldBefore = world->clicks;

        finger.Down(centre);
        EXPECT_EQ(c.overUI, EventSystem::IsPointerOverUI(0)) << c.name;
        finger.Up();
        EXPECT_EQ(c.buttonClicks, clicks) << c.name;
        EXPECT_EQ(c.buttonClicks, recorder->clicks) << c.name;
        EXPECT_EQ(c.worldClicks, world->clicks - worldBefore) << c.name;
        // The group's flag reaches the button although its own interactable is never touched;
        // blocksRaycasts has no say in it.
        EXPECT_EQ(c.interactable, button->IsInteractable()) << c.name;
        // Removed at once, not at the end of the frame: in the last row the tap would otherwise
        // fall through to an earlier panel's button instead of the world.
        DestroyImmediate(panel->gameObject());
    }
}

TEST_F(EventSystemTest, DisabledButtonShowsItsDisabledTintAndIgnoresTaps) {
    Button* button = MakeButton("button", canvas->transform(), {100, 60});
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    button->interactable = false;
    engine.Step();
    engine.Step();
    EXPECT_EQ(button->colors.disabledColor, button->GetTargetGraphic()->tint());
    finger.Tap(centre);
    EXPECT_EQ(0, clicks);
    EXPECT_EQ(0, world->clicks);  // a disabled button still covers the world

    button->interactable = true;
    // The tint is compared exactly below, so any change of colour over time must have finished by
    // then.
    engine.Advance(0.5f);
    EXPECT_EQ(button->colors.normalColor, button->GetTargetGraphic()->tint());
    finger.Tap(centre);
    EXPECT_EQ(1, clicks);
}

TEST_F(EventSystemTest, DragTakesThePointerFromThePressedButton) {
    RectTransform* list = MakeRect("list", canvas->transform(), {400, 400});
    // The list has no Image of its own; it gets the drag as the parent of the pressed button.
    auto* dragTarget = Add<PointerRecorder>(list);
    Button* button = MakeButton("button", list, {200, 200});
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    auto* buttonRecorder = Add<PointerRecorder>(static_cast<RectTransform*>(button->transform()));

    // A short wobble under the drag threshold is still a tap.
    finger.Drag({centre, centre + Vector2{3, 2}, centre + Vector2{5, 0}});
    EXPECT_EQ(1, clicks);
    EXPECT_EQ(0, dragTarget->beginDrags);

    // The button's own recorder takes drags itself; take it off so the drag goes to the list.
    buttonRecorder->SetEnabled(false);
    finger.Drag(Finger::Line(centre, centre + Vector2{60, 0}, 6));
    // The finger is let go at x 460, still over the button, which reaches to 500. It is the drag
    // that cancels the click, not leaving the button.
    EXPECT_EQ(1, clicks);
    EXPECT_EQ(1, dragTarget->beginDrags);
    EXPECT_EQ(1, dragTarget->endDrags);
    // The line has six moves of 10 pixels; the bound leaves room for one spent on passing the drag
    // threshold.
    EXPECT_GE(dragTarget->drags, 5);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(EventSystemTest, RectMaskClipsHitsAndSendsThemBeneath) {
    RectTransform* view = MakeRect("view", canvas->transform(), {100, 100});
    Add<RectMask2D>(view);
    RectTransform* wide = MakeRect("wide", view, {400, 100});
    Add<Image>(wide);
    auto* recorder = Add<PointerRecorder>(wide);

    finger.Tap(centre + Vector2{40, 0});  // inside the mask
    EXPECT_EQ(1, recorder->clicks);
    // x 490 lies on the wide image, which reaches to 600, but outside the mask, which ends at 450,
    // and still on the tile, which ends at 500.
    finger.Tap(centre + Vector2{90, 0});  // on the clipped part: the world tile beneath
    EXPECT_EQ(1, recorder->clicks);
    EXPECT_EQ(1, world->clicks);
}

TEST_F(EventSystemTest, HandlerDestroyedWhilePressedIsForgotten) {
    Button* button = MakeButton("button", canvas->transform(), {100, 60});
    finger.Down(centre);
    // Destroyed in the middle of the press, so the move and the release that follow must cope with
    // a pressed object that no longer exists.
    DestroyImmediate(button->gameObject());
    // x 450 is still over the tile, now the top-most thing there, yet the release must not turn
    // into a click on it.
    finger.MoveTo(centre + Vector2{50, 0});
    finger.Up();
    EXPECT_EQ(0, world->clicks);  // the press belonged to the button
    // A new press starts afresh and reaches the tile, so nothing of the old one is left behind.
    finger.Tap(centre);
    EXPECT_EQ(1, world->clicks);
}

}  // namespace
}  // namespace platform::ui

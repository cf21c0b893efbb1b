// Scroll-snap row: paging by index, settling after slow drags and flicks, and re-reading its items.
#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/ui/HorizontalScrollSnap.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UiTestKit.h"

namespace platform::ui {
namespace {

using testkit::Add;
using testkit::Finger;
using testkit::MakeCanvas;
using testkit::MakeRect;

// A 100 x 100 view at the screen centre; five 100 wide items in a row.
class HorizontalScrollSnapTest : public ::testing::Test {
protected:
    testing_support::TestEngine engine;
    testkit::ScreenSize screen{800, 600};
    Finger finger{engine};
    HorizontalScrollSnap* snap = nullptr;
    RectTransform* content = nullptr;
    std::vector<RectTransform*> items;
    std::vector<int> pages;

    const Vector2 centre{400, 300};

    void SetUp() override {
        Canvas* canvas = MakeCanvas();
        RectTransform* view = MakeRect("view", canvas->transform(), {100, 100});
        Add<Image>(view);
        Add<RectMask2D>(view);
        content = MakeRect("content", view, {0, 100});
        for (int i = 0; i < 5; ++i) items.push_back(MakeItem("item " + std::to_string(i)));
        snap = Add<HorizontalScrollSnap>(view);
        snap->startingScreen = 2;
        snap->onSelectionPageChanged.AddListener([this](int p) { pages.push_back(p); });
        engine.Step();
    }
    RectTransform* MakeItem(const std::string& name) {
        RectTransform* rt = MakeRect(name, content, {100, 100});
        Add<Image>(rt);
        return rt;
    }
    // Which item stands at the view's centre (-1: none).
    int Centred() const {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] && std::fabs(items[i]->position().x - centre.x) < 0.5f) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(HorizontalScrollSnapTest, StartsOnItsStartingScreenAndGoesToScreens) {
    EXPECT_EQ(2, Centred());
    EXPECT_EQ(2, snap->CurrentPage());
    EXPECT_EQ(5, snap->pageCount());

    snap->GoToScreen(4, true);
    EXPECT_EQ(4, Centred());
    snap->GoToScreen(1);
    EXPECT_EQ(1, snap->CurrentPage());
    engine.Step();
    EXPECT_EQ(-1, Centred());  // gliding
    engine.Advance(1.5f);
    EXPECT_EQ(1, Centred());
    EXPECT_EQ((std::vector<int>{4, 1}), pages);  // it started on 2

    snap->GoToScreen(9, true);  // clamped, with a warning
    EXPECT_EQ(4, Centred());
    EXPECT_TRUE(engine.log().Contains(LogLevel::Warning, "no item 9 of 5"));
}

TEST_F(HorizontalScrollSnapTest, NextAndPreviousStopAtTheEnds) {
    snap->GoToScreen(4, true);
    snap->NextScreen();
    EXPECT_EQ(4, snap->CurrentPage());
    snap->PreviousScreen();
    snap->PreviousScreen();
    engine.Advance(1.5f);
    EXPECT_EQ(2, Centred());
    snap->GoToScreen(0, true);
    snap->PreviousScreen();
    EXPECT_EQ(0, snap->CurrentPage());
}

TEST_F(HorizontalScrollSnapTest, ReleaseSettlesOnTheNearestItemUnlessFlicked) {
    struct Case {
        const char* name;
        float distance;  // pixels to the left
        int moves;
        int page;
    };
    const Case cases[] = {
        {"slow, under half an item: back", 40, 40, 2},
        {"slow, past half an item: next", 70, 70, 3},
        {"flick, short: next", 60, 3, 3},
        {"flick to the right: previous", -60, 3, 1},
    };
    for (const Case& c : cases) {
        snap->GoToScreen(2, true);
        finger.Drag(Finger::Line(centre, centre - Vector2{c.distance, 0}, c.moves));
        engine.Advance(1.5f);
        EXPECT_EQ(c.page, Centred()) << c.name;
        EXPECT_EQ(c.page, snap->CurrentPage()) << c.name;
    }
    // A flick past the last item goes nowhere.
    snap->GoToScreen(4, true);
    finger.Drag(Finger::Line(centre, centre - Vector2{60, 0}, 3));
    engine.Advance(1.5f);
    EXPECT_EQ(4, Centred());
}

TEST_F(HorizontalScrollSnapTest, RowReflowsWhenItemsChange) {
    // An item switched off takes no room: the later ones close up.
    items[1]->gameObject()->SetActive(false);
    engine.Step();
    EXPECT_NEAR(items[0]->position().x + 100, items[2]->position().x, 0.01f);
    items[1]->gameObject()->SetActive(true);
    engine.Step();
    EXPECT_NEAR(items[0]->position().x + 200, items[2]->position().x, 0.01f);

    // Appended: the row stays on its item.
    RectTransform* extra = MakeItem("extra");
    snap->AddChild(extra->gameObject());
    items.push_back(extra);
    engine.Step();
    EXPECT_EQ(6, snap->pageCount());
    EXPECT_EQ(2, Centred());
    EXPECT_NEAR(items[4]->position().x + 100, extra->position().x, 0.01f);

    // Removed and refreshed: the row keeps its left edge and closes up; the page is read from it.
    Destroy(items[0]->gameObject());
    items[0] = nullptr;
    engine.Step();
    snap->Refresh();
    EXPECT_EQ(5, snap->pageCount());
    EXPECT_EQ(3, Centred());
    EXPECT_EQ(2, snap->CurrentPage());
}

TEST_F(HorizontalScrollSnapTest, SetItemsGivesTheDisplayOrder) {
    std::vector<Transform*> reversed(items.rbegin(), items.rend());
    snap->SetItems(reversed);
    snap->GoToScreen(0, true);
    EXPECT_EQ(4, Centred());
    EXPECT_EQ(0, items[4]->GetSiblingIndex());
    EXPECT_NEAR(items[4]->position().x + 400, items[0]->position().x, 0.01f);
}

}  // namespace
}  // namespace platform::ui

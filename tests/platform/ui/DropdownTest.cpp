// Dropdown: value changes and their notifications, the caption, and the list opened by a click.
#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestKit.h"

namespace platform::ui {
namespace {

using testkit::Add;
using testkit::Finger;
using testkit::MakeCanvas;
using testkit::MakeRect;

class DropdownTest : public ::testing::Test {
protected:
    testing_support::TestEngine engine;
    testkit::ScreenSize screen{800, 600};
    Finger finger{engine};
    Canvas* canvas = nullptr;
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    std::vector<int> changes;

    void SetUp() override {
        canvas = MakeCanvas();
        RectTransform* rt =
            MakeRect("dropdown", canvas->transform(), {200, 40}, {0, 100});  // centre (400, 400)
        Add<Image>(rt);
        dropdown = Add<Dropdown>(rt);
        RectTransform* label = MakeRect("label", rt, {});
        label->StretchToParent();
        caption = Add<Text>(label);
        caption->fontSize = 20;
        dropdown->captionText = caption;
        dropdown->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
    }

    // Screen centre of option i in the open list (the list opens below the dropdown, 4 px inside).
    static Vector2 OptionCentre(int i) { return {400, 380 - 4 - 20 - 40.0f * static_cast<float>(i)}; }

    GameObject* List() const { return FindGameObject("Dropdown List"); }
};

TEST_F(DropdownTest, SetValueNotifiesOnlyChangesAndClamps) {
    dropdown->AddOptions({"Month", "January", "February"});
    dropdown->SetValueWithoutNotify(1);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ("January", caption->text);

    dropdown->SetValue(1);
    EXPECT_TRUE(changes.empty());
    dropdown->SetValue(2);
    dropdown->SetValue(99);  // clamped to the last option: no change
    dropdown->SetValue(-3);
    EXPECT_EQ((std::vector<int>{2, 0}), changes);
    EXPECT_EQ("Month", caption->text);

    dropdown->ClearOptions();
    dropdown->SetValue(4);
    EXPECT_EQ(0, dropdown->value());
    EXPECT_EQ("", caption->text);
}

TEST_F(DropdownTest, OptionTextsAreShownAsTyped) {
    dropdown->AddOptions({"<s>Tom</s>"});
    dropdown->RefreshShownValue();
    EXPECT_EQ("<s>Tom</s>", caption->text);
    EXPECT_FALSE(caption->richText);
    EXPECT_EQ(10, caption->textInfo().characterCount);  // the marks are characters, nothing is struck
}

TEST_F(DropdownTest, ClickOpensTheListAndAClickOnAnOptionChoosesIt) {
    dropdown->AddOptions({"Ann", "Ben", "Cy", "Dot"});
    finger.Tap({400, 400});
    ASSERT_TRUE(dropdown->IsExpanded());
    ASSERT_NE(nullptr, List());
    EXPECT_EQ(4 + 1,
              static_cast<int>(List()->GetComponentsInChildren<Button>().size()));  // options + blocker

    finger.Tap(OptionCentre(2));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(2, dropdown->value());
    EXPECT_EQ((std::vector<int>{2}), changes);
    EXPECT_EQ("Cy", caption->text);
    engine.Step();
    EXPECT_EQ(nullptr, List());  // the list is gone at the end of the frame
}

TEST_F(DropdownTest, TapOutsideClosesWithoutAChange) {
    dropdown->AddOptions({"Ann", "Ben"});
    finger.Tap({400, 400});
    ASSERT_TRUE(dropdown->IsExpanded());
    finger.Tap({50, 50});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(changes.empty());
    // A second click on the dropdown opens it again.
    finger.Tap({400, 400});
    EXPECT_TRUE(dropdown->IsExpanded());
}

TEST_F(DropdownTest, LongListScrollsWithTheChosenOptionInView) {
    std::vector<std::string> years;
    for (int y = 0; y < 101; ++y) years.push_back(std::to_string(2024 - y));
    dropdown->AddOptions(years);
    dropdown->maxVisibleItems = 5;
    dropdown->SetValueWithoutNotify(50);
    finger.Tap({400, 400});
    ASSERT_TRUE(dropdown->IsExpanded());
    // Five rows show: the chosen one in the middle row.
    finger.Tap(OptionCentre(2));
    EXPECT_EQ(50, dropdown->value());
    EXPECT_TRUE(changes.empty());

    // Dragging the open list scrolls it: the middle row then holds a later year.
    finger.Tap({400, 400});
    ASSERT_TRUE(dropdown->IsExpanded());
    finger.Drag(Finger::Line(OptionCentre(3), OptionCentre(3) + Vector2{0, 80}, 8));
    engine.Advance(1.0f);
    finger.Tap(OptionCentre(2));
    EXPECT_GE(dropdown->value(), 52);  // two rows dragged, more as the list glides on
    EXPECT_LT(dropdown->value(), 101 - 2);
}

TEST_F(DropdownTest, NoInteractionWhileNotInteractable) {
    dropdown->AddOptions({"Ann", "Ben"});
    dropdown->interactable = false;
    finger.Tap({400, 400});
    EXPECT_FALSE(dropdown->IsExpanded());
}

}  // namespace
}  // namespace platform::ui

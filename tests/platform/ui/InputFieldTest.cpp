// Input field: focus by tap, typing and pasting through the text-input channel, the character
// limit, Backspace and Return, the end of an edit when the tap goes elsewhere.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestKit.h"

namespace platform::ui {
namespace {

using testkit::Add;
using testkit::Finger;
using testkit::MakeCanvas;
using testkit::MakeRect;

// Runs an InputField on a real canvas by feeding events into the input queue, as a player's device
// would. SetUp builds the field with its text and placeholder and hooks both callbacks to lists,
// so a test can check the text and also how often and in what order the field reported. Taps
// through the finger move the focus. Type and Press each queue one event and step one frame, so
// the field has handled it before the next expectation is read.
class InputFieldTest : public ::testing::Test {
protected:
    // Declared before the engine: the field still reports its edit's end while the engine shuts down.
    std::vector<std::string> changes, ends;
    testing_support::TestEngine engine;
    testkit::ScreenSize screen{800, 600};
    Finger finger{engine};
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* placeholder = nullptr;

    void SetUp() override {
        Canvas* canvas = MakeCanvas();
        // Centred on the 800 x 600 screen, the field covers x 250 to 550 and y 275 to 325. A tap
        // at (400, 300) therefore hits it and one at (50, 50) misses.
        RectTransform* rt = MakeRect("field", canvas->transform(), {300, 50});
        Add<Image>(rt);
        field = Add<InputField>(rt);
        RectTransform* textRect = MakeRect("text", rt, {});
        textRect->StretchToParent();
        shown = Add<Text>(textRect);
        RectTransform* hintRect = MakeRect("placeholder", rt, {});
        hintRect->StretchToParent();
        placeholder = Add<Text>(hintRect);
        placeholder->text = "Name";
        field->textComponent = shown;
        field->placeholder = placeholder;
        field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
    }

    // The whole string travels in one event, so a call stands for a paste as well as for typing
    // and gives one change report, not one per character.
    void Type(const std::string& text) {
        InputEvent e;
        e.type = InputEvent::Type::Text;
        e.text = text;
        Input::Feed(e);
        engine.Step();
    }
    void Press(KeyCode key) {
        InputEvent e;
        e.type = InputEvent::Type::KeyDown;
        e.key = key;
        Input::Feed(e);
        engine.Step();
    }
};

TEST_F(InputFieldTest, TypingNeedsFocusAndReturnEndsTheEdit) {
    Type("ignored");
    EXPECT_EQ("", field->text());
    EXPECT_TRUE(placeholder->enabled());

    finger.Tap({400, 300});
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(field->gameObject(), EventSystem::currentSelectedGameObject());
    Type("Tom");
    Type("!!");
    Press(KeyCode::Backspace);
    EXPECT_EQ("Tom!", field->text());
    EXPECT_EQ("Tom!", shown->text);
    EXPECT_FALSE(placeholder->enabled());
    // One report per event, Backspace included: "Tom", then "!!" appended, then one character
    // removed.
    EXPECT_EQ((std::vector<std::string>{"Tom", "Tom!!", "Tom!"}), changes);
    EXPECT_TRUE(ends.empty());

    Press(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ((std::vector<std::string>{"Tom!"}), ends);
    Type("x");
    EXPECT_EQ("Tom!", field->text());
}

TEST_F(InputFieldTest, PastedTextIsCutToTheLimit) {
    struct Case {
        int limit;
        std::string pasted;
        std::string kept;
        bool full;  // the limit is reached
    };
    const std::string longText(300, 'a');
    // A limit of 0 means no limit, so all 300 characters stay. The last row loses its two control
    // characters and keeps 10, which is below 20, so the field is not full.
    const Case cases[] = {
        {12, longText, std::string(12, 'a'), true},
        {0, longText, longText, false},
        {3, "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", "\xC3\xA4\xC3\xB6\xC3\xBC", true},  // characters, not bytes
        {20, "line\none\ttab", "lineonetab", false},  // one line: control characters never go in
    };
    for (const Case& c : cases) {
        field->SetTextWithoutNotify("");
        field->characterLimit = c.limit;
        changes.clear();
        finger.Tap({400, 300});
        ASSERT_TRUE(field->isFocused());
        Type(c.pasted);
        EXPECT_EQ(c.kept, field->text()) << "limit " << c.limit;
        // An assertion rather than an expectation, because the next line reads the first element.
        ASSERT_EQ(1u, changes.size());
        EXPECT_EQ(c.kept, changes[0]);
        if (c.full) {
            Type("more");  // a full field takes nothing more
            EXPECT_EQ(c.kept, field->text());
            EXPECT_EQ(1u, changes.size());
        }
        // Ends the edit, so the next row's tap focuses the shared field afresh.
        Press(KeyCode::Return);
    }
    field->characterLimit = 5;
    field->SetText("abcdefgh");  // set from code: cut too
    EXPECT_EQ("abcde", field->text());
}

TEST_F(InputFieldTest, TapElsewhereEndsTheEditOnce) {
    finger.Tap({400, 300});
    Type("Ann");
    finger.Tap({50, 50});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(nullptr, EventSystem::currentSelectedGameObject());
    EXPECT_EQ((std::vector<std::string>{"Ann"}), ends);
    // Nothing is selected any more, so a second tap outside must not report the end again.
    finger.Tap({60, 60});
    EXPECT_EQ(1u, ends.size());
}

TEST_F(InputFieldTest, TextIsShownAsTyped) {
    finger.Tap({400, 300});
    Type("<s>Kim</s>");
    engine.Step();
    EXPECT_FALSE(shown->richText);
    // The tags count as plain characters: 3 + 3 + 4 = 10. Read as markup, only the 3 of "Kim"
    // would remain.
    EXPECT_EQ(10, shown->textInfo().characterCount);
    for (const TextCharacterInfo& ci : shown->textInfo().characterInfo) EXPECT_FALSE(ci.strikethrough);
}

TEST_F(InputFieldTest, CaretBlinksAfterTheTextWhileFocused) {
    finger.Tap({400, 300});
    Type("Jo");
    GameObject* caret = FindGameObject("Caret");
    ASSERT_NE(nullptr, caret);
    const float end = shown->textInfo().characterInfo.back().xAdvance;
    EXPECT_NEAR(end, caret->transform()->localPosition().x, field->caretWidth);
    int shownFrames = 0;
    for (int i = 0; i < 120; ++i) {
        engine.Step();
        // Adds 1 for a frame in which the caret can be found and 0 for one in which the blink
        // hides it. The wide bounds below ask for blinking without fixing its exact period.
        shownFrames += FindGameObject("Caret") != nullptr;
    }
    EXPECT_GT(shownFrames, 30);
    EXPECT_LT(shownFrames, 90);
    Press(KeyCode::Return);
    EXPECT_EQ(nullptr, FindGameObject("Caret"));
}

}  // namespace
}  // namespace platform::ui

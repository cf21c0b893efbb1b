// The age gate on an injected date: keypad boundaries, delete and the fifth digit, the birthday
// lists around birthdays and leap days, an incomplete birthday, and ages taken from the settings.

#include <gtest/gtest.h>

#include "platform/scene/Templates.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/AgeChecker.h"
#include "shell/AgeCheckerAndroid.h"
#include "shell/GenConfirmationWindow.h"
#include "support/ManagerRig.h"
#include "support/TestEngine.h"

namespace {

using Date = AgeChecker::LocalDate;

// Drives two age gates, a birth-year keypad and a set of birthday lists, through one canvas and
// one shared alert dialog, with the current date supplied by the fixture. A test opens a gate,
// which resets the pass counter, then feeds it digits or list indices and reads the outcome from
// that counter and the dialog's title. A refusal has to be accepted in the dialog before the
// gate's final state is checked. The age arithmetic is also tested directly, without opening a
// gate.
class AgeCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda reads the member on every call, so a test can change the date after the gates
        // have been built.
        AgeChecker::SetDateSource([this] { return today; });
        auto* canvasObject = platform::GameObject::CreateWithTransform<platform::ui::RectTransform>("Canvas");
        canvasObject->AddComponent<platform::ui::Canvas>();
        canvas = canvasObject->transform();
        dialog = platform::Templates::Instantiate(GenConfirmationWindow::kTemplate, canvas)
                     ->GetComponent<GenConfirmationWindow>();
        rig.hub->alertWindow = dialog;
        keypad = platform::Templates::Instantiate(AgeChecker::kTemplate, canvas)->GetComponent<AgeChecker>();
        birthday = platform::Templates::Instantiate(AgeCheckerAndroid::kTemplate, canvas)
                       ->GetComponent<AgeCheckerAndroid>();
        engine.Step();
    }
    // The date source is static and would outlive the fixture whose pointer it captured, so it is
    // cleared here.
    void TearDown() override { AgeChecker::SetDateSource(nullptr); }

    // Zeroing the counter first lets a loop expect exactly 0 or 1 for each case.
    void Open(AgeChecker* gate) {
        passes = 0;
        gate->OpenAgeChecker([this] { ++passes; }, "You must be 18+ to access accounts.");
        engine.Advance(0.5f);
    }
    // Takes digits only, as each character is turned into its value; delete is the separate input
    // -1.
    void Type(const std::string& digits) {
        for (char c : digits) keypad->ProcessInput(c - '0');
    }
    // An inactive dialog gives an empty string, which the tests read as "no alert was shown".
    std::string DialogTitle() const {
        return dialog->gameObject()->activeSelf() && dialog->titleText ? dialog->titleText->text : "";
    }
    // Month and day are list indices, with 0 as the unchosen entry. With today in 2024, the year
    // 2006 becomes index 2024 - 2006 + 1 = 19.
    void Choose(int month, int day, int year) {
        birthday->monthDropdown->SetValue(month);
        birthday->dayDropdown->SetValue(day);
        // Index 1 is this year, each next one a year earlier.
        birthday->yearDropdown->SetValue(year == 0 ? 0 : today.year - year + 1);
    }

    testing_support::TestEngine engine;
    testing_support::ManagerRig rig;
    Date today{2024, 6, 15};
    platform::Transform* canvas = nullptr;
    GenConfirmationWindow* dialog = nullptr;
    AgeChecker* keypad = nullptr;
    AgeCheckerAndroid* birthday = nullptr;
    int passes = 0;
};

TEST_F(AgeCheckerTest, KeypadAcceptsSeventeenToOneHundredNineteen) {
    struct Case {
        const char* year;
        bool passes;
    };
    // Only the year is known, so age is a plain difference from 2024: 2007 gives 17 and 1905 gives
    // 119, the two accepted ends, while 2008 gives 16 and 1904 gives 120.
    const Case cases[] = {{"2007", true},  {"2008", false}, {"1905", true},  {"1904", false},
                          {"0000", false}, {"1980", true},  {"2024", false}, {"2030", false}};
    for (const Case& c : cases) {
        Open(keypad);
        EXPECT_EQ(keypad->instructText->text, "You must be 18+ to access accounts.");
        Type(c.year);
        EXPECT_EQ(passes, c.passes ? 1 : 0) << c.year;
        EXPECT_EQ(DialogTitle(), c.passes ? "" : "Invalid Age") << c.year;
        if (!c.passes) dialog->AcceptHit();
        engine.Advance(0.5f);
        EXPECT_FALSE(keypad->gameObject()->activeSelf()) << c.year;
        // The same keypad serves the next case, and four leftover digits would make it ignore new
        // ones.
        EXPECT_TRUE(keypad->inputNums.empty());
    }
    // One log line for each accepted year: 2007, 1905 and 1980.
    EXPECT_EQ(engine.log().Count("ADULT DETECTED"), 3);
}

TEST_F(AgeCheckerTest, DeleteAndTheFifthDigit) {
    Open(keypad);
    Type("19");
    keypad->ProcessInput(-1);
    EXPECT_EQ(keypad->inputNums, std::vector<int>{1});
    EXPECT_EQ(keypad->outputDate[0]->text, "1");
    EXPECT_EQ(keypad->outputDate[1]->text, AgeChecker::kEmptyDigit);
    keypad->ProcessInput(-1);
    keypad->ProcessInput(-1);  // nothing left to delete
    EXPECT_TRUE(keypad->inputNums.empty());
    Type("19805");
    EXPECT_EQ(keypad->inputNums.size(), 4u);  // the fifth key is ignored
    // The fourth digit submits the year by itself, and the ignored fifth must not run the callback
    // again.
    EXPECT_EQ(passes, 1);
}

TEST_F(AgeCheckerTest, TheAgesAreSettings) {
    // Set after the keypad was built, so the gate must pick up the limit later than its creation.
    // Age 19 passes the default minimum of 17, so the refusal comes from this value.
    platform::Settings::SetInt(AgeChecker::kMinAgeSetting, 21);
    Open(keypad);
    Type("2005");  // 19
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(DialogTitle(), "Invalid Age");
    // Failed EXPECT checks do not leave the test, so the override is removed even then.
    platform::Settings::DeleteKey(AgeChecker::kMinAgeSetting);
}

TEST_F(AgeCheckerTest, FullYearsCountFromTheBirthday) {
    struct Case {
        Date birth, today;
        int age;
    };
    const Case cases[] = {
        {{2006, 6, 15}, {2024, 6, 15}, 18},  // the birthday is today
        {{2006, 6, 16}, {2024, 6, 15}, 17},  // tomorrow
        {{2006, 2, 28}, {2024, 2, 29}, 18}, {{2006, 3, 1}, {2024, 2, 29}, 17},
        {{2004, 2, 29}, {2022, 2, 28}, 17},  // a leap-day child in a common year
        {{2004, 2, 29}, {2022, 3, 1}, 18},  {{2004, 2, 29}, {2024, 2, 29}, 20},
        {{2006, 12, 31}, {2025, 1, 1}, 18},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AgeCheckerAndroid::AgeOn(c.birth, c.today), c.age)
            << c.birth.year << "-" << c.birth.month << "-" << c.birth.day << " on " << c.today.year << "-"
            << c.today.month << "-" << c.today.day;
}

TEST_F(AgeCheckerTest, BirthdayListsPassEighteenFullYears) {
    struct Case {
        Date today;
        int month, day, year;
        bool passes;
    };
    // The fourth case is one day short: born 1 March 2006, the player is still 17 on 29 February
    // 2024.
    const Case cases[] = {
        {{2024, 6, 15}, 6, 15, 2006, true},
        {{2024, 6, 15}, 6, 16, 2006, false},
        {{2024, 2, 29}, 2, 29, 2006, true},  // 29 February 2006 is taken as the 28th
        {{2024, 2, 29}, 3, 1, 2006, false},
        {{2024, 12, 31}, 2, 31, 2006, true},  // the day is cut to the month
    };
    for (const Case& c : cases) {
        today = c.today;
        // The year list counts back from today, and Choose computes its index from the same date,
        // so the list is refilled after the date changes.
        birthday->PopulateDropdowns();
        Open(birthday);
        Choose(c.month, c.day, c.year);
        birthday->CheckAge();
        EXPECT_EQ(passes, c.passes ? 1 : 0) << c.month << "/" << c.day << "/" << c.year;
        EXPECT_EQ(DialogTitle(), c.passes ? "" : "Sorry!");
        if (!c.passes) dialog->AcceptHit();
        engine.Advance(0.5f);
        EXPECT_FALSE(birthday->gameObject()->activeSelf());
    }
}

TEST_F(AgeCheckerTest, AnIncompleteBirthdayKeepsTheGateOpen) {
    Open(birthday);
    // An ASSERT, because the checks below index up to entry 101. The years 2024 down to 1924
    // inclusive make 101.
    ASSERT_EQ(birthday->yearDropdown->options.size(), 102u);  // "Year", then 101 years
    EXPECT_EQ(birthday->yearDropdown->options[1].text, "2024");
    EXPECT_EQ(birthday->yearDropdown->options[101].text, "1924");
    EXPECT_EQ(birthday->monthDropdown->options[2].text, "February");
    // Day 0 leaves that list on its unchosen entry while month and year are set.
    Choose(5, 0, 1990);
    birthday->CheckAge();
    EXPECT_EQ(DialogTitle(), "Incomplete");
    EXPECT_EQ(passes, 0);
    dialog->AcceptHit();
    // Twice the wait after which the other tests find the gate closed, so a gate that was merely
    // slow to close would be caught.
    engine.Advance(1.0f);
    EXPECT_TRUE(birthday->gameObject()->activeSelf());
    EXPECT_EQ(birthday->monthDropdown->value(), 5);
    EXPECT_EQ(birthday->yearDropdown->value(), 2024 - 1990 + 1);
}

}  // namespace

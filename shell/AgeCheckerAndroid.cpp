// The birthday age gate and its template.

#include "shell/AgeCheckerAndroid.h"

#include <algorithm>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "shell/ShellUi.h"

// Asks for a full birth date in three lists and passes whoever has reached the minimum age today.
// It reuses the base gate's frame, fade and dialog, but replaces the keypad input and the check.
// Entry 0 of each list is a heading, so an index of 0 means nothing chosen, and the other indexes
// translate directly into a month, a day or a distance back from this year. PopulateDropdowns and
// CheckAge must agree on that layout.
const std::array<std::string, 13> AgeCheckerAndroid::monthNames = {
    "Month", "January", "February",  "March",   "April",    "May",      "June",
    "July",  "August",  "September", "October", "November", "December",
};

void AgeCheckerAndroid::Start() { PopulateDropdowns(); }

void AgeCheckerAndroid::PopulateDropdowns() {
    if (monthDropdown) {
        monthDropdown->ClearOptions();
        monthDropdown->AddOptions(std::vector<std::string>(monthNames.begin(), monthNames.end()));
    }
    if (dayDropdown) {
        std::vector<std::string> days{"Day"};
        // Offers 31 days whatever the month; CheckAge cuts the day to fit the chosen month.
        for (int d = 1; d <= 31; ++d) days.push_back(std::to_string(d));
        dayDropdown->ClearOptions();
        dayDropdown->AddOptions(days);
    }
    if (yearDropdown) {
        const int thisYear = Today().year;
        // A negative setting becomes 0, which still leaves the current year in the list. With 100
        // in 2024 the list runs from 2024 down to 1924, which is 101 years after the heading.
        const int years = std::max(0, Setting(kBirthYearsSetting, kDefaultBirthYears));
        std::vector<std::string> list{"Year"};
        for (int y = thisYear; y >= thisYear - years; --y) list.push_back(std::to_string(y));
        yearDropdown->ClearOptions();
        yearDropdown->AddOptions(list);
    }
}

// Ignores keys, since this gate has no digit boxes and is checked from its confirm button.
void AgeCheckerAndroid::ProcessInput(int /*val*/) {}

void AgeCheckerAndroid::ClearInput() {
    // Goes back to the headings without notifying, so a reset does not look like a choice by the
    // user.
    for (const auto& list : {monthDropdown, dayDropdown, yearDropdown})
        if (list) list->SetValueWithoutNotify(0);
}

void AgeCheckerAndroid::OpenAgeChecker(std::function<void()> validAgeCallback, const std::string& labelStr) {
    currentCallback = std::move(validAgeCallback);
    instructLabel = labelStr;
    // The gate can be opened before Start has filled the lists; they must have entries before
    // ClearInput selects the heading.
    if (monthDropdown && monthDropdown->options.empty()) PopulateDropdowns();
    ClearInput();
    FadeIn();
}

void AgeCheckerAndroid::CloseAgeChecker() { AgeChecker::CloseAgeChecker(); }

int AgeCheckerAndroid::AgeOn(const LocalDate& birth, const LocalDate& today) {
    int age = today.year - birth.year;
    // Today moved back by that many years, with 29 February becoming the 28th in a common year.
    const int backYear = today.year - age;
    const int backDay = std::min(today.day, DaysInMonth(backYear, today.month));
    // Takes a year off while the birthday is still ahead. Born 29 February 2004, on 28 February
    // 2022: the difference is 18, backDay is 28, and 29 > 28 gives 17. On 1 March the month has
    // passed and the result is 18.
    if (birth.month > today.month || (birth.month == today.month && birth.day > backDay)) --age;
    return age;
}

void AgeCheckerAndroid::CheckAge() {
    const int m = monthDropdown ? monthDropdown->value() : 0;
    const int d = dayDropdown ? dayDropdown->value() : 0;
    const int y = yearDropdown ? yearDropdown->value() : 0;
    // A missing list reads as 0 too, so it counts as incomplete. The gate stays open and keeps its
    // callback, so the user can finish the date.
    if (m == 0 || d == 0 || y == 0) {
        Tell("Incomplete", "Please select your full birthday to continue.", nullptr);
        return;
    }
    const LocalDate today = Today();
    LocalDate birth;
    // Entry 1 is this year, hence the + 1: in 2024, index 1 gives 2024 and index 25 gives 2000.
    birth.year = today.year - y + 1;
    birth.month = m;
    // 31 chosen with February becomes 28, or 29 in a leap year.
    birth.day = std::min(d, DaysInMonth(birth.year, m));
    const bool adult = AgeOn(birth, today) >= Setting(kBirthdayMinAgeSetting, kDefaultBirthdayMinAge);
    // Taken before the close, which empties currentCallback. Here the gate starts closing before
    // the callback runs, so whatever the callback opens comes after it.
    std::function<void()> pass = currentCallback;
    CloseAgeChecker();
    if (adult) {
        platform::Log::Info("ADULT DETECTED");
        if (pass) pass();
        return;
    }
    Tell("Sorry!",
         "This feature is all the boring adult stuff like settings and accounts, it is for grown ups only.",
         platform::BoundTo(this, &AgeCheckerAndroid::CloseAgeChecker));
}

namespace {
platform::GameObject* BuildBirthdayGate(platform::Transform* parent) {
    platform::ui::RectTransform* root = ShellUi::Fill(AgeCheckerAndroid::kTemplate, parent);
    auto* gate = root->gameObject()->AddComponent<AgeCheckerAndroid>();
    platform::ui::RectTransform* card = AgeChecker::BuildFrame(root, gate, {1300, 620});
    ShellUi::Label(ShellUi::Rect("Ask", card, {0.5f, 1.0f}, {0, -150}, {1100, 60})->gameObject(),
                   "When were you born?", 34.0f, {0.45f, 0.47f, 0.58f, 1.0f},
                   platform::TextAlignmentOptions::Center, false);
    // These three references are what PopulateDropdowns fills and CheckAge reads; the lists get
    // their entries later, from Start or the first open.
    gate->monthDropdown = ShellUi::DropdownBox("Month", card, {0.5f, 0.5f}, {-330, 0}, {440, 110});
    gate->dayDropdown = ShellUi::DropdownBox("Day", card, {0.5f, 0.5f}, {60, 0}, {240, 110});
    gate->yearDropdown = ShellUi::DropdownBox("Year", card, {0.5f, 0.5f}, {380, 0}, {300, 110});
    auto* confirm =
        ShellUi::TextButton("Confirm", card, {0.5f, 0.0f}, {0, 110}, {420, 120}, "Continue", ShellUi::kGrass);
    confirm->onClick.AddListener(gate, &AgeCheckerAndroid::CheckAge);
    return root->gameObject();
}

const platform::TemplateRegistrar kBirthdayGate(AgeCheckerAndroid::kTemplate, BuildBirthdayGate);
}  // namespace

// The keypad age gate and its template.

#include "shell/AgeChecker.h"

#include <ctime>

#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Bound.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/storage/Settings.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/GenConfirmationWindow.h"
#include "shell/ShellUi.h"

namespace {
// Runs the keypad gate from the first key to the verdict, and builds its template. Opening stores
// the callback and fades the panel in; the keys feed ProcessInput, and the fourth digit calls
// CheckAge, which compares the typed year with Today() and either runs the callback or explains
// the refusal, closing the gate in both cases. Closing drops the callback at once, but clears the
// digits and hides the object when the fade ends. Fades in and out share one tween handle, so a
// new fade replaces the running one. The date source is one static shared by every gate and built
// on first use.
AgeChecker::DateSource& DateSourceSlot() {
    static AgeChecker::DateSource source;
    return source;
}
}  // namespace

AgeChecker::LocalDate AgeChecker::Today() {
    if (DateSourceSlot()) return DateSourceSlot()();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r returns null when it cannot convert the time. The default LocalDate, 1 January
    // 2000, is then used, so a birth year of 1980 counts as age 20.
    if (!localtime_r(&now, &local)) {
        platform::Log::Warning("The device's date could not be read; the age gate counts from 2000");
        return {};
    }
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 1 become February 2024.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void AgeChecker::SetDateSource(DateSource source) { DateSourceSlot() = std::move(source); }

// A month outside 1 to 12 gives 31 instead of indexing past the table. Century years are leap
// years only when 400 divides them: February has 29 days in 2000 and 2024, but 28 in 1900.
int AgeChecker::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 31;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

int AgeChecker::Setting(const char* key, int fallback) { return platform::Settings::GetInt(key, fallback); }

float AgeChecker::GroupAlpha() const {
    if (auto* group = GetComponent<platform::ui::CanvasGroup>()) return group->alpha();
    return groupAlpha;
}

void AgeChecker::SetGroupAlpha(float alpha) {
    groupAlpha = alpha;
    if (auto* group = GetComponent<platform::ui::CanvasGroup>()) group->SetAlpha(alpha);
}

// Kills the running fade first, so that an open during a close does not leave two tweens writing
// the same opacity. The new fade starts from the current opacity, not from 0 or 1, which avoids a
// jump. Both lambdas go through a Ref, because the tween may outlive the gate.
platform::Tween AgeChecker::FadeTo(float alpha) {
    fade.Kill();
    platform::Ref<AgeChecker> self(this);
    fade = platform::Tween::To<float>([self] { return self ? self->GroupAlpha() : 0.0f; },
                                      [self](float a) {
                                          if (self) self->SetGroupAlpha(a);
                                      },
                                      alpha, kFadeSeconds)
               .SetTarget(this);
    return fade;
}

void AgeChecker::Start() { inputNums.clear(); }

void AgeChecker::FadeIn() {
    gameObject()->SetActive(true);
    gameObject()->transform()->SetAsLastSibling();
    FadeTo(1.0f);
}

void AgeChecker::OpenAgeChecker(std::function<void()> validAgeCallback, const std::string& labelStr) {
    inputNums.clear();
    instructLabel = labelStr;
    if (instructText) instructText->text = labelStr;
    currentCallback = std::move(validAgeCallback);
    FadeIn();
}

void AgeChecker::CloseAgeChecker() {
    platform::Log::Info("CLOSING");
    // Dropped before the fade starts, so an entry completed while the panel is still fading out
    // finds no callback to run.
    currentCallback = nullptr;
    // ClearInput is virtual, so this one completion step resets the digits here and the lists in
    // AgeCheckerAndroid.
    FadeTo(0.0f).OnComplete(platform::BoundTo(this, [this] {
        ClearInput();
        gameObject()->SetActive(false);
    }));
}

void AgeChecker::ClearInput() {
    for (const auto& box : outputDate)
        if (box) box->text = kEmptyDigit;
    inputNums.clear();
}

void AgeChecker::ProcessInput(int val) {
    // After the fourth digit the list stays full until the closing fade clears it, so further
    // keys, delete included, are ignored and CheckAge does not run twice for one entry.
    if (inputNums.size() >= 4) return;
    if (val >= 0 && val <= 9) {
        inputNums.push_back(val);
        const size_t box = inputNums.size() - 1;
        if (box < outputDate.size() && outputDate[box]) outputDate[box]->text = std::to_string(val);
    } else if (val == -1) {
        if (inputNums.empty()) return;
        // The box index comes from the size before the pop: with 1 and 9 typed, the size is 2 and
        // box 1 is blanked.
        const size_t box = inputNums.size() - 1;
        if (box < outputDate.size() && outputDate[box]) outputDate[box]->text = kEmptyDigit;
        inputNums.pop_back();
    } else {
        platform::Log::Warning("Age gate key " + std::to_string(val) + " is not a digit or delete");
        return;
    }
    if (inputNums.size() == 4) CheckAge();
}

// Without a hub or a dialog nothing is shown and onOkay does not run, so callers must not leave
// needed work to it.
void AgeChecker::Tell(const std::string& title, const std::string& message, std::function<void()> onOkay) {
    auto* hub = platform::FindObjectOfType<GameManager>(true);
    if (!hub || !hub->alertWindow) return;
    hub->alertWindow->ShowConfirmation(title, message, "Okay", "", std::move(onOkay), nullptr);
}

void AgeChecker::CheckAge() {
    int year = 0;
    // Builds the year from the left: 1, 9, 8, 5 gives 1, 19, 198, 1985.
    for (size_t i = 0; i < 4 && i < inputNums.size(); ++i) year = year * 10 + inputNums[i];
    // Just the years are compared, so this is the age reached by the end of this year. In 2024 the
    // default limits of 17 and 119 accept 1905 to 2007; a future year gives a negative age and is
    // refused.
    const int age = Today().year - year;
    if (age >= Setting(kMinAgeSetting, kDefaultMinAge) && age <= Setting(kMaxAgeSetting, kDefaultMaxAge)) {
        // Copied because CloseAgeChecker empties currentCallback, and that could otherwise happen
        // while the callback is still running.
        std::function<void()> pass = currentCallback;
        if (pass) pass();
        CloseAgeChecker();
        platform::Log::Info("ADULT DETECTED");
        return;
    }
    CloseAgeChecker();
    Tell("Invalid Age",
         "The Grown Ups section is all the boring adult stuff like settings and accounts, you need to enter "
         "an "
         "adult birth year to enter.",
         platform::BoundTo(this, &AgeChecker::CloseAgeChecker));
}

platform::ui::RectTransform* AgeChecker::BuildFrame(platform::ui::RectTransform* root, AgeChecker* gate,
                                                    platform::Vector2 cardSize) {
    platform::GameObject* go = root->gameObject();
    ShellUi::Picture(go, "", {0.05f, 0.08f, 0.2f, 0.6f});
    // Starts transparent, so that the first FadeIn has something to fade from. GroupAlpha and
    // SetGroupAlpha find this group because the gate component sits on the same object.
    go->AddComponent<platform::ui::CanvasGroup>()->SetAlpha(0.0f);
    platform::ui::RectTransform* card = ShellUi::Rect("Container", root, {0.5f, 0.5f}, {0, 0}, cardSize);
    ShellUi::Picture(card->gameObject(), "ui_panel", ShellUi::kCream, true);
    gate->container = card;
    gate->instructText = ShellUi::Label(
        ShellUi::Rect("Instruct", card, {0.5f, 1.0f}, {0, -70}, {cardSize.x - 200, 80})->gameObject(), "",
        40.0f, ShellUi::kInk);
    auto* close = ShellUi::PictureButton("Close", card, {1.0f, 1.0f}, {-20, -20}, {110, 110}, "button_close");
    // CloseAgeChecker is virtual, so a derived gate built on this frame gets its own override from
    // the same button.
    close->onClick.AddListener(gate, &AgeChecker::CloseAgeChecker);
    return card;
}

namespace {
using platform::Vector2;

platform::GameObject* BuildKeypadGate(platform::Transform* parent) {
    platform::ui::RectTransform* root = ShellUi::Fill(AgeChecker::kTemplate, parent);
    // The component sits on the root, so it is made first and the frame is built around it.
    auto* gate = root->gameObject()->AddComponent<AgeChecker>();
    platform::ui::RectTransform* frame = AgeChecker::BuildFrame(root, gate, {900, 980});
    ShellUi::Label(ShellUi::Rect("Ask", frame, {0.5f, 1.0f}, {0, -140}, {800, 60})->gameObject(),
                   "Type the year you were born", 32.0f, {0.45f, 0.47f, 0.58f, 1.0f},
                   platform::TextAlignmentOptions::Center, false);
    for (int i = 0; i < 4; ++i) {
        // The boxes are 130 apart and centred on the card: x is -195, -65, 65 and 195. They are
        // added in typing order, since ProcessInput uses the digit's position as the index into
        // outputDate.
        auto* box = ShellUi::Rect("Digit" + std::to_string(i), frame, {0.5f, 1.0f},
                                  {-195.0f + 130.0f * static_cast<float>(i), -250.0f}, {110, 130});
        ShellUi::Picture(box->gameObject(), "ui_panel", ShellUi::kWhite, true);
        auto* digit = ShellUi::Fill("Text", box, 6.0f);
        gate->outputDate.emplace_back(
            ShellUi::Label(digit->gameObject(), AgeChecker::kEmptyDigit, 72.0f, ShellUi::kInk));
    }
    // 1 2 3 / 4 5 6 / 7 8 9 / delete 0
    const int keys[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, -1, 0, -2};
    for (int k = 0; k < 12; ++k) {
        const int value = keys[k];
        // -2 marks the empty cell at the bottom right; it keeps its place in the grid but gets no
        // button.
        if (value == -2) continue;
        // Column is k % 3 and row is k / 3. The 0 key has k = 10, so it lands in column 1, row 3,
        // at x 0 and y -810.
        const float x = -200.0f + 200.0f * static_cast<float>(k % 3);
        const float y = -420.0f - 130.0f * static_cast<float>(k / 3);
        auto* key = ShellUi::TextButton("Key" + std::to_string(value), frame, {0.5f, 1.0f}, {x, y},
                                        {170, 110}, value < 0 ? "Del" : std::to_string(value),
                                        value < 0 ? ShellUi::kBerry : ShellUi::kSky, 56.0f);
        platform::Ref<AgeChecker> ref(gate);
        key->onClick.AddListener(
            [ref, value] {
                if (ref) ref->ProcessInput(value);
            },
            gate);
    }
    return root->gameObject();
}

const platform::TemplateRegistrar kKeypadGate(AgeChecker::kTemplate, BuildKeypadGate);
}  // namespace

// The progress view.

#include "shell/SettingsViewProgress.h"

#include <cmath>

#include "core/ImageLoaderUtil.h"
#include "platform/scene/Bound.h"
#include "shell/ProgressBar.h"
#include "shell/ProgressPieChart.h"
#include "shell/UserManager.h"

namespace {
using K = Constants::KNACK_CATEGORIES;
// Fills the progress view each time it is enabled: name, sticker icon, play-time pie and twelve
// skill bars. OnEnable first finds the longest play time among the skills that can be drawn, then
// starts one routine per bar. Those routines wait before reading highestTimeSpent, the shared
// scale for the bars, and look up the active user again for their own score and time.
constexpr platform::Color kLetters{0.003921569f, 0.6f, 1.0f, 1.0f};
constexpr platform::Color kThinking{1.0f, 0.25882354f, 0.8f, 1.0f};
constexpr platform::Color kNumbers{0.39607844f, 0.99607843f, 0.4f, 1.0f};

UserData* Active() {
    UserManager* users = platform::FindObjectOfType<UserManager>(true) ? UserManager::instance() : nullptr;
    return users ? users->activeUser.get() : nullptr;
}
}  // namespace

// Row order is screen order: a row's position is also its index into bars and sets its delay.
// Moving a row therefore moves the skill to another bar object.
const std::array<SettingsViewProgress::BarRow, 12> SettingsViewProgress::kBars = {{
    {K::LETTER_RECOG, "Letter Recognition", kLetters},
    {K::LETTER_FORM, "Letter Formation", kLetters},
    {K::READING, "Reading & Literacy", kLetters},
    {K::EXEC_FUNCTION, "Executive Function", kThinking},
    {K::CLASSIFICATION, "Classification", kThinking},
    {K::SHAPES, "Shape Recognition", kThinking},
    {K::SPATIAL_LOGIC, "Spatial Logic", kThinking},
    {K::PATTERNS, "Pattern Recognition", kNumbers},
    {K::ORDERING, "Ordering & Seriation", kNumbers},
    {K::NUMBER_RECOG, "Number Recognition", kNumbers},
    {K::COUNTING, "Number Sense & Numeracy", kNumbers},
    {K::MATH, "Math, Arithmetic", kNumbers},
}};

void SettingsViewProgress::OnEnable() {
    UserData* user = Active();
    if (playerName) playerName->text = user ? user->uName : "";
    highestTimeSpent = 0.0f;
    if (timePie) timePie->Show();
    if (user && !user->uIcon.empty()) {
        // The sprite arrives through a callback, so the field is tested when it runs. BoundTo ties
        // the callback to this view, and a null sprite leaves the present icon in place.
        ImageLoaderUtil::LoadSticker(
            user->uIcon, platform::BoundTo(this, [this](std::shared_ptr<platform::Sprite> sprite) {
                if (sprite && userIconField) userIconField->sprite = std::move(sprite);
            }));
    }
    if (user) {
        for (const BarRow& row : kBars) {
            const auto key = static_cast<int32_t>(row.knack);
            auto time = user->knackTimeSpent.find(key);
            // A skill needs both a time and a score to count, the same test DoBarCo uses. With
            // times 300 and 450 scored and 900 unscored, the scale is 450, so an undrawn skill
            // can't shrink the others.
            if (time == user->knackTimeSpent.end() || !user->knackScores.contains(key)) continue;
            highestTimeSpent = std::max(highestTimeSpent, static_cast<float>(time->second));
        }
    }
    for (size_t i = 0; i < kBars.size(); ++i)
        DoBar(static_cast<int>(i), kBars[i].knack, kBars[i].label, kBars[i].color);
}

void SettingsViewProgress::DoBar(int barIndex, Constants::KNACK_CATEGORIES knack, const std::string& label,
                                 platform::Color color) {
    if (barIndex < 0 || barIndex >= static_cast<int>(bars.size()) || !bars[static_cast<size_t>(barIndex)])
        return;
    bars[static_cast<size_t>(barIndex)]->Reset();
    StartRoutine(DoBarCo(barIndex, knack, label, color));
}

// The label is taken by value because the routine outlives the call that started it; a reference
// to DoBar's temporary string would dangle after the first wait.
platform::Routine SettingsViewProgress::DoBarCo(int barIndex, Constants::KNACK_CATEGORIES knack,
                                                std::string label, platform::Color color) {
    platform::Ref<ProgressBar> bar = bars[static_cast<size_t>(barIndex)];
    if (bar) bar->gameObject()->SetActive(false);
    co_await platform::Wait(0.5f);
    // Bars appear one after another: index 0 after 0.5 seconds, index 11 after 0.5 + 1.1 = 1.6
    // seconds.
    co_await platform::Wait(static_cast<float>(barIndex) * 0.1f);
    // The bar may have gone during the waits, so it is tested again before use.
    if (!bar) co_return;
    const UserData* user = Active();
    const auto key = static_cast<int32_t>(knack);
    if (user && user->knackTimeSpent.contains(key) && user->knackScores.contains(key)) {
        bar->gameObject()->SetActive(true);
        // Under the default rounding mode halves go to the even number: 62.5 gives 62, 63.5 gives
        // 64.
        const int score = static_cast<int>(std::nearbyint(user->knackScores.at(key)));
        bar->SetValues(label, score, color, static_cast<float>(user->knackTimeSpent.at(key)),
                       highestTimeSpent);
    } else {
        // A skill lacking a time or a score still gets its labelled bar, with zero score and time.
        bar->SetValues(label, 0, color, 0.0f, highestTimeSpent);
        bar->gameObject()->SetActive(true);
    }
}

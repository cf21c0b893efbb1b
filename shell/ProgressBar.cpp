// One skill bar of the progress view.

#include "shell/ProgressBar.h"

#include <cmath>

#include "platform/scene/Bound.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/RectTransform.h"

namespace {
platform::ui::RectTransform* RectOf(platform::Component* c) {
    return c ? dynamic_cast<platform::ui::RectTransform*>(c->transform()) : nullptr;
}

void MoveLocalY(platform::Component* c, float y, float seconds) {
    if (!c) return;
    // End any earlier move first, or two tweens would drive the same y when values change again
    // within the grow time.
    platform::Tweens::Kill(c->transform());
    platform::DOLocalMoveY(c->transform(), y, seconds);
}
}  // namespace

std::string ProgressBar::TimeText(float seconds, bool pieForm) {
    // Rounding to whole minutes comes before the split into hours, so the minutes part stays below
    // 60. Under the default rounding mode halves go to the even minute: 90 s gives 2m, and so does
    // 150 s. Negative time counts as zero.
    const double minutes = std::nearbyint(std::max(0.0, static_cast<double>(seconds)) / 60.0);
    const long total = static_cast<long>(minutes);
    const long h = total / 60, m = total % 60;
    if (pieForm || h > 0) return std::to_string(h) + "h " + std::to_string(m) + "m";
    return std::to_string(m) + "m";
}

int ProgressBar::MarkerFor(int knackLevel) { return knackLevel <= 10 ? 0 : (knackLevel <= 20 ? 1 : 2); }

float ProgressBar::HeightFor(float timeSpent, float maxTimeSpent) {
    // Written as a negated comparison so that a NaN maximum is caught along with zero and negative
    // ones, before the division.
    if (!(maxTimeSpent > 0.0f) || !std::isfinite(timeSpent)) return 0.0f;
    // Half of the longest time gives 0.5 * 3.5 = 1.75 bar units. The result is not clamped, so a
    // time above the maximum would exceed the range.
    return timeSpent / maxTimeSpent * (maxY - minY);
}

void ProgressBar::SetBarHeight(platform::ui::Image* bar, float height) {
    if (auto* rt = RectOf(bar)) rt->SetSizeDelta({rt->sizeDelta().x, height * knackMoveMult});
}

float ProgressBar::BarHeight(size_t i) const {
    if (i >= barGraphs.size() || !barGraphs[i]) return 0.0f;
    auto* rt = dynamic_cast<platform::ui::RectTransform*>(barGraphs[i]->transform());
    return rt ? rt->sizeDelta().y / knackMoveMult : 0.0f;
}

int ProgressBar::ShownMarker() const {
    for (size_t i = 0; i < knackLevels.size(); ++i)
        if (knackLevels[i] && knackLevels[i]->activeSelf()) return static_cast<int>(i);
    return -1;
}

void ProgressBar::Reset() {
    for (const auto& marker : knackLevels)
        if (marker) marker->SetActive(false);
    for (const auto& bar : barGraphs) {
        if (!bar) continue;
        platform::Ref<platform::ui::Image> ref = bar;
        // `bar` refers to the element inside barGraphs, so the address difference is its index; a
        // copied loop variable would break this.
        const float from = BarHeight(static_cast<size_t>(&bar - barGraphs.data()));
        platform::Tweens::Kill(bar.get());
        platform::Tween::Value(from, minY, 0.01f,
                               platform::BoundTo(this,
                                                 [this, ref](float h) {
                                                     // The tween's target is the bar itself, which lets
                                                     // the Kill calls here and in SetValues replace each
                                                     // other's animation.
                                                     if (ref) SetBarHeight(ref.get(), h);
                                                 }))
            .SetTarget(bar.get());
    }
    if (timeLabel) timeLabel->text.clear();
}

void ProgressBar::SetValues(const std::string& newlabel, int knackLevel, platform::Color color,
                            float timeSpent, float maxTimeSpent) {
    if (label) {
        label->text = newlabel;
        label->SetAlpha(0.0f);
        platform::DOFade(label.get(), 1.0f, 0.3f);
    }
    for (const auto& marker : knackLevels)
        if (marker) marker->SetActive(false);
    // MarkerFor returns only 0 to 2, which keeps this index inside the three-element array.
    platform::GameObject* shown = knackLevels[static_cast<size_t>(MarkerFor(knackLevel))].get();
    if (shown) shown->SetActive(true);

    const float h = HeightFor(timeSpent, maxTimeSpent);
    for (size_t i = 0; i < barGraphs.size(); ++i) {
        platform::ui::Image* bar = barGraphs[i].get();
        if (!bar) continue;
        if (i == 0) bar->SetColor(color);
        platform::Ref<platform::ui::Image> ref(bar);
        platform::Tweens::Kill(bar);
        // Growth starts from the current height, so a bar interrupted halfway continues without a
        // jump. With h = 1.75 it ends at 2.25 units, or 78.75 canvas units.
        platform::Tween::Value(BarHeight(i), minY + h, kGrowSeconds,
                               platform::BoundTo(this,
                                                 [this, ref](float v) {
                                                     if (ref) SetBarHeight(ref.get(), v);
                                                 }))
            .SetTarget(bar);
    }
    // The marker and the time label travel by h without minY, because their base positions already
    // stand for zero height. For h = 1.75 they end at 138.25 and 158.25, still 20 apart.
    if (shown) MoveLocalY(shown->transform(), h * knackMoveMult + knackBasePos, kGrowSeconds);
    if (timeLabel) {
        MoveLocalY(timeLabel.get(), h * knackMoveMult + kTimeLabelBase, kGrowSeconds);
        timeLabel->text = TimeText(timeSpent, false);
    }
}

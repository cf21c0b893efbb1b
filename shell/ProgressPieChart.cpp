// The play-time pie of the progress view.

#include "shell/ProgressPieChart.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "core/Vector2Extension.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/RectTransform.h"
#include "shell/ProgressBar.h"
#include "shell/UserManager.h"

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegrees = 180.0f / kPi;
constexpr platform::Color kOutsideInk{0.20f, 0.22f, 0.36f, 1.0f};
}  // namespace

// Builds the slice as a triangle fan: one centre vertex, then points along the rim from startAngle
// to endAngle, in radians.
void ProgressPieSlice::PopulateMesh(platform::ui::UIMesh& mesh) {
    const float sweep = endAngle - startAngle;
    // An empty, negative or NaN sweep adds no geometry, which is how ZeroPie makes a slice
    // disappear.
    if (!(sweep > 0.0f) || !(radius > 0.0f)) return;
    // A full circle gets about 96 segments and smaller slices a proportional share. A sweep of
    // 0.01 rad would round up to 1, so the minimum raises it to 2.
    const int steps = std::max(2, static_cast<int>(std::ceil(sweep / (2.0f * kPi) * 96.0f)));
    auto& part = mesh.PartFor(nullptr);
    // The part may already hold vertices, so the indices below are offset by the count found here.
    const auto base = static_cast<std::uint32_t>(part.vertices.size());
    part.vertices.push_back({{0.0f, 0.0f, 0.0f}, {0.5f, 0.5f}, platform::Color::White()});
    // The loop includes `steps` itself: n triangles need n + 1 rim points, and the last triangle
    // reads the final one.
    for (int i = 0; i <= steps; ++i) {
        const float a = startAngle + sweep * static_cast<float>(i) / static_cast<float>(steps);
        part.vertices.push_back(
            {{radius * std::cos(a), radius * std::sin(a), 0.0f}, {0.5f, 0.5f}, platform::Color::White()});
    }
    for (int i = 0; i < steps; ++i)
        part.indices.insert(part.indices.end(), {base, base + 1 + static_cast<std::uint32_t>(i),
                                                 base + 2 + static_cast<std::uint32_t>(i)});
}

void ProgressLine::PopulateMesh(platform::ui::UIMesh& mesh) {
    const float len = std::sqrt(end.x * end.x + end.y * end.y);
    // Protects the divisions by len below; ShowDataCo also relies on it, hiding a border by
    // setting its end to the origin.
    if (len <= 1e-4f) return;
    // The line's perpendicular, scaled to half the thickness. For end (0, 10) and thickness 2, n
    // is (-1, 0), so the quad extends one unit to each side.
    const platform::Vector2 n{-end.y / len * thickness * 0.5f, end.x / len * thickness * 0.5f};
    const platform::Vector2 pos[4] = {
        {-n.x, -n.y}, {n.x, n.y}, {end.x + n.x, end.y + n.y}, {end.x - n.x, end.y - n.y}};
    const platform::Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    mesh.AddQuad(nullptr, pos, uv);
}

void ProgressPieChart::Show() {
    UserManager* users = platform::FindObjectOfType<UserManager>(true) ? UserManager::instance() : nullptr;
    user = users ? users->activeUser : nullptr;
    // One time above the minimum is enough to draw the chart; with all three at or below it, the
    // no-data view appears.
    if (user && (user->quennaTimeSpent > kMinimumSeconds || user->tobbleTimeSpent > kMinimumSeconds ||
                 user->ferrickTimeSpent > kMinimumSeconds)) {
        ShowData();
    } else {
        SetNoData();
    }
}

void ProgressPieChart::ShowData() {
    if (drawing) StopRoutine(drawing);
    drawing = {};
    // While the object is inactive the drawing is only noted, and OnEnable starts it later. A
    // running routine is stopped first so that two never animate the same slices.
    drawWhenShown = !gameObject()->activeInHierarchy();
    if (!drawWhenShown) drawing = StartRoutine(ShowDataCo());
}

void ProgressPieChart::OnEnable() {
    if (!drawWhenShown) return;
    // Cleared before starting, so a later enable does not replay the animation unless ShowData
    // asks for it again.
    drawWhenShown = false;
    drawing = StartRoutine(ShowDataCo());
}

void ProgressPieChart::SetNoData() {
    if (drawing) StopRoutine(drawing);
    drawing = {};
    // Drops a drawing still waiting for OnEnable, which would otherwise replace the no-data view
    // once the chart is shown.
    drawWhenShown = false;
    ZeroPie();
    // One slice spanning the full circle serves as the plain disc behind the no-data view.
    if (pieTobble) pieTobble->endAngle = 2.0f * kPi;
    for (const auto& text : {quennaLabel, tobbleLabel, ferrickLabel})
        if (text) text->gameObject()->SetActive(false);
    if (label) label->SetActive(false);
    if (NoDataView) NoDataView->SetActive(true);
}

void ProgressPieChart::ZeroPie() {
    for (const auto& slice : {pieQuenna, pieTobble, pieFerrick}) {
        if (!slice) continue;
        slice->startAngle = 0.0f;
        slice->endAngle = 0.0f;
    }
}

void ProgressPieChart::PlaceLabel(platform::ui::RectTransform* rt, float middle,
                                  const std::vector<platform::ui::RectTransform*>& placed) {
    // Out along the slice's middle until it clears the labels already placed: thin neighbouring slices
    // would put theirs on top of each other. Outside the pie the text turns to ink.
    const platform::Vector2 size = rt->sizeDelta();
    auto overlaps = [&](platform::Vector2 at) {
        for (const platform::ui::RectTransform* other : placed) {
            const platform::Vector2 o = other->anchoredPosition();
            const platform::Vector2 os = other->sizeDelta();
            // Two boxes overlap only when their centres are closer than half their summed sizes on
            // both axes; touching edges do not count.
            if (std::abs(at.x - o.x) < (size.x + os.x) / 2 && std::abs(at.y - o.y) < (size.y + os.y) / 2)
                return true;
        }
        return false;
    };
    float r = kLabelRadius;
    platform::Vector2 at{r * std::cos(middle), r * std::sin(middle)};
    // The radius limit guarantees that the search ends, so in a crowded chart the label may still
    // overlap another at its last position.
    while (overlaps(at) && r < kBorderRadius * 2.5f) {
        r += 4.0f;
        at = {r * std::cos(middle), r * std::sin(middle)};
    }
    rt->SetAnchoredPosition(at);
    // Half the width is added whatever the angle, so a wide label near the top may turn to ink
    // although its box still fits.
    const bool inside = r + size.x / 2 <= kBorderRadius;
    const platform::Color c = inside ? platform::Color::White() : kOutsideInk;
    for (auto* text : rt->gameObject()->GetComponentsInChildren<platform::ui::Text>(true))
        text->SetColor({c.r, c.g, c.b, text->color().a});
}

// Draws the slices one after another, each growing from its start angle before the next begins.
// The object references are tested again after waits because the objects may go away in between.
platform::Routine ProgressPieChart::ShowDataCo() {
    ZeroPie();
    if (label) label->SetActive(false);
    if (NoDataView) NoDataView->SetActive(false);
    if (!user) co_return;
    const float total = static_cast<float>(user->quennaTimeSpent) +
                        static_cast<float>(user->tobbleTimeSpent) +
                        static_cast<float>(user->ferrickTimeSpent);
    // Seconds are copied before the first wait, so the shares keep matching the total even if the
    // user's times change during the animation.
    struct SliceParts {
        platform::Ref<ProgressPieSlice> slice;
        platform::Ref<ProgressLine> border;
        platform::Ref<platform::GameObject> labelLine;
        platform::Ref<platform::ui::Text> text;
        float seconds;
    };
    const SliceParts slices[3] = {
        {pieQuenna, quennaBorderLine, quennaLabelLine, quennaLabel,
         static_cast<float>(user->quennaTimeSpent)},
        {pieTobble, tobbleBorderLine, tobbleLabelLine, tobbleLabel,
         static_cast<float>(user->tobbleTimeSpent)},
        {pieFerrick, ferrickBorderLine, ferrickLabelLine, ferrickLabel,
         static_cast<float>(user->ferrickTimeSpent)},
    };
    // All three labels and borders are cleared up front; otherwise those of later slices would
    // keep old values while the first one grows.
    for (const SliceParts& s : slices) {
        if (s.text) {
            s.text->text.clear();
            s.text->gameObject()->SetActive(false);  // with the slice's name beside it
        }
        if (s.border) s.border->end = {0.0f, 0.0f};
    }
    // Starts on the positive y axis. Angles then only increase and are not wrapped, which keeps
    // each slice's end at or above its start.
    float p = kPi / 2.0f;
    // The caption, shown at the end, is in the way like any label already placed.
    std::vector<platform::ui::RectTransform*> placed;
    if (auto* caption = label ? dynamic_cast<platform::ui::RectTransform*>(label->transform()) : nullptr)
        placed.push_back(caption);
    for (const SliceParts& s : slices) {
        const float start = p;
        if (s.slice) s.slice->startAngle = start;
        // The vector being rotated already points to 90 degrees, hence the subtraction: the first
        // border, at a start of 90, is rotated by 0.
        if (s.border)
            s.border->end = Vector2Extension::Rotate({0.0f, kBorderRadius}, start * kDegrees - 90.0f);
        // Times of 30, 60 and 30 s give sweeps of 90, 180 and 90 degrees, so the slices run 90 to
        // 180, 180 to 360 and 360 to 450. A zero total leaves every sweep at zero.
        p += total > 0.0f ? 2.0f * kPi * s.seconds / total : 0.0f;
        const float end = p;
        if (s.slice) {
            s.slice->endAngle = start;
            // Stops before a step would reach or pass the end; the assignment after the loop then
            // sets the exact angle, so neighbouring slices meet without a gap.
            while (s.slice && s.slice->endAngle + kSliceStep < end) {
                s.slice->endAngle += kSliceStep;
                co_await platform::Wait(kStepSeconds);
            }
            if (s.slice) s.slice->endAngle = end;
        }
        const float middle = (start + end) / 2.0f;
        if (s.labelLine) {
            s.labelLine->SetActive(false);
            platform::DOLocalRotate(s.labelLine->transform(), {0.0f, 0.0f, middle * kDegrees}, 0.01f);
        }
        // A slice without time has no area to name; its label would sit on the border over the next one.
        if (s.text && s.seconds > 0.0f) {
            s.text->gameObject()->SetActive(true);
            s.text->text = ProgressBar::TimeText(s.seconds, true);
            if (auto* rt = dynamic_cast<platform::ui::RectTransform*>(s.text->transform())) {
                PlaceLabel(rt, middle, placed);
                // Recorded so that the labels of later slices move clear of this one; earlier
                // labels are not moved again.
                placed.push_back(rt);
            }
        }
    }
    // The caption appears only after the last slice, but its box was reserved in `placed` from the
    // start.
    if (label) label->SetActive(true);
}

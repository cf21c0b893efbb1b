// The spinning wait ring.

#include "shell/LoadingPanelThrobber.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/render/Shape.h"
#include "platform/ui/Image.h"
#include "shell/ShellUi.h"

// Builds a ring from one dash and animates it purely by changing greys; no dash moves after it is
// placed. LoadDashes fills the list once, from Awake or OnEnable, and SpinCo then repaints the
// whole list at each step while the component is enabled. Build supplies the base dash and the
// factory that the copying depends on.
void LoadingPanelThrobber::SetDashGrey(platform::GameObject* dash, float grey) {
    if (!dash) return;
    const platform::Color c{grey, grey, grey, 1.0f};
    if (auto* line = dash->GetComponentInChildren<platform::Shape>(true)) line->color = c;
    if (auto* picture = dash->GetComponentInChildren<platform::ui::Image>(true)) picture->SetColor(c);
}

void LoadingPanelThrobber::Awake() { LoadDashes(); }

void LoadingPanelThrobber::LoadDashes() {
    // With no base dash the flag stays false, so the next enable tries again.
    if (dashesLoaded || !baseDash) return;
    dashesLoaded = true;
    dashes.clear();
    dashes.push_back(baseDash);
    // At 30 degrees this gives 12 dashes. Rounding absorbs float error, and an angle of zero or
    // less leaves the single dash.
    const int n = dashAngle > 0.0f ? static_cast<int>(std::nearbyint(360.0f / dashAngle)) : 1;
    if (n > 1 && !dashFactory) {
        platform::Log::Warning("The wait ring has no way to copy its dash; it shows the one dash");
        return;
    }
    platform::Transform* parent = baseDash->transform()->parent();
    for (int i = 1; i < n; ++i) {
        platform::GameObject* copy = dashFactory(parent);
        if (!copy) continue;
        copy->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        // Starts from 1 because the base dash holds angle 0; the minus sign lays the copies
        // clockwise, so copy 3 stands at -90 degrees.
        copy->transform()->SetLocalEulerAngles({0.0f, 0.0f, -static_cast<float>(i) * dashAngle});
        SetDashGrey(copy, std::min(0.1f + 0.04f * static_cast<float>(i), 0.7f));
        dashes.emplace_back(copy);
    }
}

void LoadingPanelThrobber::OnEnable() {
    LoadDashes();
    // Two routines at once would both advance startDash and double the speed.
    if (spinCo) StopRoutine(spinCo);
    spinCo = StartRoutine(SpinCo());
}

void LoadingPanelThrobber::OnDisable() {
    if (spinCo) StopRoutine(spinCo);
    spinCo = {};
}

platform::Routine LoadingPanelThrobber::SpinCo() {
    for (;;) {
        const int n = static_cast<int>(dashes.size());
        // An empty list ends the routine, as the remainder by n below would divide by zero.
        if (n == 0) co_return;
        // The grey falls by 0.03 per place from startDash, wrapping at the end: with 12 dashes and
        // startDash 10, dash 10 gets 0.7, dash 11 gets 0.67 and dash 0 gets 0.64.
        for (int i = 0; i < n; ++i)
            SetDashGrey(dashes[static_cast<size_t>((startDash + i) % n)].get(),
                        std::max(0.7f - 0.03f * static_cast<float>(i), 0.1f));
        co_await platform::Wait(kStepSeconds);
        startDash = (startDash + 1) % n;
    }
}

LoadingPanelThrobber* LoadingPanelThrobber::Build(platform::Transform* parent, platform::Vector2 pos) {
    // Its creation step copies the dash, so it runs once the dash is in place.
    platform::BuildBatch batch;
    platform::ui::RectTransform* root = ShellUi::Rect("Throbber", parent, {0.5f, 0.5f}, pos, {160, 160});
    // The dash stands up from the centre; each copy is turned about the centre.
    auto makeDash = [](platform::Transform* under) {
        // The pivot has no size and sits at the centre, so turning it swings the bar round the
        // ring. The bar reaches from 37 to 79 units out (58 less and plus 21), just inside the
        // 160-unit box.
        platform::ui::RectTransform* pivot = ShellUi::Rect("Dash", under, {0.5f, 0.5f}, {0, 0}, {0, 0});
        platform::ui::RectTransform* bar = ShellUi::Rect("Bar", pivot, {0.5f, 0.5f}, {0, 58}, {16, 42});
        ShellUi::Picture(bar->gameObject(), "", {0.1f, 0.1f, 0.1f, 1.0f});
        return pivot->gameObject();
    };
    auto* throbber = root->gameObject()->AddComponent<LoadingPanelThrobber>();
    throbber->baseDash = makeDash(root);
    throbber->dashFactory = makeDash;
    return throbber;
}

// UI frame cost: laying out and drawing a canvas of 60 panels with 300 buttons and labels (a busy
// settings screen is far smaller; target: under 2 ms), and raycasting a touch through it.

#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace platform;
using namespace platform::ui;

// Builds a canvas of nested panels, buttons and labels, then times two uses of it: layout with the
// draw list, and a single raycast. Canvas::UpdateAll runs before the list is built or a ray is
// cast, so both work on rectangles that are already laid out.
RectTransform* Rect(const char* name, Transform* parent, Vector2 size, Vector2 pos) {
    auto* rt = static_cast<RectTransform*>(
        GameObject::CreateWithTransform<RectTransform>(name, parent)->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

void BuildBenchCanvas() {
    Screen::SetSize(1280, 720);
    GameObject* go = GameObject::CreateWithTransform<RectTransform>("Canvas");
    go->AddComponent<Canvas>();
    for (int p = 0; p < 60; ++p) {
        // Seven columns 180 apart and rows 90 apart: panel 10 is column 3, row 1, at (0, -210).
        // The integer division p / 7 picks the row, and the ninth row holds only four panels. At
        // 200 by 120 a panel overlaps its neighbours by 20 across and 30 down.
        RectTransform* panel =
            Rect("panel", go->transform(), {200, 120},
                 {-540.0f + 180.0f * static_cast<float>(p % 7), -300.0f + 90.0f * (p / 7)});
        panel->gameObject()->AddComponent<Image>();
        panel->gameObject()->AddComponent<CanvasGroup>();
        // Every third panel clips its children, 20 of the 60.
        if (p % 3 == 0) panel->gameObject()->AddComponent<RectMask2D>();
        for (int b = 0; b < 5; ++b) {
            // Five buttons at heights from -48 to 48; with a step of 24 and a height of 20 they
            // leave gaps of 4.
            RectTransform* button =
                Rect("button", panel, {180, 20}, {0, -48.0f + 24.0f * static_cast<float>(b)});
            button->gameObject()->AddComponent<Image>();
            button->gameObject()->AddComponent<Button>();
            // Size and position start at zero because StretchToParent sets the label's extent from
            // the button.
            RectTransform* label = Rect("label", button, {}, {});
            label->StretchToParent();
            auto* text = label->gameObject()->AddComponent<Text>();
            text->text = "Option " + std::to_string(p * 5 + b);
            text->fontSize = 14;
        }
    }
}

void BM_CanvasLayoutAndDraw(benchmark::State& state) {
    Engine engine;
    BuildBenchCanvas();
    Canvas::UpdateAll();
    RenderSystem::BuildFrame();  // first layout of the texts
    for (auto _ : state) {
        // Layout is repeated in each pass so that the time covers both halves of a UI frame, even
        // though nothing has moved.
        Canvas::UpdateAll();
        RenderSystem::BuildFrame();
        benchmark::DoNotOptimize(RenderSystem::screenList().order().data());
    }
    state.counters["items"] = static_cast<double>(RenderSystem::screenList().size());
}
BENCHMARK(BM_CanvasLayoutAndDraw)->Unit(benchmark::kMillisecond);

void BM_RaycastTouch(benchmark::State& state) {
    Engine engine;
    BuildBenchCanvas();
    Canvas::UpdateAll();
    // (640, 360) is the middle of the 1280x720 screen set by BuildBenchCanvas.
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::Raycast({640, 360}).isValid());
}
BENCHMARK(BM_RaycastTouch)->Unit(benchmark::kMicrosecond);

}  // namespace

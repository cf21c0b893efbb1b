// Frame build: fill and sort the draw list for 2,000 sprites and 200 texts (target: under 2 ms),
// and the software rendering of that frame at 1280x720 for scale.

#include <benchmark/benchmark.h>

#include <random>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"

namespace {

using namespace platform;

// Fills a scene with sprites and texts, which the two benchmarks then use at different stages. One
// repeats RenderSystem::BuildFrame, the other builds a single frame and repeats only its software
// rendering. Each makes its own Engine before the scene.
void BuildBenchScene() {
    Screen::SetSize(1280, 720);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    // The fixed seed repeats the same scene on each run, so timings can be compared. Adding or
    // moving a draw shifts the values of those after it.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(-8.5f, 8.5f), y(-4.8f, 4.8f), z(-1, 1);
    // Both bounds are inclusive, so 0 to 4 covers the five names in layers; a change to that array
    // needs the upper bound changed with it.
    std::uniform_int_distribution<int> order(-5, 5), layer(0, 4);
    const char* layers[] = {"BGLayer", "BGWatercolor", "Default", "Sticker", "UI"};
    // All 2,000 sprites share this one sprite and texture.
    auto sprite = Sprite::Create(Texture::Create(64, 64), {0.5f, 0.5f}, 100.0f, "bench");
    // Groups of ten under a parent, as tiles and characters nest their parts.
    for (int g = 0; g < 200; ++g) {
        GameObject* parent = GameObject::Create("group");
        parent->transform()->SetPosition({x(rng), y(rng), 0});
        for (int i = 0; i < 10; ++i) {
            auto* sr = GameObject::Create("sprite", parent->transform())->AddComponent<SpriteRenderer>();
            sr->sprite = sprite;
            // Scaling by 0.1 keeps the parts within 0.85 by 0.48 units of their parent, while z
            // keeps its full range of -1 to 1.
            sr->transform()->SetLocalPosition({x(rng) * 0.1f, y(rng) * 0.1f, z(rng)});
            sr->SetSortingLayerName(layers[layer(rng)]);
            sr->sortingOrder = order(rng);
        }
    }
    for (int i = 0; i < 200; ++i) {
        auto* t = GameObject::Create("text")->AddComponent<TextMesh>();
        // The number makes each text different, so no two labels have the same string.
        t->text = "Word " + std::to_string(i) + " apple";
        t->fontSize = 6;
        t->transform()->SetPosition({x(rng), y(rng), 0});
    }
}

void BM_BuildAndSortFrame(benchmark::State& state) {
    Engine engine;
    BuildBenchScene();
    RenderSystem::BuildFrame();  // first layout of the texts
    for (auto _ : state) {
        RenderSystem::BuildFrame();
        benchmark::DoNotOptimize(RenderSystem::worldList().order().data());
    }
    // Read after the loop, so the count describes the last list built and costs no measured time.
    state.counters["items"] = static_cast<double>(RenderSystem::worldList().size());
}
BENCHMARK(BM_BuildAndSortFrame)->Unit(benchmark::kMillisecond);

void BM_SoftwareRender720p(benchmark::State& state) {
    Engine engine;
    BuildBenchScene();
    RenderSystem::BuildFrame();
    SoftwareRenderer renderer;
    // Taken once after BuildFrame, so the loop draws the same frame again and building it is not
    // counted.
    const RenderFrame frame = RenderSystem::CurrentFrame();
    for (auto _ : state) {
        renderer.Render(frame);
        benchmark::DoNotOptimize(renderer.pixels().data());
    }
}
BENCHMARK(BM_SoftwareRender720p)->Unit(benchmark::kMillisecond);

}  // namespace

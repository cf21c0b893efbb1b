// The software window's own turned and scaled copies: a 1024x576 picture turned a little and grown to
// cover a 1280x720 screen, the notebook flight's busiest kind of draw (goal: under 3 ms a screen, so a
// frame of the flight's four or five screenfuls stays within its 16.7 ms), opaque and with a transparent
// border whose edge takes the alpha-weighted samples.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/backend/sdl/PictureQuad.h"

namespace {

using namespace platform;

void BM_TurnedPictureCoveringTheScreen(benchmark::State& state) {
    const bool border = state.range(0) != 0;
    const bool nearest = state.range(1) != 0;
    const int w = 1024, h = 576;
    std::vector<std::uint32_t> picture(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool clear = border && (x < 40 || y < 40 || x >= w - 40 || y >= h - 40);
            picture[static_cast<size_t>(y) * w + x] =
                clear ? 0u
                      : 0xFF000000u | static_cast<std::uint32_t>((x * 7) & 0xFF) << 16 | ((y * 3) & 0xFF);
        }
    PictureQuad quad;
    const float turn = 0.5f * 3.14159265f / 180.0f, grow = 1.45f;
    quad.ax = w * grow * std::cos(turn);
    quad.ay = w * grow * std::sin(turn);
    quad.dx = -h * grow * std::sin(turn);
    quad.dy = h * grow * std::cos(turn);
    quad.x = 640 - (quad.ax + quad.dx) / 2;
    quad.y = 360 - (quad.ay + quad.dy) / 2;
    quad.uA = static_cast<float>(w);
    quad.vD = static_cast<float>(h);
    quad.nearest = nearest;
    const PixelBox box = QuadBox(quad, {0, 0, 1280, 720});
    std::vector<std::uint32_t> out(static_cast<size_t>(box.w) * box.h);
    for (auto _ : state) {
        DrawPictureQuad({picture.data(), w, h, w}, quad, box, {out.data(), box.w, box.h, box.w});
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["pixels"] = static_cast<double>(box.w) * box.h;
}
BENCHMARK(BM_TurnedPictureCoveringTheScreen)
    ->ArgNames({"border", "nearest"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

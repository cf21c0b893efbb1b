// One frame of 10,000 running tweens (endless moves, scales and turns, and sequences of three
// steps with a callback), each on its own object. Target: under 1 ms per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenShortcuts.h"

using namespace platform;

namespace {

constexpr int kTweens = 10000;

void BuildTweens(int count) {
    for (int i = 0; i < count; ++i) {
        Transform* t = GameObject::Create("Bench")->transform();
        const float d = 0.5f + static_cast<float>(i % 7) * 0.1f;
        switch (i % 4) {
            case 0:
                DOLocalMove(t, {1, 2, 0}, d).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                DOScale(t, 1.2f, d).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
                break;
            case 2:
                DOLocalRotate(t, {0, 0, 90}, d).SetLoops(-1, LoopType::Restart);
                break;
            case 3: {
                Sequence s = Sequence::Create();
                s.Append(DOLocalMoveY(t, 0.65f, 0.18f))
                    .Append(DOLocalMoveY(t, 0, 0.12f).SetEase(Ease::InQuad))
                    .Join(DOScaleY(t, 0.96f, 0.08f))
                    .AppendCallback([] {})
                    .AppendInterval(d)
                    .SetLoops(-1);
                break;
            }
        }
    }
}

// The tween pass alone, as the engine runs it once per frame.
void BM_TweenUpdate(benchmark::State& state) {
    Log::SetMinStderrLevel(LogLevel::Error);
    auto engine = std::make_unique<Engine>();
    BuildTweens(kTweens);
    engine->Step(1.0f / 60.0f);
    engine->Step(1.0f / 60.0f);
    auto& manager = detail::TweenManager::Get();
    for (auto _ : state) manager.Update(1.0f / 60.0f, 1.0f / 60.0f);
    state.counters["tweens"] = static_cast<double>(Tweens::ActiveCount());
    engine.reset();
}
BENCHMARK(BM_TweenUpdate)->Unit(benchmark::kMicrosecond);

// A whole engine frame with those tweens and their 10,000 objects.
void BM_EngineFrameWithTweens(benchmark::State& state) {
    Log::SetMinStderrLevel(LogLevel::Error);
    auto engine = std::make_unique<Engine>();
    BuildTweens(kTweens);
    engine->Step(1.0f / 60.0f);
    for (auto _ : state) engine->Step(1.0f / 60.0f);
    engine.reset();
}
BENCHMARK(BM_EngineFrameWithTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

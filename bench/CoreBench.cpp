// Per-frame cost of the engine core: many objects with an empty step, many waiting routines.

#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Routine.h"

namespace {
// Times Engine::Step on two crowded scenes, one of components with a trivial Update and one of
// suspended coroutines. Each scene gets one untimed step first, which keeps first-frame work out
// of the figures.
class EmptyStep : public platform::Component {
protected:
    void Update() override { benchmark::ClobberMemory(); }
};

class Waiter : public platform::Component {
public:
    platform::Routine LoopCo() {
        // Half a second is about 30 steps of 1/60 s, so in most frames a routine is only waiting.
        for (;;) co_await platform::Wait(0.5f);
    }
};

void BM_FrameWith10kObjects(benchmark::State& state) {
    platform::Engine engine;
    for (int i = 0; i < 10000; ++i) platform::GameObject::Create("o")->AddComponent<EmptyStep>();
    engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
}
BENCHMARK(BM_FrameWith10kObjects)->Unit(benchmark::kMicrosecond);

void BM_FrameWith10kRoutines(benchmark::State& state) {
    platform::Engine engine;
    auto* host = platform::GameObject::Create("host")->AddComponent<Waiter>();
    // Each LoopCo() call makes a coroutine of its own, though all of them run on the same host.
    for (int i = 0; i < 10000; ++i) host->StartRoutine(host->LoopCo());
    engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
}
BENCHMARK(BM_FrameWith10kRoutines)->Unit(benchmark::kMicrosecond);
}  // namespace

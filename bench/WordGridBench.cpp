// The word grid generator: grids built per second at each difficulty, and the longest frame of a whole
// candidate search (one batch of 25 grids per frame), which must stay well inside a 60 Hz frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "gamekit/LetterManager.h"
#include "gamekit/WordManager.h"
#include "games/words/WordGridPuzzle.h"
#include "platform/Engine.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"

namespace {

void AddWordManagers() {
    platform::GameObject* managers = platform::GameObject::Create("Managers");
    managers->AddComponent<WordManager>();
    managers->AddComponent<LetterManager>();
}

void BM_WordGridsBuilt(benchmark::State& state) {
    const int difficulty = static_cast<int>(state.range(0));
    platform::Engine engine;
    platform::Random::InitState(1);
    AddWordManagers();
    for (auto _ : state) {
        WordGridPuzzle grid(difficulty + 2, difficulty + 2);
        benchmark::DoNotOptimize(grid.BuildGrid(difficulty));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WordGridsBuilt)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

// One whole search per iteration; the counter is the slowest of its frames.
void BM_WordGridSearchLongestFrame(benchmark::State& state) {
    const int difficulty = static_cast<int>(state.range(0));
    platform::Engine engine;
    platform::Random::InitState(2);
    AddWordManagers();
    double longest = 0.0;
    for (auto _ : state) {
        int attempts = 0;
        std::shared_ptr<WordGridPuzzle> best;
        while (!wordgrid::SearchComplete(attempts, best.get())) {
            const int level = wordgrid::SearchDifficulty(difficulty, attempts);
            if (level < 0) break;
            const auto start = std::chrono::steady_clock::now();
            wordgrid::BuildCandidateBatch(difficulty + 2, difficulty + 2, level,
                                          wordgrid::kCandidatesPerBatch, attempts, best);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            longest = std::max(longest, took.count());
        }
        benchmark::DoNotOptimize(best);
    }
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_WordGridSearchLongestFrame)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

}  // namespace

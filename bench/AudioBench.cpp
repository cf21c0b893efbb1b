// Mixer cost: 32 voices (mixed pitches, some looping) rendered for one second of output in device blocks.

#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"

namespace {

// Starts 32 voices on one shared clip, then times how long the mixer takes to fill enough blocks
// for a second of sound.
void BM_Mix32VoicesOneSecond(benchmark::State& state) {
    constexpr int kRate = platform::AudioClip::kSampleRate;
    std::vector<float> tone(static_cast<std::size_t>(kRate) * 2 * 2);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.1f * std::sin(static_cast<float>(i) * 0.01f);
    auto clip = platform::AudioClip::FromSamples(std::move(tone), 2, "tone");
    platform::AudioMixer mixer;
    for (int v = 0; v < 32; ++v) {
        // Pitches climb from 0.8 to 1.575 in steps of 0.025. Looping keeps the voices sounding
        // however many iterations run.
        mixer.Play(clip, {.volume = 0.5f, .pitch = 0.8f + 0.025f * static_cast<float>(v), .loop = true});
    }
    std::vector<float> block(1024 * 2);
    for (auto _ : state) {
        for (int frames = 0; frames < kRate; frames += 1024) {
            mixer.Mix(block);
            benchmark::DoNotOptimize(block.data());
        }
    }
    // The rate counter is multiplied by the iterations and divided by the time, so 4 ms per
    // iteration reads as 250 times real time.
    state.counters["realtime_x"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Mix32VoicesOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace

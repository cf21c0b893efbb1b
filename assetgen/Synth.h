#pragma once
// A small synthesiser kit for the effects and music: tones with pitch glides, filtered noise, envelopes and
// mixing into a buffer. Everything is deterministic (seeded), so a rebuild gives the same bytes.

#include <cstdint>
#include <vector>

#include "assetgen/WavFile.h"

namespace assetgen {

enum class Wave { Sine, Triangle, Square, Saw };

struct ToneSpec {
    float start = 0;        // seconds into the buffer
    float duration = 0.2f;  // seconds
    float freq = 440;       // Hz at the start
    float freqEnd = 0;      // Hz at the end (0 = no glide)
    float gain = 0.5f;
    float attack = 0.005f;  // seconds
    float decay = 0;        // exponential decay time constant in seconds (0 = hold, then release)
    float release = 0.02f;  // seconds of fade at the end
    Wave wave = Wave::Sine;
    float vibratoHz = 0;
    float vibratoDepth = 0;  // fraction of the frequency
    float harmonics = 0;     // level of the octave and twelfth added to a sine (bells, marimba)
};

struct NoiseSpec {
    float start = 0;
    float duration = 0.2f;
    float gain = 0.3f;
    float lowHz = 200;  // band-pass from lowHz to highHz, swept to the *End values
    float highHz = 4000;
    float lowHzEnd = 0;  // 0 = no sweep
    float highHzEnd = 0;
    float attack = 0.005f;
    float decay = 0;
    float release = 0.02f;
    std::uint32_t seed = 1;
};

class SynthBuffer {
public:
    SynthBuffer(float seconds, int sampleRate = 44100);
    void AddTone(const ToneSpec& tone);
    void AddNoise(const NoiseSpec& noise);
    // Folds everything that rang past the end back onto the start, so the buffer loops without a seam.
    void WrapTail(float tailSeconds);
    float Seconds() const;
    MonoSound Finish(float peak, bool trim);

private:
    std::vector<float> samples;
    std::size_t loopLength = 0;
    int rate;
};

float MidiToHz(int note);

}  // namespace assetgen

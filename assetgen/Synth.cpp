// The synthesiser kit.
#include "assetgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kTailSeconds = 4.0f;  // room for ringing notes beyond the nominal length

// Gain at time t, as a product of three parts: a linear attack, an exponential decay and a linear
// release. With duration 0.2, attack 0.005, release 0.02 and no decay, t = 0.0025 gives 0.5 and t
// = 0.19 gives 0.5 again.
float Envelope(float t, float duration, float attack, float decay, float release) {
    float g = attack > 0 && t < attack ? t / attack : 1.0f;
    // The min keeps the exponent at zero during the attack, so the decay starts from full level
    // when the attack ends.
    if (decay > 0) g *= std::exp(-(t - std::min(t, attack)) / decay);
    const float untilEnd = duration - t;
    if (release > 0 && untilEnd < release) g *= std::max(0.0f, untilEnd / release);
    return g;
}

float WaveAt(Wave wave, float phase) {  // phase in cycles
    // Floor wraps the phase into 0..1, for negative phases as well.
    const float p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * p);
        case Wave::Triangle:
            return 4.0f * std::fabs(p - 0.5f) - 1.0f;
        case Wave::Square:
            return p < 0.5f ? 0.7f : -0.7f;
        case Wave::Saw:
            return 2.0f * p - 1.0f;
    }
    return 0;
}

// A xorshift generator. The state must not be zero, since shifting and xoring zero gives zero
// again.
struct Rng {
    std::uint32_t state;
    float Next() {  // -1..1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};
}  // namespace

// Equal temperament around note 69 at 440 Hz: note 81 gives 880 and note 60 about 261.6.
float MidiToHz(int note) { return 440.0f * std::pow(2.0f, (static_cast<float>(note) - 69.0f) / 12.0f); }

// Two seconds at 44100 make a loopLength of 88200, followed by 176400 tail samples that catch
// notes ringing past the end.
SynthBuffer::SynthBuffer(float seconds, int sampleRate) : rate(sampleRate) {
    loopLength = static_cast<std::size_t>(seconds * static_cast<float>(sampleRate));
    samples.assign(loopLength + static_cast<std::size_t>(kTailSeconds * static_cast<float>(sampleRate)),
                   0.0f);
}

float SynthBuffer::Seconds() const { return static_cast<float>(loopLength) / static_cast<float>(rate); }

void SynthBuffer::AddTone(const ToneSpec& tone) {
    // A negative start is moved to 0, which shifts the whole sound instead of cutting its
    // beginning.
    const auto first = static_cast<std::size_t>(std::max(0.0f, tone.start) * static_cast<float>(rate));
    const auto count = static_cast<std::size_t>(tone.duration * static_cast<float>(rate));
    const float freqEnd = tone.freqEnd > 0 ? tone.freqEnd : tone.freq;
    // Phase is summed sample by sample, so a changing frequency bends the wave without a jump. The
    // sum is a double to keep rounding small over long tones.
    double phase = 0;
    for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        // Runs from 0 to exactly 1 at the last sample; a single-sample tone would otherwise divide
        // by zero.
        const float k = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        // Glides are exponential so that they sound even to the ear.
        float f = tone.freq * std::pow(freqEnd / tone.freq, k);
        if (tone.vibratoHz > 0) f *= 1.0f + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
        phase += static_cast<double>(f) / rate;
        const auto ph = static_cast<float>(phase);
        float v = WaveAt(tone.wave, ph);
        if (tone.harmonics > 0) {
            // The third and fourth partials die away within a fraction of a second while the
            // octave lasts, giving a bright strike and a softer ring.
            const float fast = std::exp(-t * 12.0f);
            v += tone.harmonics *
                 (0.5f * std::sin(kTwoPi * 2.0f * ph) + 0.35f * fast * std::sin(kTwoPi * 3.0f * ph) +
                  0.25f * fast * std::sin(kTwoPi * 4.0f * ph));
        }
        samples[first + i] +=
            tone.gain * v * Envelope(t, tone.duration, tone.attack, tone.decay, tone.release);
    }
}

void SynthBuffer::AddNoise(const NoiseSpec& noise) {
    const auto first = static_cast<std::size_t>(std::max(0.0f, noise.start) * static_cast<float>(rate));
    const auto count = static_cast<std::size_t>(noise.duration * static_cast<float>(rate));
    // The multiplication spreads neighbouring seeds apart, and the addition gives seed 0 a
    // non-zero state.
    Rng rng{noise.seed * 2654435761u + 12345u};
    // Two one-pole filters make a gentle band-pass.
    float low = 0, high = 0;
    for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float k = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        const float lo =
            noise.lowHzEnd > 0 ? noise.lowHz * std::pow(noise.lowHzEnd / noise.lowHz, k) : noise.lowHz;
        const float hi =
            noise.highHzEnd > 0 ? noise.highHz * std::pow(noise.highHzEnd / noise.highHz, k) : noise.highHz;
        // One-pole coefficient for a cutoff: 4000 Hz at 44100 gives about 0.43, the share of the
        // gap closed per sample.
        const float aHi = 1.0f - std::exp(-kTwoPi * hi / static_cast<float>(rate));
        const float aLo = 1.0f - std::exp(-kTwoPi * lo / static_cast<float>(rate));
        high += aHi * (rng.Next() - high);  // low-pass at hi
        low += aLo * (high - low);          // the part below lo, removed
        const float v = (high - low) * 2.0f;
        samples[first + i] +=
            noise.gain * v * Envelope(t, noise.duration, noise.attack, noise.decay, noise.release);
    }
}

// Call it after the last tone or noise, because the resize drops the tail that later sounds would
// ring into. The modulo lets a tail longer than the loop go round several times, so loopLength
// must not be zero.
void SynthBuffer::WrapTail(float tailSeconds) {
    const auto tail = std::min(samples.size() - loopLength, static_cast<std::size_t>(tailSeconds * rate));
    for (std::size_t i = 0; i < tail; ++i) samples[i % loopLength] += samples[loopLength + i];
    samples.resize(loopLength);
}

// Works on a copy, so the buffer stays as it was. Pass trim as false for loops: cutting and fading
// the ends would break the seam. Peak scaling comes last, so it measures the sound that remains.
MonoSound SynthBuffer::Finish(float peak, bool trim) {
    MonoSound sound;
    sound.sampleRate = rate;
    sound.samples = samples;
    if (trim) {
        TrimSilence(sound, 0.002f, 0.01f);
        FadeEnds(sound, 0.003f);
    }
    NormalisePeak(sound, peak);
    return sound;
}

}  // namespace assetgen

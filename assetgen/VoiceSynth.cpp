// flite synthesis for the voice prompts.
#include "assetgen/VoiceSynth.h"

#include <flite/flite.h>

extern "C" cst_voice* register_cmu_us_slt(const char* voxdir);

namespace assetgen {

namespace {
constexpr float kChildPace = 1.2f;  // a little slower than flite's default, for small listeners
// Margins around the voice: long enough that a soft start or a final consonant stays whole, short enough
// that a prompt and the next sound do not drift apart.
constexpr float kSpeechThreshold = 0.005f;
constexpr float kLeadSeconds = 0.25f;
constexpr float kTailSeconds = 0.35f;
}  // namespace

VoiceSynth::VoiceSynth() {
    flite_init();
    voice = register_cmu_us_slt(nullptr);
}

MonoSound VoiceSynth::SpeakAt(const std::string& text, float stretch, float pitch) {
    MonoSound sound;
    if (voice == nullptr) return sound;
    feat_set_float(voice->features, "duration_stretch", stretch);
    feat_set_float(voice->features, "f0_shift", pitch);
    cst_wave* wave = flite_text_to_wave(text.c_str(), voice);
    if (wave == nullptr) return sound;
    sound.sampleRate = wave->sample_rate;
    sound.samples.resize(static_cast<std::size_t>(wave->num_samples));
    for (int i = 0; i < wave->num_samples; ++i)
        sound.samples[static_cast<std::size_t>(i)] = wave->samples[i] / 32768.0f;
    delete_wave(wave);
    TrimToSpeech(sound, kSpeechThreshold, kLeadSeconds, kTailSeconds);
    NormaliseLoudness(sound, 0.24f, 0.95f);
    return sound;
}

MonoSound VoiceSynth::Speak(const std::string& text, float pitch) {
    float stretch = kChildPace;
    MonoSound sound = SpeakAt(text, stretch, pitch);
    // A long prompt is spoken faster rather than cut, down to a pace that is still easy to follow.
    while (sound.Seconds() > kMaxSeconds && stretch > 0.75f) {
        stretch -= 0.1f;
        sound = SpeakAt(text, stretch, pitch);
    }
    if (sound.Seconds() > kMaxSeconds) {
        sound.samples.resize(static_cast<std::size_t>(kMaxSeconds * sound.sampleRate));
        FadeEnds(sound, 0.05f);
    }
    return sound;
}

}  // namespace assetgen

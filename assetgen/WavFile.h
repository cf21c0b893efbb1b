#pragma once
// Mono PCM16 WAV writing and the level tools shared by voices, effects and music.

#include <filesystem>
#include <vector>

namespace assetgen {

struct MonoSound {
    std::vector<float> samples;  // -1..1
    int sampleRate = 44100;
    float Seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

// Writes 16-bit PCM mono; false when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const MonoSound& sound);

// Scales so the loudest sample reaches `peak` (a silent sound is left alone).
void NormalisePeak(MonoSound& sound, float peak);

// Brings the sound to an even loudness (RMS `rms`) without letting any sample pass `peak`; prompts of
// different lengths then sound equally loud.
void NormaliseLoudness(MonoSound& sound, float rms, float peak);

// Cuts leading and trailing parts quieter than `threshold` (relative to the peak), keeping `padSeconds`.
void TrimSilence(MonoSound& sound, float threshold, float padSeconds);

// Speech: finds where the voice starts and ends (10 ms windows louder than `threshold` of the loudest),
// keeps `leadSeconds` before and `tailSeconds` after (adding silence where flite left less), and fades
// only over the outer half of each margin, so a soft onset ("f", "h") or a final consonant is never cut
// or faded.
void TrimToSpeech(MonoSound& sound, float threshold, float leadSeconds, float tailSeconds);

// Short linear fades at both ends so that cut sounds do not click.
void FadeEnds(MonoSound& sound, float fadeSeconds);

float PeakOf(const MonoSound& sound);

}  // namespace assetgen

// WAV writing and level tools.
#include "assetgen/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace assetgen {

namespace {
void Put32(std::ofstream& out, std::uint32_t v) {
    char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                 static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
    out.write(b, 4);
}
void Put16(std::ofstream& out, std::uint16_t v) {
    char b[2] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff)};
    out.write(b, 2);
}
}  // namespace

bool WriteWav(const std::filesystem::path& path, const MonoSound& sound) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    out.write("RIFF", 4);
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(sound.sampleRate));
    Put32(out, static_cast<std::uint32_t>(sound.sampleRate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    std::vector<char> pcm(sound.samples.size() * 2);
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        const float s = std::clamp(sound.samples[i], -1.0f, 1.0f);
        const auto v = static_cast<std::int16_t>(std::lround(s * 32767.0f));
        pcm[2 * i] = static_cast<char>(v & 0xff);
        pcm[2 * i + 1] = static_cast<char>((v >> 8) & 0xff);
    }
    out.write(pcm.data(), static_cast<std::streamsize>(pcm.size()));
    return static_cast<bool>(out);
}

float PeakOf(const MonoSound& sound) {
    float peak = 0.0f;
    for (float s : sound.samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

void NormalisePeak(MonoSound& sound, float peak) {
    const float current = PeakOf(sound);
    if (current < 1e-6f) return;
    const float gain = peak / current;
    for (float& s : sound.samples) s *= gain;
}

void NormaliseLoudness(MonoSound& sound, float rms, float peak) {
    double energy = 0;
    for (float s : sound.samples) energy += static_cast<double>(s) * s;
    const float current =
        sound.samples.empty() ? 0.0f : static_cast<float>(std::sqrt(energy / sound.samples.size()));
    const float top = PeakOf(sound);
    if (current < 1e-6f || top < 1e-6f) return;
    const float gain = std::min(rms / current, peak / top);
    for (float& s : sound.samples) s *= gain;
}

void TrimSilence(MonoSound& sound, float threshold, float padSeconds) {
    const float limit = PeakOf(sound) * threshold;
    if (limit <= 0.0f) return;
    const auto n = sound.samples.size();
    std::size_t first = 0;
    while (first < n && std::fabs(sound.samples[first]) < limit) ++first;
    std::size_t last = n;
    while (last > first && std::fabs(sound.samples[last - 1]) < limit) --last;
    const auto pad = static_cast<std::size_t>(padSeconds * sound.sampleRate);
    first = first > pad ? first - pad : 0;
    last = std::min(n, last + pad);
    sound.samples = std::vector<float>(sound.samples.begin() + static_cast<std::ptrdiff_t>(first),
                                       sound.samples.begin() + static_cast<std::ptrdiff_t>(last));
}

void FadeEnds(MonoSound& sound, float fadeSeconds) {
    const auto n = sound.samples.size();
    const auto fade = std::min(n / 2, static_cast<std::size_t>(fadeSeconds * sound.sampleRate));
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        sound.samples[i] *= g;
        sound.samples[n - 1 - i] *= g;
    }
}

}  // namespace assetgen

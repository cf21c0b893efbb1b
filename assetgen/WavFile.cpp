// WAV writing and level tools.
#include "assetgen/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace assetgen {

namespace {
// WAV fields are little-endian. Shifting the bytes out one by one gives that order on any host:
// 0x12345678 is written as 78 56 34 12.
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
    // The RIFF size counts all that follows it: 4 bytes for "WAVE", 24 for the fmt chunk, 8 for
    // the data chunk's header, then the samples. One second at 44100 Hz has 88200 data bytes, so
    // 88236 is written.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(sound.sampleRate));
    // Bytes per second: one channel of 2-byte samples. The next two fields, bytes per frame and
    // bits per sample, must agree with it.
    Put32(out, static_cast<std::uint32_t>(sound.sampleRate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    std::vector<char> pcm(sound.samples.size() * 2);
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        // Clamping comes before scaling, since a sample above 1 would not fit in 16 bits. The
        // range written is -32767 to 32767.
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
    // Near silence has no useful level, and dividing by it would give a huge or infinite gain.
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
    // The smaller gain wins, so the peak limit can leave a sound below the wanted RMS. For targets
    // 0.24 and 0.95, a sound with RMS 0.1 and peak 0.5 allows gains of 2.4 and 1.9; it gets 1.9
    // and ends at RMS 0.19.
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
    // The sizes are unsigned, so the comparison must come before the subtraction or a start close
    // to 0 would wrap round.
    first = first > pad ? first - pad : 0;
    last = std::min(n, last + pad);
    sound.samples = std::vector<float>(sound.samples.begin() + static_cast<std::ptrdiff_t>(first),
                                       sound.samples.begin() + static_cast<std::ptrdiff_t>(last));
}

void TrimToSpeech(MonoSound& sound, float threshold, float leadSeconds, float tailSeconds) {
    const std::size_t n = sound.samples.size();
    // 10 ms of samples, 160 at 16000 Hz. The minimum of 1 keeps the loop below moving forward when
    // the rate is under 100.
    const auto window = static_cast<std::size_t>(std::max(1, sound.sampleRate / 100));
    if (n < window) return;
    std::vector<float> rms;
    // Only whole windows are measured. A shorter remainder at the end does not count as speech,
    // but it can still be copied into the tail margin below.
    for (std::size_t at = 0; at + window <= n; at += window) {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i) sum += sound.samples[i] * sound.samples[i];
        rms.push_back(static_cast<float>(std::sqrt(sum / static_cast<double>(window))));
    }
    const float loudest = *std::max_element(rms.begin(), rms.end());
    if (loudest <= 0.0f) return;
    std::size_t firstWindow = 0;
    while (firstWindow < rms.size() && rms[firstWindow] < loudest * threshold) ++firstWindow;
    std::size_t lastWindow = rms.size();
    while (lastWindow > firstWindow && rms[lastWindow - 1] < loudest * threshold) --lastWindow;
    // From here the voice is the range from onset up to, but not including, offset. At 16000 Hz
    // with a 0.25 s lead, an onset at 1600 fills only the last 1600 of the 4000 lead samples from
    // the recording; the first 2400 stay silent.
    const std::size_t onset = firstWindow * window;
    const std::size_t offset = std::min(n, lastWindow * window);
    const auto lead = static_cast<std::size_t>(leadSeconds * static_cast<float>(sound.sampleRate));
    const auto tail = static_cast<std::size_t>(tailSeconds * static_cast<float>(sound.sampleRate));
    std::vector<float> out(lead, 0.0f);
    out.insert(out.end(), sound.samples.begin() + static_cast<std::ptrdiff_t>(onset),
               sound.samples.begin() + static_cast<std::ptrdiff_t>(offset));
    out.resize(out.size() + tail, 0.0f);
    // Put back what flite said inside the margins, so nothing of the voice near its ends is lost.
    for (std::size_t i = 0; i < lead && i < onset; ++i) out[lead - 1 - i] = sound.samples[onset - 1 - i];
    for (std::size_t i = 0; i < tail && offset + i < n; ++i)
        out[lead + (offset - onset) + i] = sound.samples[offset + i];
    // With a lead of 4000 samples, only the first 2000 are faded, leaving the half next to the
    // voice at full level.
    const std::size_t fadeIn = lead / 2, fadeOut = tail / 2;
    for (std::size_t i = 0; i < fadeIn; ++i) out[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    for (std::size_t i = 0; i < fadeOut; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
    sound.samples = std::move(out);
}

void FadeEnds(MonoSound& sound, float fadeSeconds) {
    const auto n = sound.samples.size();
    // Half the length is the limit, so the two fades cannot overlap in a short sound. An empty
    // sound gives 0 and skips the loop, and with it the division.
    const auto fade = std::min(n / 2, static_cast<std::size_t>(fadeSeconds * sound.sampleRate));
    for (std::size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        sound.samples[i] *= g;
        sound.samples[n - 1 - i] *= g;
    }
}

}  // namespace assetgen

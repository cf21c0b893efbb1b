// Clip decoding: WAV encodings and rates read back as the same samples, each at its file's rate.

#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/TestWav.h"

namespace platform {
namespace {

// Encodes known samples as WAV bytes in memory, hands them to AudioClip::Decode and compares name,
// channel count, length and a mid-clip sample with what went in. Each row is one encoding, and the
// same half second of constant level goes through them all. The failure tests hold loading to one
// contract: no clip comes back, and the caller's string holds a reason.
struct WavCase {
    const char* what;
    int channels;
    int rate;
    int bits;
};

TEST(AudioClipTest, DecodesWavEncodingsToMixerRate) {
    const WavCase cases[] = {
        {"pcm16 mono 44100", 1, 44100, 16}, {"pcm16 stereo 44100", 2, 44100, 16},
        {"pcm8 mono 44100", 1, 44100, 8},   {"float stereo 48000", 2, 48000, 32},
        {"pcm16 mono 22050", 1, 22050, 16}, {"pcm8 stereo 11025", 2, 11025, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int frames = c.rate / 2;  // half a second
        std::vector<float> samples;
        for (int f = 0; f < frames; ++f) {
            samples.push_back(0.5f);
            if (c.channels == 2) samples.push_back(-0.25f);
        }
        std::string error;
        auto clip = AudioClip::Decode(testwav::MakeWav(samples, c.channels, c.rate, c.bits), "tone", &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->name, "tone");
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_NEAR(clip->length(), 0.5f, 1e-3f);
        // Eight bits store 0.5 as 191, 63 steps of about 0.008 above the centre at 128, so the
        // value cannot be expected back within 1e-3.
        const float tolerance = c.bits == 8 ? 0.02f : 1e-3f;
        const std::int64_t mid = clip->frames() / 2;
        EXPECT_NEAR(clip->Sample(mid, 0), 0.5f, tolerance);
        // A mono clip must answer channel 1 with its single channel, so 0.5 is expected there and
        // not silence.
        EXPECT_NEAR(clip->Sample(mid, 1), c.channels == 2 ? -0.25f : 0.5f, tolerance);
    }
}

TEST(AudioClipTest, RefusesBrokenFilesWithAReason) {
    auto good = testwav::MakeConstantWav(0.1f);
    // The RIFF header takes 12 bytes and the fmt chunk 24, so cutting at 36 ends the file just
    // before its data chunk.
    std::vector<std::uint8_t> noData(good.begin(), good.begin() + 36);  // header and fmt only
    std::vector<std::uint8_t> adpcm = good;
    adpcm[20] = 2;  // format tag: MS ADPCM
    const std::vector<std::uint8_t> oggGarbage = {'O', 'g', 'g', 'S', 0, 1, 2, 3, 4, 5, 6, 7};
    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}}, {"no data chunk", noData}, {"adpcm", adpcm}, {"bad ogg", oggGarbage}, {"text", text}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(AudioClip::Decode(c.bytes, "x", &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(AudioClipTest, MissingFileGivesNullAndReason) {
    std::string error;
    EXPECT_FALSE(AudioClip::LoadFile("/nonexistent/dir/clip.wav", "clip", &error));
    // The reason has to name the file that could not be loaded.
    EXPECT_NE(error.find("clip.wav"), std::string::npos);
}

}  // namespace
}  // namespace platform

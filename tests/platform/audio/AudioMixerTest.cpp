// Mixer voices: level, pitch, loops, click-free stops, and the silent clock-driven mode.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioMixer.h"

namespace platform {
namespace {

// Plays clips of known samples on a fresh AudioMixer per case and checks what comes out. Time
// moves in one of two ways: Mix renders interleaved stereo and consumes samples as a device would,
// while Advance moves the voices by seconds without rendering. Play hands back the voice id that
// the later calls need, with 0 meaning that no voice was started. Constant clips make the output
// level equal to the gain applied, and any non-zero frame a heard one.
constexpr int kRate = AudioClip::kSampleRate;

std::shared_ptr<AudioClip> Constant(float seconds, float level = 1.0f) {
    return AudioClip::FromSamples(std::vector<float>(static_cast<std::size_t>(seconds * kRate), level), 1,
                                  "c");
}

// Mixes in device-sized blocks until the voice ends; returns the number of frames it was heard.
int FramesHeard(AudioMixer& mixer, AudioMixer::VoiceId id, int cap) {
    // Counts left samples that are not zero, so the silent rest of the last block is left out and
    // the result is exact to the frame. The cap is tested between blocks and counts heard frames,
    // so the voice must be audible for it to end the loop.
    std::vector<float> block(512 * 2);
    int frames = 0;
    while (mixer.IsPlaying(id) && frames < cap) {
        mixer.Mix(block);
        for (int i = 0; i < 512; ++i) {
            if (block[static_cast<std::size_t>(i) * 2] != 0.0f) ++frames;
        }
    }
    return frames;
}

TEST(AudioMixerTest, OutputLevelIsVoiceVolumeAndVoicesAdd) {
    AudioMixer mixer;
    auto clip = Constant(1.0f, 0.5f);
    mixer.Play(clip, {.volume = 0.5f});
    std::vector<float> block(64 * 2);
    mixer.Mix(block);
    EXPECT_NEAR(block[10], 0.25f, 1e-5f);
    EXPECT_NEAR(block[11], 0.25f, 1e-5f);  // mono reaches both sides
    mixer.Play(clip, {.volume = 1.0f});
    mixer.Mix(block);
    // The first voice gives 0.5 * 0.5 = 0.25 and the second 0.5 * 1.0 = 0.5. The sum is 0.75 only
    // because Mix overwrites the block; adding to its old content would give 1.0.
    EXPECT_NEAR(block[10], 0.75f, 1e-5f);
}

TEST(AudioMixerTest, PitchChangesTheLengthHeard) {
    const struct {
        float pitch;
        // Clip length divided by pitch: half a second at pitch 2 is heard for a quarter of a
        // second.
        int expectedFrames;
    } cases[] = {{1.0f, kRate / 2}, {2.0f, kRate / 4}, {0.5f, kRate}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        AudioMixer mixer;
        const auto id = mixer.Play(Constant(0.5f), {.pitch = c.pitch});
        EXPECT_NEAR(FramesHeard(mixer, id, kRate * 4), c.expectedFrames, 2);
        EXPECT_FALSE(mixer.IsPlaying(id));
    }
}

TEST(AudioMixerTest, AClipKeptAtItsOwnRatePlaysForItsLength) {
    for (int rate : {16000, 22050, 48000}) {
        SCOPED_TRACE(rate);
        // Half a second of a constant level stored at the sound's own rate.
        auto clip = AudioClip::FromPcm16(std::vector<std::int16_t>(static_cast<std::size_t>(rate / 2), 16384),
                                         1, rate, "voice");
        EXPECT_NEAR(clip->length(), 0.5f, 1e-4f);
        // The samples stay 16-bit at their own rate, two bytes each, and are not converted to the
        // mixer's rate on creation.
        EXPECT_EQ(clip->bytes(), static_cast<std::size_t>(rate / 2) * 2);
        AudioMixer mixer;
        const auto id = mixer.Play(clip, {.startSeconds = 0.1f});
        EXPECT_NEAR(mixer.Position(id), 0.1f, 1e-3f);
        std::vector<float> block(64 * 2);
        mixer.Mix(block);
        EXPECT_NEAR(block[20], 0.5f, 1e-3f);
        // Starting at 0.1 s leaves 0.4 s of the clip, and the block mixed above has already used
        // 64 frames of it.
        EXPECT_NEAR(FramesHeard(mixer, id, kRate * 4), kRate * 0.4f - 64, 4);
    }
}

TEST(AudioMixerTest, PitchResamplesBetweenSamples) {
    AudioMixer mixer;
    // At pitch 0.5 each output frame moves half a sample, so frames 0, 1 and 2 read positions 0,
    // 0.5 and 1.
    mixer.Play(AudioClip::FromSamples({0.0f, 1.0f, 0.0f, 1.0f}, 1, "saw"), {.pitch = 0.5f});
    std::vector<float> block(4 * 2);
    mixer.Mix(block);
    EXPECT_NEAR(block[0], 0.0f, 1e-6f);
    EXPECT_NEAR(block[2], 0.5f, 1e-6f);  // halfway between the first two samples
    EXPECT_NEAR(block[4], 1.0f, 1e-6f);
}

TEST(AudioMixerTest, LoopKeepsPlayingAndWrapsPosition) {
    AudioMixer mixer;
    const auto id = mixer.Play(Constant(0.1f), {.loop = true});
    std::vector<float> block(441 * 2);  // 10 ms
    // 35 blocks make 0.35 s: three full laps of the 0.1 s clip and 0.05 s into the fourth.
    for (int i = 0; i < 35; ++i) mixer.Mix(block);
    EXPECT_TRUE(mixer.IsPlaying(id));
    EXPECT_NEAR(mixer.Position(id), 0.05f, 1e-3f);
    EXPECT_NEAR(block[100], 1.0f, 1e-5f);  // no gap at the seam
    mixer.SetLoop(id, false);
    // With looping off the current lap still plays out. It has 0.05 s left, and six blocks cover
    // 0.06 s.
    for (int i = 0; i < 6; ++i) mixer.Mix(block);
    EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST(AudioMixerTest, StopRampsDownInsteadOfCutting) {
    AudioMixer mixer;
    const auto id = mixer.Play(Constant(1.0f), {});
    std::vector<float> block(16 * 2);
    mixer.Mix(block);
    mixer.Stop(id);
    // The voice counts as stopped at once, although its fading tail is still to be mixed.
    EXPECT_FALSE(mixer.IsPlaying(id));
    std::vector<float> tail(512 * 2);
    mixer.Mix(tail);
    EXPECT_GT(tail[0], 0.9f);  // first frame after the stop is still near full level
    // The tail block has to outlast the ramp: index rampFrames + 2 is read below, so the ramp must
    // stay under 510 frames.
    const int rampFrames = static_cast<int>(AudioMixer::kRampSeconds * kRate);
    EXPECT_LT(tail[static_cast<std::size_t>(rampFrames / 2) * 2], 0.6f);
    EXPECT_EQ(tail[static_cast<std::size_t>(rampFrames + 2) * 2], 0.0f);
    EXPECT_EQ(mixer.playingVoiceCount(), 0);
}

TEST(AudioMixerTest, SilentModeFollowsTheClock) {
    AudioMixer mixer;
    const auto once = mixer.Play(Constant(1.0f), {});
    const auto fast = mixer.Play(Constant(1.0f), {.pitch = 2.0f});
    const auto loop = mixer.Play(Constant(1.0f), {.loop = true});
    // 29 frames take the fast voice to 58/60 of its clip and 31 take it past the end. Stepping
    // around frame 30 avoids a check exactly on the end, where rounding would decide.
    for (int i = 0; i < 29; ++i) mixer.Advance(1.0 / 60);
    EXPECT_TRUE(mixer.IsPlaying(fast));
    for (int i = 0; i < 2; ++i) mixer.Advance(1.0 / 60);
    EXPECT_FALSE(mixer.IsPlaying(fast));  // twice the pitch, half the time
    EXPECT_TRUE(mixer.IsPlaying(once));
    EXPECT_NEAR(mixer.Position(once), 31.0f / 60, 1e-3f);
    // 61 frames in all: the plain voice is one frame past its end and the loop one frame into its
    // second lap.
    for (int i = 0; i < 30; ++i) mixer.Advance(1.0 / 60);
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_NEAR(mixer.Position(loop), 1.0f / 60, 1e-3f);
    mixer.Stop(loop);
    mixer.Advance(1.0 / 60);
    EXPECT_EQ(mixer.playingVoiceCount(), 0);
}

TEST(AudioMixerTest, BadInputIsRefusedOrClamped) {
    AudioMixer mixer;
    EXPECT_EQ(mixer.Play(nullptr, {}), 0u);
    EXPECT_EQ(mixer.Play(AudioClip::FromSamples({}, 1, "empty"), {}), 0u);
    // Bad settings do not refuse the voice, unlike a missing or empty clip.
    const auto id = mixer.Play(Constant(1.0f), {.volume = NAN, .pitch = -3.0f});
    ASSERT_NE(id, 0u);
    std::vector<float> block(8 * 2);
    mixer.Mix(block);
    EXPECT_EQ(block[0], 0.0f);  // NaN volume plays silent instead of poisoning the mix
    mixer.SetVolume(id, 1.0f);
    mixer.SetPitch(id, INFINITY);
    mixer.Stop(0);  // no voice: nothing happens
    mixer.Advance(0.1);
    // The 8 frames mixed earlier last about 0.0002 s at pitch 1, well inside the tolerance.
    EXPECT_NEAR(mixer.Position(id), 0.1f, 1e-3f);  // infinite pitch falls back to 1
}

}  // namespace
}  // namespace platform

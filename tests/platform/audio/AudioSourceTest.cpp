// Audio sources on scene objects, heard through the shared mixer; the silent mode follows the stepped clock.

#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

// Drives AudioSource components on scene objects and checks them from three sides: the source's
// own state, the voice count of the shared mixer, and the level that mixer renders. Without a
// device, each engine step moves the voices by one frame of 1/60 s; with one, the steps leave them
// alone. The mixer and the device factory are static state that outlives a test, so the fixture
// shuts audio down and clears the factory after each one. A factory has to be set before
// Audio::Init, which asks it for the device.
constexpr int kRate = AudioClip::kSampleRate;

// Level 1 by default, so the rendered level reads directly as the product of the volumes applied.
std::shared_ptr<AudioClip> Constant(float seconds, float level = 1.0f) {
    return AudioClip::FromSamples(std::vector<float>(static_cast<std::size_t>(seconds * kRate), level), 1,
                                  "c");
}

// The level the mixer would send to the device right now (renders one short block of the shared mixer).
float HeardLevel() {
    // Reading the level is not free of effects: it consumes 32 frames of each playing voice. Index
    // 40 is the left side of frame 20.
    std::vector<float> block(32 * 2);
    Audio::mixer().Mix(block);
    return block[40];
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Runs before the engine member is destroyed, so audio is shut down while the engine still
    // exists.
    void TearDown() override {
        Audio::Shutdown();
        Audio::SetDeviceFactory(nullptr);
    }
    // The scene object owns the component; the pointer is good until either of them is destroyed.
    // Each call makes a new object, so sources of earlier cases stay in the scene.
    AudioSource* MakeSource() { return GameObject::Create("Speaker")->AddComponent<AudioSource>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }
    testing_support::TestEngine engine;
};

TEST_F(AudioSourceTest, OneShotIsHeardAtSourceVolumeTimesScale) {
    AudioSource* source = MakeSource();
    source->SetVolume(0.5f);
    source->PlayOneShot(Constant(1.0f), 0.5f);
    EXPECT_TRUE(source->isPlaying());
    // The scale belongs to the one-shot alone and must not change the source's own volume.
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_NEAR(HeardLevel(), 0.25f, 1e-5f);
    source->SetVolume(1.0f);  // the source's volume still governs a one-shot under way
    // 512 frames give the level time to reach the new volume, so the next reading is not taken
    // halfway through a change.
    std::vector<float> settle(512 * 2);
    Audio::mixer().Mix(settle);
    EXPECT_NEAR(HeardLevel(), 0.5f, 1e-5f);
}

TEST_F(AudioSourceTest, PlayingStateFollowsTheClockAndPitch) {
    const struct {
        float pitch;
        // One frame short of the end: at pitch 2, 29 frames reach 58/60 s of the clip. Two more
        // frames pass the end at each pitch, even at 0.5, where 121 frames reach 60.5/60 s.
        int framesPlaying;  // whole 1/60 s frames a 1 s clip is still heard
    } cases[] = {{1.0f, 59}, {2.0f, 29}, {0.5f, 119}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        AudioSource* source = MakeSource();
        source->SetClip(Constant(1.0f));
        source->SetPitch(c.pitch);
        source->Play();
        Frames(c.framesPlaying);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_NEAR(source->time(), c.framesPlaying / 60.0f * c.pitch, 1e-3f);
        Frames(2);
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(AudioSourceTest, LoopsUntilStopped) {
    AudioSource* source = MakeSource();
    source->SetClip(Constant(0.5f));
    source->SetLoop(true);
    source->Play();
    Frames(100);
    EXPECT_TRUE(source->isPlaying());
    // 100 frames are 1.667 s, which is three laps of 0.5 s and 0.167 s into the fourth.
    EXPECT_NEAR(source->time(), 100 / 60.0f - 1.5f, 1e-3f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // isPlaying turns false at once, but the voice needs a frame to fade before the mixer drops
    // it.
    Frames(1);
    EXPECT_EQ(Audio::mixer().playingVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipButKeepsOneShots) {
    AudioSource* source = MakeSource();
    source->SetClip(Constant(1.0f));
    source->Play();
    source->PlayOneShot(Constant(2.0f));
    Frames(30);
    source->Play();
    EXPECT_NEAR(source->time(), 0.0f, 1e-6f);
    Frames(1);
    // The restarted clip and the one-shot. The voice of the first Play has faded out during the
    // frame, and the 2 s one-shot is far from its end.
    EXPECT_EQ(Audio::mixer().playingVoiceCount(), 2);
}

TEST_F(AudioSourceTest, DestroyingOrDisablingAPlayingSourceStopsItsVoices) {
    const struct {
        const char* what;
        std::function<void(AudioSource*)> end;
    } cases[] = {
        {"destroy object", [](AudioSource* s) { Destroy(s->gameObject()); }},
        {"destroy component", [](AudioSource* s) { Destroy(s); }},
        {"deactivate object", [](AudioSource* s) { s->gameObject()->SetActive(false); }},
        {"disable component", [](AudioSource* s) { s->SetEnabled(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource* source = MakeSource();
        source->SetClip(Constant(1.0f));
        // The loop never ends by itself and the one-shot lasts 60 frames, so within these three
        // frames only the action under test can silence them.
        source->SetLoop(true);
        source->Play();
        source->PlayOneShot(Constant(1.0f));
        Frames(1);
        // Exactly two also proves that the previous case left no voice behind.
        ASSERT_EQ(Audio::mixer().playingVoiceCount(), 2);
        // Two of the actions destroy the source, so it must not be used after this call.
        c.end(source);
        Frames(2);  // a destroy lands at the end of the frame; the stop ramp is over by the next
        EXPECT_EQ(Audio::mixer().playingVoiceCount(), 0);
        EXPECT_EQ(HeardLevel(), 0.0f);
    }
}

TEST_F(AudioSourceTest, MisuseIsLoggedAndIgnored) {
    AudioSource* source = MakeSource();
    source->Play();  // no clip
    source->PlayOneShot(nullptr);
    source->SetPitch(0.0f);
    // A pitch of zero is refused and the old value kept, while a volume above the range is clamped
    // to 1.
    EXPECT_FLOAT_EQ(source->pitch(), 1.0f);
    source->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->SetEnabled(false);
    source->SetClip(Constant(1.0f));
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(engine.log().Contains(LogLevel::Warning, "Play() without a clip"));
    EXPECT_TRUE(engine.log().Contains(LogLevel::Warning, "PlayOneShot() with a null clip"));
    EXPECT_TRUE(engine.log().Contains(LogLevel::Warning, "pitch"));
    EXPECT_TRUE(engine.log().Contains(LogLevel::Warning, "disabled audio source"));
}

// Opens like a real device but never pulls samples from the mixer, so voices stay where they are.
struct FakeDevice : AudioDevice {};

TEST_F(AudioSourceTest, InitFallsBackToSilentWithOneLine) {
    const struct {
        const char* what;
        bool useDevice;
        AudioDeviceFactory factory;
        bool expectDevice;
        const char* reason;
    } cases[] = {
        {"not asked", false, [](AudioMixer&, std::string&) { return std::make_unique<FakeDevice>(); }, false,
         "not asked for"},
        {"no backend", true, nullptr, false, "no audio backend"},
        {"device fails", true,
         [](AudioMixer&, std::string& why) {
             // A factory reports failure by returning null and leaving the reason in its string,
             // which must then show up in the log.
             why = "no sound card";
             return std::unique_ptr<AudioDevice>();
         },
         false, "no sound card"},
        {"device opens", true, [](AudioMixer&, std::string&) { return std::make_unique<FakeDevice>(); }, true,
         "playing on the audio device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The counts below are per case, so lines of the previous Init must not remain.
        engine.log().Clear();
        Audio::SetDeviceFactory(c.factory);
        EXPECT_EQ(Audio::Init(c.useDevice), c.expectDevice);
        EXPECT_EQ(Audio::hasDevice(), c.expectDevice);
        EXPECT_EQ(engine.log().Count("Audio: no audio device, running silent"), c.expectDevice ? 0 : 1);
        EXPECT_TRUE(engine.log().Contains(c.reason));
        Audio::Shutdown();
    }
}

TEST_F(AudioSourceTest, WithADeviceTheFramesDoNotMoveVoices) {
    Audio::SetDeviceFactory([](AudioMixer&, std::string&) { return std::make_unique<FakeDevice>(); });
    ASSERT_TRUE(Audio::Init(true));
    AudioSource* source = MakeSource();
    source->SetClip(Constant(0.1f));
    source->Play();
    // 30 frames are 0.5 s, five times the clip's length, so on the frame clock the voice would
    // have ended long ago.
    Frames(30);  // the device, not the frame clock, consumes samples
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace platform

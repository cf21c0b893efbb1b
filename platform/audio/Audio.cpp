// The audio service and its frame hook.

#include "platform/audio/Audio.h"

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace platform {

namespace {

struct AudioState {
    AudioMixer mixer;
    AudioDeviceFactory factory;
    std::unique_ptr<AudioDevice> device;  // declared after the mixer: closed before it goes
};

AudioState& State() {
    static AudioState state;
    return state;
}

const EngineModule kAudioModule("audio", [](Engine& engine) {
    engine.AddFrameHook(FramePhase::EarlyFrame, [] {
        AudioState& s = State();
        // Without a device nothing consumes samples, so voices are moved on by the frame's (unscaled) time:
        // sound does not slow down with the game's time scale.
        if (!s.device) s.mixer.Advance(Time::unscaledDeltaTime());
        s.mixer.ReleaseFinished();
    });
    // Sounds of one run must not leak into the next engine (tests start many).
    engine.AddShutdownHook([] { State().mixer.StopAll(); }, true);
});

}  // namespace

namespace Audio {

void SetDeviceFactory(AudioDeviceFactory factory) { State().factory = std::move(factory); }

bool Init(bool useDevice) {
    AudioState& s = State();
    s.device.reset();
    std::string why = "not asked for";
    if (useDevice) {
        if (!s.factory) {
            why = "no audio backend";
        } else {
            s.device = s.factory(s.mixer, why);
        }
    }
    if (!s.device) {
        Log::Info("Audio: no audio device, running silent (" + why + ")");
        return false;
    }
    Log::Info("Audio: playing on the audio device");
    return true;
}

void Shutdown() {
    AudioState& s = State();
    s.device.reset();
    s.mixer.StopAll();
}

bool hasDevice() { return State().device != nullptr; }

AudioMixer& mixer() { return State().mixer; }

}  // namespace Audio
}  // namespace platform

// SDL output device feeding from the mixer.

#include "platform/backend/sdl/SdlAudio.h"

#include <SDL.h>

#include <memory>
#include <span>
#include <string>

#include "platform/audio/Audio.h"

namespace platform::SdlAudio {
namespace {

constexpr int kBufferFrames = 1024;  // about 23 ms: short enough for a tap, long enough not to starve

class SdlAudioDevice : public AudioDevice {
public:
    static std::unique_ptr<AudioDevice> Open(AudioMixer& mixer, std::string& error) {
        const bool ownSubsystem = SDL_WasInit(SDL_INIT_AUDIO) == 0;
        if (ownSubsystem && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("SDL audio could not start: ") + SDL_GetError();
            return nullptr;
        }
        SDL_AudioSpec want{};
        want.freq = AudioClip::kSampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = AudioMixer::kChannels;
        want.samples = kBufferFrames;
        want.callback = &SdlAudioDevice::Callback;
        want.userdata = &mixer;
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts to whatever the hardware wants, so Mix() always sees our format.
        const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (id == 0) {
            error = std::string("no audio output could be opened: ") + SDL_GetError();
            if (ownSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        SDL_PauseAudioDevice(id, 0);
        return std::make_unique<SdlAudioDevice>(id, ownSubsystem);
    }

    SdlAudioDevice(SDL_AudioDeviceID id, bool ownSubsystem) : id_(id), ownSubsystem_(ownSubsystem) {}

    ~SdlAudioDevice() override {
        if (SDL_WasInit(SDL_INIT_AUDIO) == 0) return;  // SDL already shut down, device gone with it
        SDL_CloseAudioDevice(id_);
        if (ownSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

private:
    static void SDLCALL Callback(void* userdata, Uint8* stream, int len) {
        auto* mixer = static_cast<AudioMixer*>(userdata);
        mixer->Mix(std::span<float>(reinterpret_cast<float*>(stream),
                                    static_cast<std::size_t>(len) / sizeof(float)));
    }

    SDL_AudioDeviceID id_;
    bool ownSubsystem_;
};

}  // namespace

void Register() { Audio::SetDeviceFactory(&SdlAudioDevice::Open); }

}  // namespace platform::SdlAudio

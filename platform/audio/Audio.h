#pragma once
// The audio service: one mixer for the whole game, played through a device when there is one, otherwise
// moved along silently by the game's frames so playing state still follows the clock.

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioMixer.h"

namespace platform {

// An open output that pulls samples from the mixer on its own thread until destroyed.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
};

// Opens a device feeding `mixer`; null (with the reason in `error`) when none can be opened.
using AudioDeviceFactory = std::function<std::unique_ptr<AudioDevice>(AudioMixer& mixer, std::string& error)>;

namespace Audio {
// The window backend registers its device here (SdlAudio::Register) before Init.
void SetDeviceFactory(AudioDeviceFactory factory);
// With useDevice false, or when no device opens, logs one line and runs silent. True when a device plays.
bool Init(bool useDevice);
void Shutdown();
bool hasDevice();
AudioMixer& mixer();
}  // namespace Audio

}  // namespace platform

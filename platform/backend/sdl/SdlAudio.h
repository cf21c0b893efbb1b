#pragma once
// The SDL audio device: pulls stereo float samples from the shared mixer on SDL's audio thread.

namespace platform::SdlAudio {
// Makes Audio::Init(true) open the default SDL output device. Call before Audio::Init.
void Register();
}  // namespace platform::SdlAudio

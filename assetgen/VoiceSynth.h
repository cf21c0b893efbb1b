#pragma once
// Spoken prompts from flite's clearest US voice, trimmed and brought to one level.

#include <string>

#include "assetgen/WavFile.h"

struct cst_voice_struct;

namespace assetgen {

class VoiceSynth {
public:
    static constexpr float kMaxSeconds = 5.8f;  // every prompt stays under 6 s

    VoiceSynth();
    // A trimmed, normalised phrase; an empty sound when flite gives nothing.
    // `pitch` scales the voice's pitch (1 = as flite speaks); the rule's variants of one number or letter
    // differ by it.
    MonoSound Speak(const std::string& text, float pitch = 1.0f);

private:
    MonoSound SpeakAt(const std::string& text, float stretch, float pitch);
    cst_voice_struct* voice = nullptr;
};

}  // namespace assetgen

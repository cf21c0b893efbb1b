#pragma once
// One clip request: the key, the clip once it has arrived, the pauses around it in the speech queue and
// its load state. Records are shared (the game base keeps its prompt records and queues them again), so
// they are made through Make and held as AudioFilePtr; a load that finishes after the last holder has
// let go writes nowhere.

#include <memory>
#include <string>

namespace platform {
class AudioClip;
}

class AudioFile;
using AudioFilePtr = std::shared_ptr<AudioFile>;

class AudioFile {
public:
    std::string name;
    std::shared_ptr<platform::AudioClip> clip;
    float delayBefore = 0.0f;  // silence before the clip in the speech queue
    float delayAfter = 0.0f;   // extra wait after it in the speech queue
    bool loadCompleted = false;
    bool loadFailed = false;  // the clip will never come

    // Starts the load of `_name` from the asset catalogue at once; a key the asset index does not list
    // fails at once with a warning.
    static AudioFilePtr Make(const std::string& _name, float _delayBefore = 0.0f, float _delayAfter = 0.0f);
    // A clip already in hand: loaded at once.
    static AudioFilePtr Make(const std::string& _name, std::shared_ptr<platform::AudioClip> _clip,
                             float _delayBefore = 0.0f, float _delayAfter = 0.0f);

    // The catalogue's completion; a null clip counts as loaded with no clip.
    void ClipLoaded(std::shared_ptr<platform::AudioClip> loaded);

    AudioFile(std::string _name, float _delayBefore, float _delayAfter)
        : name(std::move(_name)), delayBefore(_delayBefore), delayAfter(_delayAfter) {}

private:
    static void StartLoad(const AudioFilePtr& file);
};

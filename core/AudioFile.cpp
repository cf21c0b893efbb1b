// Clip requests and their loads from the asset catalogue.

#include "core/AudioFile.h"

#include <exception>

#include "core/AssetManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

// Returns before the clip need have arrived, yet loadFailed may already be set, so callers look at
// the flags and not just at the pointer.
AudioFilePtr AudioFile::Make(const std::string& _name, float _delayBefore, float _delayAfter) {
    auto file = std::make_shared<AudioFile>(_name, _delayBefore, _delayAfter);
    StartLoad(file);
    return file;
}

// Touches neither the index nor the catalogue, so it works before the index is built; a null clip
// also counts as loaded.
AudioFilePtr AudioFile::Make(const std::string& _name, std::shared_ptr<platform::AudioClip> _clip,
                             float _delayBefore, float _delayAfter) {
    auto file = std::make_shared<AudioFile>(_name, _delayBefore, _delayAfter);
    file->clip = std::move(_clip);
    file->loadCompleted = true;
    return file;
}

void AudioFile::ClipLoaded(std::shared_ptr<platform::AudioClip> loaded) {
    clip = std::move(loaded);
    loadCompleted = true;
}

void AudioFile::StartLoad(const AudioFilePtr& file) {
    try {
        AssetManager* assets = AssetManager::instance();
        if (!assets || !assets->AssetExistsAudio(file->name)) {
            // loadCompleted stays false on failure, so code waiting for the clip must watch both
            // flags or it waits forever.
            file->loadFailed = true;
            platform::Log::Warning("Audio Asset does not exist " + file->name);
            return;
        }
        platform::AssetCatalogue* catalogue =
            assets->catalogue ? assets->catalogue : &platform::AssetCatalogue::Main();
        // The pending load holds no ownership: if the last AudioFilePtr goes first, lock() gives
        // null and the clip is dropped.
        std::weak_ptr<AudioFile> weak = file;
        catalogue->LoadAudioClip(file->name, [weak](std::shared_ptr<platform::AudioClip> loaded) {
            if (AudioFilePtr held = weak.lock()) held->ClipLoaded(std::move(loaded));
        });
    } catch (const std::exception& e) {
        file->loadFailed = true;
        platform::Log::Warning(std::string("Audio Asset does not exist ") + e.what());
    }
}

// Picture loads for the shell's screens.

#include "shell/IconLoader.h"

#include "platform/assets/AssetCatalogue.h"
#include "platform/log/Log.h"
#include "platform/scene/Ref.h"

// Settles which key to load, then starts a catalogue load whose result passes a check on the owner
// before it reaches the caller. For an empty key done is never called, so a caller must not wait
// for it.
void IconLoader::Load(const std::string& key, platform::Component* owner,
                      std::function<void(std::shared_ptr<platform::Sprite>)> done) {
    if (key.empty()) {
        platform::Log::Warning("Trying to load sticker with no name");
        return;
    }
    platform::AssetCatalogue& catalogue = platform::AssetCatalogue::Main();
    std::string chosen = key;
    // Until the catalogue is initialized its contents prove nothing, so the key goes on unchanged.
    if (catalogue.isInitialized() && !catalogue.Contains(key, platform::AssetType::Picture)) {
        platform::Log::Warning("No picture " + key + " in the asset pack; showing " + kFallbackSticker);
        chosen = kFallbackSticker;
    }
    platform::Ref<platform::Component> alive(owner);
    catalogue.LoadSprite(chosen, [alive, done = std::move(done)](std::shared_ptr<platform::Sprite> sprite) {
        if (alive && done) done(std::move(sprite));
    });
}

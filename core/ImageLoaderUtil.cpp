// Pictures by key, with their fallbacks.

#include "core/ImageLoaderUtil.h"

#include <exception>

#include "core/AssetManager.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/log/Log.h"
#include "platform/scene/Ref.h"

namespace {

platform::AssetCatalogue& CatalogueOf(AssetManager* assets) {
    return assets && assets->catalogue ? *assets->catalogue : platform::AssetCatalogue::Main();
}

// The catalogue calls back with null after a failed load; the caller's callback may outlive its
// caller, so it gets only the picture.
void StartLoad(AssetManager* assets, const std::string& key, ImageLoaderUtil::LoadedCallback callback) {
    CatalogueOf(assets).LoadSprite(key,
                                   [callback = std::move(callback)](std::shared_ptr<platform::Sprite> s) {
                                       if (callback) callback(std::move(s));
                                   });
}

// The index is read (or there is none): the picture itself, or the fallback sticker for a key it lacks.
void StartSticker(AssetManager* assets, const std::string& imageName,
                  ImageLoaderUtil::LoadedCallback callback) {
    std::string key = imageName;
    if (!assets || !assets->AssetExists(imageName)) {
        platform::Log::Warning("Sticker picture does not exist: " + imageName + "; showing " +
                               ImageLoaderUtil::kFallbackSticker);
        key = ImageLoaderUtil::kFallbackSticker;
    }
    try {
        StartLoad(assets, key, std::move(callback));
    } catch (const std::exception&) {
        platform::Log::Error("Image failed to load " + imageName);
    }
}

}  // namespace

void ImageLoaderUtil::LoadClipart(const std::string& imageName, LoadedCallback loadedCallback) {
    if (imageName.empty()) {
        platform::Log::Info("Trying to load clipart with no name");
        if (loadedCallback) loadedCallback(nullptr);
        return;
    }
    const std::string key = "img_" + imageName;
    AssetManager* assets = AssetManager::instance();
    if (!assets || !assets->AssetExists(key)) {
        platform::Log::Error("Image asset does not exist: " + imageName);
        if (loadedCallback) loadedCallback(nullptr);
        return;
    }
    try {
        StartLoad(assets, key, loadedCallback);
    } catch (const std::exception&) {
        platform::Log::Error("Image failed to load " + imageName);
        if (loadedCallback) loadedCallback(nullptr);
    }
}

void ImageLoaderUtil::LoadSticker(const std::string& imageName, LoadedCallback loadedCallback) {
    if (imageName.empty()) {
        platform::Log::Info("Trying to load sticker with no name");
        return;
    }
    AssetManager* assets = AssetManager::instance();
    // Asked before the index is read (a screen built while the catalogue still answers), the key
    // would look missing: the choice waits for the index, so only a truly missing picture falls back.
    if (assets && !assets->initComplete) {
        assets->WhenReady([ref = platform::Ref<AssetManager>(assets), imageName,
                           callback = std::move(loadedCallback)]() mutable {
            StartSticker(ref.get(), imageName, std::move(callback));
        });
        return;
    }
    StartSticker(assets, imageName, std::move(loadedCallback));
}

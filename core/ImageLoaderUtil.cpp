// Pictures by key, with their fallbacks.

#include "core/ImageLoaderUtil.h"

#include <exception>

#include "core/AssetManager.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/log/Log.h"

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
    const std::string key = assets && assets->AssetExists(imageName) ? imageName : kFallbackSticker;
    try {
        StartLoad(assets, key, std::move(loadedCallback));
    } catch (const std::exception&) {
        platform::Log::Error("Image failed to load " + imageName);
    }
}

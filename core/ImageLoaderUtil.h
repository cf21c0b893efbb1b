#pragma once
// Loads one picture by key from the asset catalogue and hands it to a callback: word pictures
// ("img_" + word) and stickers or player icons (the bare key, with a fallback sticker).

#include <functional>
#include <memory>
#include <string>

#include "platform/render/Sprite.h"

class ImageLoaderUtil {
public:
    using LoadedCallback = std::function<void(std::shared_ptr<platform::Sprite>)>;

    // Shown, with a warning, for a sticker or icon key that the read asset index does not list.
    static constexpr const char* kFallbackSticker = "sxq1";

    // Calls back exactly once: at once (with nothing) on a failure found here, else when the load ends.
    static void LoadClipart(const std::string& imageName, LoadedCallback loadedCallback);
    // Calls back once when the load ends; never for an empty name. Asked before the asset index is
    // read, it waits for the index before it chooses the key.
    static void LoadSticker(const std::string& imageName, LoadedCallback loadedCallback);
};

#pragma once
// Loads a player icon or sticker picture by key for the shell's screens: a key the pack lacks loads
// the fallback sticker, an empty key is refused, and the picture is handed over only while the
// asking component still lives.

#include <functional>
#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

class IconLoader {
public:
    static constexpr const char* kFallbackSticker = "sxq1";

    static void Load(const std::string& key, platform::Component* owner,
                     std::function<void(std::shared_ptr<platform::Sprite>)> done);
};

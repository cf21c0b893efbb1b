#pragma once
// One card's worth of a picture category: the picture and, when the category has one, its clip.

#include <memory>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"

class CategoryGameOption {
public:
    CategoryGameOption() = default;
    CategoryGameOption(std::shared_ptr<platform::Sprite> spr, std::shared_ptr<platform::AudioClip> vofile)
        : sprite(std::move(spr)), vo(std::move(vofile)) {}

    std::shared_ptr<platform::Sprite> sprite;
    std::shared_ptr<platform::AudioClip> vo;  // may be none
};

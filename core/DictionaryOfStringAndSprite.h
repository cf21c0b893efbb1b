#pragma once
// Name-to-sprite table of an animation library, a character's worn clothing and the dress-up choosers.

#include <memory>
#include <string>

#include "core/SerializableDictionary.h"
#include "platform/render/Sprite.h"

class DictionaryOfStringAndSprite
    : public SerializableDictionary<std::string, std::shared_ptr<platform::Sprite>> {};

#pragma once
// The dress-up closet on the clothing pose: one character at a time stands in it, with rows of hat,
// shirt and pants buttons, a row of texture swatches for each, and a button per character to change who
// stands there. A developer scene places it; no child's screen leads to it.

#include <span>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace closet {

inline constexpr const char* kItemButtonTemplate = "ClosetItemButton";
inline constexpr const char* kTextureButtonTemplate = "ClosetTextureButton";
inline constexpr const char* kChooserButtonTemplate = "ClosetCharacterButton";

// The wardrobe of the default pack, by slot; every item exists for each character ("<id>_<monkey>").
std::span<const char* const> ItemsFor(const std::string& slot);
std::span<const char* const> Textures();
std::span<const char* const> Monkeys();

// A character on the clothing pose with its dress-up state and closet, centred on `parent`.
platform::GameObject* MakeClosetFigure(const std::string& monkey, platform::Transform* parent);

// The whole closet under `parent`, starting with `monkey`. Rows fill in once their pictures are in.
platform::GameObject* PlaceCloset(platform::Transform* parent, const std::string& monkey = "tobble");

}  // namespace closet

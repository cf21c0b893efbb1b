#pragma once
// Building blocks of the kit's templates: pictures from the asset pack (loaded on a later frame into
// their renderer), world texts in Andika, and the kit's bright palette.

#include <functional>
#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace kit {

// Dark violet ink for letters and numbers on light tiles.
inline constexpr platform::Color kInk = platform::Color::FromBytes(0x3A, 0x2C, 0x6E);
inline constexpr platform::Color kSky = platform::Color::FromBytes(0x7F, 0xD4, 0xFF);
inline constexpr platform::Color kSun = platform::Color::FromBytes(0xFF, 0xD5, 0x4F);
inline constexpr platform::Color kMint = platform::Color::FromBytes(0x8C, 0xF5, 0xB0);
inline constexpr platform::Color kPeach = platform::Color::FromBytes(0xFF, 0xB3, 0x8A);
inline constexpr platform::Color kLilac = platform::Color::FromBytes(0xD9, 0xC2, 0xFF);

// Shows the picture `key` on the renderer once it has loaded; a key not in the pack leaves it empty.
void LoadPicture(platform::SpriteRenderer* renderer, const std::string& key);
// Hands the picture `key` to `use` once loaded, unless `owner` is gone by then.
void LoadPictureFor(platform::Object* owner, const std::string& key,
                    std::function<void(std::shared_ptr<platform::Sprite>)> use);

// A plain white square one unit wide, for bars and lines that tint it.
std::shared_ptr<platform::Sprite> WhiteSprite();
// A child object drawing the picture `key`.
platform::SpriteRenderer* PictureChild(platform::Transform* parent, const std::string& name,
                                       const std::string& key, platform::Vector3 localPosition = {},
                                       float scale = 1.0f, int sortingOrder = 0);
// A child object with a centred world text in Andika.
platform::TextMesh* TextChild(platform::Transform* parent, const std::string& name, float fontSize,
                              platform::Color color, platform::Vector2 rectSize, int sortingOrder = 1);

}  // namespace kit

namespace kit {
// The start of every tile template: a root with a collider, the rounded tile picture in `tint` behind
// and the tile particles.
platform::GameObject* MakeTileBody(const std::string& name, platform::Transform* parent, platform::Color tint,
                                   const std::string& pictureKey = "tile_square");
}  // namespace kit

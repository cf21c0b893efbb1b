// Template building blocks: pictures by key, texts in Andika.

#include "gamekit/KitArt.h"

#include "gamekit/KitServices.h"
#include "platform/Engine.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Font.h"
#include "platform/render/Texture.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Templates.h"

namespace kit {

// Builds child objects that draw pictures and texts, and delivers pictures once they have loaded.
// A picture asked for by key goes through LoadPictureFor, which checks the key with the services
// table and then requests the sprite; PictureChild and MakeTileBody reach it by way of
// LoadPicture. The builders therefore return finished objects whose renderers may still have no
// sprite. The load callback holds the owner's anchor, not the owner, and drops the sprite when the
// owner is gone.
void LoadPictureFor(platform::Object* owner, const std::string& key,
                    std::function<void(std::shared_ptr<platform::Sprite>)> use) {
    if (!owner || !services().assetExists(key)) return;
    auto alive = owner->anchor();
    services().loadSprite(key, [alive, use](std::shared_ptr<platform::Sprite> sprite) {
        if (sprite && alive && alive->object) use(std::move(sprite));
    });
}

void LoadPicture(platform::SpriteRenderer* renderer, const std::string& key) {
    if (!renderer) return;
    // The renderer is its own owner here, so the plain pointer in the callback is used only while
    // the renderer still exists.
    LoadPictureFor(renderer, key, [renderer](std::shared_ptr<platform::Sprite> sprite) {
        renderer->sprite = std::move(sprite);
    });
}

namespace {
// Made on first use; each engine makes its own.
std::shared_ptr<platform::Sprite> whiteSprite;
// Without this the static would keep a sprite built on the previous engine's white texture.
const platform::EngineReset kWhiteSpriteReset("white sprite", [] { whiteSprite.reset(); });
}  // namespace

std::shared_ptr<platform::Sprite> WhiteSprite() {
    if (!whiteSprite) {
        const auto& white = platform::Texture::White();
        // Pixels per unit equal the texture's width, so the square is one unit wide at any texture
        // size: 4 pixels at 4 per unit give 1.
        whiteSprite = platform::Sprite::Create(white, platform::Vector2(0.5f, 0.5f),
                                               static_cast<float>(white->width()), "white");
    }
    return whiteSprite;
}

platform::SpriteRenderer* PictureChild(platform::Transform* parent, const std::string& name,
                                       const std::string& key, platform::Vector3 localPosition, float scale,
                                       int sortingOrder) {
    platform::GameObject* go = platform::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(localPosition);
    go->transform()->SetLocalScale(platform::Vector3(scale, scale, 1.0f));
    auto* renderer = go->AddComponent<platform::SpriteRenderer>();
    renderer->sortingOrder = sortingOrder;
    LoadPicture(renderer, key);
    return renderer;
}

platform::TextMesh* TextChild(platform::Transform* parent, const std::string& name, float fontSize,
                              platform::Color color, platform::Vector2 rectSize, int sortingOrder) {
    platform::GameObject* go = platform::GameObject::Create(name, parent);
    auto* text = go->AddComponent<platform::TextMesh>();
    text->font = platform::Font::Find("Andika");  // null: the engine's default, Andika too
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = platform::TextAlignmentOptions::Center;
    text->rectSize = rectSize;
    // A text wider than rectSize stays on one line and runs past the box instead of breaking.
    text->enableWordWrapping = false;
    text->sortingOrder = sortingOrder;
    return text;
}

}  // namespace kit

namespace kit {

platform::GameObject* MakeTileBody(const std::string& name, platform::Transform* parent, platform::Color tint,
                                   const std::string& pictureKey) {
    platform::GameObject* root = platform::GameObject::Create(name, parent);
    root->AddComponent<platform::BoxCollider2D>()->size = platform::Vector2(1.9f, 1.9f);
    // Takes the default sorting order 0, so a TextChild with its default order 1 draws in front of
    // the tile.
    platform::SpriteRenderer* back = PictureChild(root->transform(), "Tile", pictureKey);
    // Can be set before the picture arrives, because the load callback writes only the sprite.
    back->color = tint;
    platform::Templates::Instantiate("ParticlesGameTile", root->transform());
    return root;
}

}  // namespace kit

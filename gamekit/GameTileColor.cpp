// Colour tiles: the colour by name, the swatch picture, the shape by difficulty, the spoken name; the
// template.

#include "gamekit/GameTileColor.h"

#include <array>

#include "core/Constants.h"
#include "core/RandomUtil.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitServices.h"
#include "gamekit/ParticlesGameTile.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"

// Keeps a colour tile's name, tint and picture in step. SetValue stores the name with its colour
// and tints the renderer, while PickShape chooses a picture field and tints too, so the two may be
// called in either order. The template starts five picture loads; each arrival fills one field and
// calls RefreshPicture, which shows whatever the chosen field holds by then. LoadSwatch puts its
// picture straight on the renderer and leaves the choice alone.
void GameTileColor::Tint() {
    if (activeShapeSprite) activeShapeSprite->color = color;
}

// An unknown name returns before either field is written, so the name that is spoken still matches
// the tint on show.
void GameTileColor::SetValue(const std::string& name, bool /*correct*/, Callback /*callback*/) {
    const auto& byName = Constants::COLORS_BY_NAME();
    auto it = byName.find(name);
    if (it == byName.end()) {
        platform::Log::Warning("GameTileColor has no colour named \"" + name + "\"; the tile keeps " +
                               (colorName.empty() ? std::string("its colour") : colorName));
        return;
    }
    colorName = name;
    color = it->second;
    Tint();
}

void GameTileColor::LoadSwatch() {
    if (!kit::services().assetExists(kSwatchKey)) {
        platform::Log::Warning("Asset does not exist ");
        return;
    }
    kit::services().loadSprite(kSwatchKey,
                               platform::BoundTo(this, [this](std::shared_ptr<platform::Sprite> sprite) {
                                   // A load can end with no picture; leaving here keeps the old
                                   // one on show and loadComplete as it was.
                                   if (!sprite) return;
                                   if (activeShapeSprite) activeShapeSprite->sprite = std::move(sprite);
                                   loadComplete = true;
                               }));
}

void GameTileColor::PickShape(int difficulty) {
    if (difficulty < 2) {
        // picked_ holds the address of the field, not the picture in it, so a picture that loads
        // later is found through the same pointer.
        picked_ = &sprSquare;
    } else {
        const std::array<SpritePtr*, 5> choices{&sprSquare, &sprTriangle, &sprCircle, &sprOval, &sprPentagon};
        // The square is among the five, so a tile of difficulty 2 or more can still be square. The
        // drawn index must stay within 0 to 4, the slots of the array.
        picked_ = choices[static_cast<size_t>(RandomUtil::RandomIntInRange(0, 5))];
    }
    if (!activeShapeSprite) return;
    // The field may still be empty here; the renderer then has no picture until RefreshPicture
    // runs.
    activeShapeSprite->sprite = *picked_;
    Tint();
}

void GameTileColor::RefreshPicture() {
    if (picked_ && activeShapeSprite) activeShapeSprite->sprite = *picked_;
}

void GameTileColor::PlayTileSound(const std::string& value) {
    if (!value.empty()) {
        GameTile::PlayTileSound(value);
        return;
    }
    // Each working-out of the key moves the voice variant on; the log line takes one of its own.
    platform::Log::Info("PLAYING " + kit::services().voiceFileName(colorName));
    PlayVoiceKey(kit::services().voiceFileName(colorName));
}

// ---- template: a shape or swatch in the colour, with the five shape pictures of the pack ----

namespace {
platform::GameObject* BuildGameTileColor(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("GameTileColor", parent);
    root->AddComponent<platform::BoxCollider2D>()->size = platform::Vector2(1.9f, 1.9f);
    auto* tile = root->AddComponent<GameTileColor>();
    tile->activeShapeSprite = kit::PictureChild(root->transform(), "Shape", "", {}, 0.72f, 1);
    // The particles must be instantiated before the search on the next line can find them among
    // the children.
    platform::Templates::Instantiate("ParticlesGameTile", root->transform());
    tile->particles = root->GetComponentInChildren<ParticlesGameTile>(true);
    // A picture can arrive after the tile is gone, so the callbacks hold this Ref and test it
    // instead of keeping the raw pointer.
    platform::Ref<GameTileColor> ref(tile);
    const std::array<std::pair<const char*, GameTileColor::SpritePtr GameTileColor::*>, 5> pictures{{
        {"shape_square", &GameTileColor::sprSquare},
        {"shape_triangle", &GameTileColor::sprTriangle},
        {"shape_circle", &GameTileColor::sprCircle},
        {"shape_oval", &GameTileColor::sprOval},
        {"shape_pentagon", &GameTileColor::sprPentagon},
    }};
    for (const auto& [key, field] : pictures) {
        auto member = field;
        kit::LoadPictureFor(tile, key, [ref, member](std::shared_ptr<platform::Sprite> sprite) {
            GameTileColor* t = ref.get();
            if (!t) return;
            t->*member = std::move(sprite);
            t->RefreshPicture();
        });
    }
    return root;
}

const platform::TemplateRegistrar kColorTemplate("GameTileColor", BuildGameTileColor);
}  // namespace

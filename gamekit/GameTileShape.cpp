// Shape tiles: the name table, the sprite table, showing and speaking a shape; the template.

#include "gamekit/GameTileShape.h"

#include <algorithm>
#include <cctype>

#include "core/RandomUtil.h"
#include "gamekit/GameContext.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitServices.h"
#include "gamekit/ParticlesGameTile.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/scene/Templates.h"

namespace {
using kit::Lower;

// Shows one shape in the colour filed under its name and speaks that name. The constructor builds
// the name table, which SetValue uses to turn text into a shape and the template uses to name the
// pictures to load. SetShape takes its picture from shapeSprites, and SetShapeSprite fills that
// table as loads finish, updating the renderer if the shape is already on show. Name, picture key
// and colour all rest on the same lower-case shape name.
platform::Color ColorOr(const std::string& key, platform::Color fallback) {
    const auto& colors = Constants::COLORS();
    auto it = colors.find(key);
    return it != colors.end() ? it->second : fallback;
}
}  // namespace

// The table is filled here rather than in Awake, so it is ready as soon as the component exists.
// The loop counts from 0, so the enum's values must run without gaps.
GameTileShape::GameTileShape() {
    for (int k = 0; k < EnumCount<Constants::SHAPES>(); ++k) {
        const auto s = static_cast<Constants::SHAPES>(k);
        shapeLookup[Lower(::ToString(s))] = s;
    }
}

void GameTileShape::Awake() {
    GameTile::Awake();
    for (int k = 0; k < EnumCount<Constants::SHAPES>(); ++k) {
        const auto s = static_cast<Constants::SHAPES>(k);
        // Copies whatever the fields hold at this moment, which may be nothing; SetShapeSprite
        // replaces the entries as pictures arrive.
        shapeSprites[s] = *SpriteField(s);
    }
}

GameTileShape::SpritePtr* GameTileShape::SpriteField(Constants::SHAPES forShape) {
    using S = Constants::SHAPES;
    switch (forShape) {
        case S::SQUARE:
            return &sprSquare;
        case S::TRIANGLE:
            return &sprTriangle;
        case S::CIRCLE:
            return &sprCircle;
        case S::RECTANGLE:
            return &sprRectangle;
        case S::OVAL:
            return &sprOval;
        case S::DIAMOND:
            return &sprDiamond;
        case S::PENTAGON:
            return &sprPentagon;
        case S::HEXAGON:
            return &sprHexagon;
        case S::OCTAGON:
            return &sprOctagon;
    }
    // Reached only by a value without a case above. A new shape needs its own field and case, or
    // it would share the square's field and overwrite its picture.
    return &sprSquare;
}

std::string GameTileShape::GetShapeName() const { return Lower(::ToString(shape)); }

void GameTileShape::SetValue(const std::string& s, bool /*correct*/, Callback /*callback*/) {
    // The table's keys are lower case, so lowering the input makes "Circle" and "CIRCLE" find the
    // same entry.
    auto it = shapeLookup.find(Lower(s));
    if (it == shapeLookup.end()) {
        platform::Log::Warning("GameTileShape has no shape named \"" + s + "\"; the tile keeps " +
                               GetShapeName());
        return;
    }
    SetShape(it->second);
}

void GameTileShape::SetShape(Constants::SHAPES newShape) {
    // The shape is recorded before the renderer is tested, so the name and the spoken word are
    // right even on a tile with no renderer.
    shape = newShape;
    shapeShown_ = true;
    platform::SpriteRenderer* renderer = activeShapeSprite.get();
    if (!renderer) return;
    auto it = shapeSprites.find(newShape);
    renderer->sprite = it != shapeSprites.end() ? it->second : nullptr;
    // This replaces any colour from RandoColor, so a random tint has to be applied after the shape
    // is set.
    renderer->color = GetShapeColor();
}

void GameTileShape::RandoColor() {
    if (platform::SpriteRenderer* renderer = activeShapeSprite.get()) {
        // The colours are keyed by number as text as well as by name; a missing key keeps the
        // present tint.
        renderer->color = ColorOr(std::to_string(RandomUtil::RandomIntInRange(0, 10)), renderer->color);
    }
}

platform::Color GameTileShape::GetShapeColor() const {
    return ColorOr(GetShapeName(), platform::Color::White());
}

void GameTileShape::SetShapeSprite(Constants::SHAPES forShape, SpritePtr sprite) {
    *SpriteField(forShape) = sprite;
    shapeSprites[forShape] = sprite;
    // shape starts as SQUARE, so without shapeShown_ a tile that was given no value would show a
    // square once that picture loaded. The tint is left alone.
    if (shapeShown_ && shape == forShape && activeShapeSprite) activeShapeSprite->sprite = std::move(sprite);
}

void GameTileShape::PlayTileSound(const std::string& value) {
    if (!value.empty()) {
        GameTile::PlayTileSound(value);
        return;
    }
    PlayVoiceKey(kit::services().voiceFileName(GetShapeName()));
}

// ---- template: the shape alone, in its colour, with the shape pictures of the pack ----

namespace {
platform::GameObject* BuildGameTileShape(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("GameTileShape", parent);
    root->AddComponent<platform::BoxCollider2D>()->size = platform::Vector2(1.9f, 1.9f);
    auto* tile = root->AddComponent<GameTileShape>();
    tile->activeShapeSprite = kit::PictureChild(root->transform(), "Shape", "", {}, 0.72f, 1);
    platform::Templates::Instantiate("ParticlesGameTile", root->transform());
    tile->particles = root->GetComponentInChildren<ParticlesGameTile>(true);
    platform::Ref<GameTileShape> ref(tile);
    for (const auto& [name, shape] : tile->shapeLookup) {
        // The callback outlives this loop, so it takes its own copy of the shape.
        const Constants::SHAPES s = shape;
        // The name table gives the key: "square" asks for "shape_square". A shape added to the
        // enum therefore needs a picture named the same way.
        kit::LoadPictureFor(tile, "shape_" + name, [ref, s](std::shared_ptr<platform::Sprite> sprite) {
            if (ref) ref->SetShapeSprite(s, std::move(sprite));
        });
    }
    return root;
}

const platform::TemplateRegistrar kShapeTemplate("GameTileShape", BuildGameTileShape);
}  // namespace

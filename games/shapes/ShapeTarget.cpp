// The outline a shape tile is dropped on: its shape and size, and its pop-in.

#include "games/shapes/ShapeTarget.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/RandomUtil.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitServices.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/tween/TweenShortcuts.h"

using Shape = Constants::SHAPES;

// Fills the map from the named fields and leaves the outline at zero scale until PopIn grows it.
void ShapeTarget::Awake() {
    for (int k = 0; k < EnumCount<Shape>(); ++k) {
        const auto s = static_cast<Shape>(k);
        shapeSprites[s] = *SpriteField(s);
    }
    isHidden = true;
    transform()->SetLocalScale(platform::Vector3(0.0f, 0.0f, 0.0f));
}

// Gives the address of the field so that it can be both read and replaced; an unknown value falls
// back to the square.
ShapeTarget::SpritePtr* ShapeTarget::SpriteField(Shape forShape) {
    switch (forShape) {
        case Shape::SQUARE:
            return &sprSquare;
        case Shape::TRIANGLE:
            return &sprTriangle;
        case Shape::CIRCLE:
            return &sprCircle;
        case Shape::RECTANGLE:
            return &sprRectangle;
        case Shape::OVAL:
            return &sprOval;
        case Shape::DIAMOND:
            return &sprDiamond;
        case Shape::PENTAGON:
            return &sprPentagon;
        case Shape::HEXAGON:
            return &sprHexagon;
        case Shape::OCTAGON:
            return &sprOctagon;
    }
    return &sprSquare;
}

void ShapeTarget::SetShapeSprite(Shape forShape, SpritePtr sprite) {
    *SpriteField(forShape) = sprite;
    // Copied, not moved, because the next line may still need the pointer for the renderer.
    shapeSprites[forShape] = sprite;
    if (forShape == shape && activeSprite) activeSprite->sprite = std::move(sprite);
}

void ShapeTarget::SetShape(Shape newshape) {
    shape = newshape;
    if (platform::SpriteRenderer* renderer = activeSprite.get()) {
        auto it = shapeSprites.find(newshape);
        // A shape without an entry blanks the outline instead of leaving the former picture.
        renderer->sprite = it != shapeSprites.end() ? it->second : nullptr;
    }
}

// While the outline is hidden this only records the size. Call it before PopIn, which reads the
// size when it builds its tweens.
void ShapeTarget::SetSize(SIZES newSize) {
    size = newSize;
    if (!isHidden) transform()->SetLocalScale(GetScaleForSize());
}

// Reads the same table as the tile, so a tile and an outline of equal size match exactly.
platform::Vector3 ShapeTarget::GetScaleForSize() const {
    const auto& sizes = ShapePlaceGameView::shapeSizes();
    auto it = sizes.find(size);
    const float s = it != sizes.end() ? it->second : 1.0f;
    return platform::Vector3(s, s, 1.0f);
}

void ShapeTarget::SetColor(platform::Color c) {
    if (platform::SpriteRenderer* renderer = activeSprite.get()) renderer->color = c;
}

// Starts a fresh round for this outline and returns the sequence so that the caller can add to it
// or wait for it. Without the delay it lasts 0.45 seconds.
platform::Sequence ShapeTarget::PopIn(float delay) {
    solved = false;
    platform::Transform* t = transform();
    // Set before the object is activated, so an outline from the last round doesn't flash at full
    // size during the delay.
    t->SetLocalScale(platform::Vector3(0.0f, 0.0f, 0.0f));
    gameObject()->SetActive(true);
    auto seq = platform::Sequence::Create();
    seq.SetTarget(t);
    if (delay > 0.0f) seq.AppendInterval(delay);
    seq.AppendCallback([] {
        kit::services().playOneShot("low_pop", 0.3f, nullptr, 0.0f,
                                    RandomUtil::RandomFloatInRange(0.8f, 1.2f));
    });
    // Overshoots by a tenth and settles: a size of 1 grows to 1.1, then returns to 1.
    seq.Append(platform::DOScale(t, GetScaleForSize() * 1.1f, 0.35f));
    seq.Append(platform::DOScale(t, GetScaleForSize(), 0.1f));
    return seq;
}

// ---- template: the dashed outline in the pack's outline pictures ----

namespace {

platform::GameObject* BuildShapeTarget(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(ShapeTarget::kTemplate, parent);
    // As large as a tile's: a drop counts where the tile overlaps the outline's square.
    root->AddComponent<platform::BoxCollider2D>()->size = platform::Vector2(2.2f, 2.2f);
    auto* outline = root->AddComponent<ShapeTarget>();
    // Order 1 puts the outline behind the tile's shape, which is drawn at 2.
    outline->activeSprite = kit::PictureChild(root->transform(), "Outline", "", {}, 1.0f, 1);
    // Guards the callbacks below, which may run after the outline has been destroyed.
    platform::Ref<ShapeTarget> ref(outline);
    for (int k = 0; k < EnumCount<Shape>(); ++k) {
        const auto s = static_cast<Shape>(k);
        // Lower-cased because the picture keys are: a name reading OVAL asks for
        // shape_oval_outline.
        std::string name = ::ToString(s);
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        kit::LoadPictureFor(outline, "shape_" + name + "_outline",
                            [ref, s](std::shared_ptr<platform::Sprite> sprite) {
                                if (ref) ref->SetShapeSprite(s, std::move(sprite));
                            });
    }
    return root;
}

// Registers the builder during static initialisation, so the template can be found by name.
const platform::TemplateRegistrar kShapeTargetTemplate(ShapeTarget::kTemplate, BuildShapeTarget);

}  // namespace

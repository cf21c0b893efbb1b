// Parachutes: the canopy's colours and swing; the four parachute targets' templates.

#include "games/find/Parachute.h"

#include <algorithm>
#include <vector>

#include "core/ArrayUtil.h"
#include "gamekit/GameTileText.h"
#include "gamekit/KitArt.h"
#include "games/find/FindTemplateParts.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/tween/TweenShortcuts.h"

void Parachute::Awake() {
    const std::vector<platform::Color> shuffled =
        ArrayUtil::Shuffle(std::vector<platform::Color>(colors.begin(), colors.end()));
    std::copy(shuffled.begin(), shuffled.end(), colors.begin());
    auto paint = [](const platform::Ref<platform::SpriteRenderer>& renderer, platform::Color c, float shade) {
        if (renderer) renderer->color = platform::Color(c.r * shade, c.g * shade, c.b * shade, kCanopyAlpha);
    };
    paint(chute1, colors[0], 1.0f);
    paint(chute2, colors[1], 1.0f);
    paint(chute1dark, colors[0], kShade);
    paint(chute2dark, colors[1], kShade);
}

void Parachute::Start() {
    if (!parachuteTarget) return;
    platform::DOLocalRotate(parachuteTarget.get(), platform::Vector3(0, 0, kSwingDegrees), kSwingSeconds)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Yoyo)
        .SetId(transform());
}

// ---- templates: a value card hanging from a two-coloured canopy ----

namespace {

// Where the painted parachute's parts lie, as fractions of the picture from its bottom-left: the canopy
// above its scalloped hem, the hem, and the lines with the little box.
constexpr float kHemTop = 0.633f;
constexpr float kLinesTop = 0.48f;
// The lines meet 0.3 units above the picture's bottom edge; that point hangs on the card's top.
constexpr float kLinesMeetAboveBottom = 0.3f;
constexpr float kPictureHalfHeight = 1.5f;
constexpr float kCanopyScale = 1.3f;
// The card swings a little the other way at the start, so the rock is even about upright.
constexpr float kSwingStart = 4.3f;
// The card's letter or number, a little larger than a kit tile's: on the smallest parachute it still
// stands 40 pixels high on the smallest screen.
constexpr float kCardTextSize = 21.0f;
constexpr float kCardTextRaise = 0.2f;

platform::GameObject* BuildParachuteTarget(const char* name, const char* tileTemplate,
                                           platform::Transform* parent) {
    platform::GameObject* root = findparts::MakeTargetBody(name, tileTemplate, parent);
    if (!root) return nullptr;
    auto* parachute = root->AddComponent<Parachute>();
    if (auto* tile = root->GetComponent<GameTileText>(); tile && tile->text) {
        tile->text->fontSize = kCardTextSize;
        tile->text->fontSizeMax = kCardTextSize;
        // A line's height, not the letter's ink, must fit the box's height for the size to hold.
        tile->text->rectSize.y = std::max(tile->text->rectSize.y, 1.25f * kCardTextSize * 0.1f);
        // The line centres on the card, but at this size a tail ("g", "p", "y") would hang below it:
        // raised, the tails and the tall strokes ("b", "d", "l") keep alike margins.
        platform::Transform* t = tile->text->transform();
        const platform::Vector3 at = t->localPosition();
        t->SetLocalPosition(platform::Vector3(at.x, at.y + kCardTextRaise, at.z));
    }

    platform::GameObject* chute = platform::GameObject::Create("Chute", root->transform());
    chute->transform()->SetAsFirstSibling();  // behind the card
    chute->transform()->SetLocalPosition(platform::Vector3(0, findparts::kTileHalfSize, 0));
    chute->transform()->SetLocalEulerAngles(platform::Vector3(0, 0, kSwingStart));
    parachute->parachuteTarget = chute->transform();

    platform::GameObject* canopy = platform::GameObject::Create("Canopy", chute->transform());
    canopy->transform()->SetLocalPosition(
        platform::Vector3(0, (kPictureHalfHeight - kLinesMeetAboveBottom) * kCanopyScale, 0));
    canopy->transform()->SetLocalScale(platform::Vector3(kCanopyScale, kCanopyScale, 1));
    auto piece = [&](const char* pieceName) { return kit::PictureChild(canopy->transform(), pieceName, ""); };
    platform::SpriteRenderer* lines = piece("Lines");
    // An opaque white canopy under the see-through colours keeps them bright on any background.
    platform::SpriteRenderer* backing = piece("Backing");
    parachute->chute1 = piece("Chute1");
    parachute->chute2 = piece("Chute2");
    parachute->chute1dark = piece("Chute1Dark");
    parachute->chute2dark = piece("Chute2Dark");

    // One white picture, cut into the parts that take the two colours and their shades.
    platform::Ref<Parachute> ref(parachute);
    platform::Ref<platform::SpriteRenderer> linesRef(lines), backingRef(backing);
    kit::LoadPictureFor(
        parachute, "parachute", [ref, linesRef, backingRef](std::shared_ptr<platform::Sprite> sprite) {
            Parachute* p = ref.get();
            if (!p) return;
            using findparts::SpritePiece;
            const float canopyHeight = 1.0f - kHemTop, hemHeight = kHemTop - kLinesTop;
            if (linesRef) linesRef->sprite = SpritePiece(sprite, {0.0f, 0.0f, 1.0f, kLinesTop});
            if (backingRef)
                backingRef->sprite = SpritePiece(sprite, {0.0f, kLinesTop, 1.0f, 1.0f - kLinesTop});
            if (p->chute1) p->chute1->sprite = SpritePiece(sprite, {0.0f, kHemTop, 0.5f, canopyHeight});
            if (p->chute2) p->chute2->sprite = SpritePiece(sprite, {0.5f, kHemTop, 0.5f, canopyHeight});
            if (p->chute1dark)
                p->chute1dark->sprite = SpritePiece(sprite, {0.0f, kLinesTop, 0.5f, hemHeight});
            if (p->chute2dark)
                p->chute2dark->sprite = SpritePiece(sprite, {0.5f, kLinesTop, 0.5f, hemHeight});
        });

    // The card and the middle of the canopy take the tap.
    if (auto* box = root->GetComponent<platform::BoxCollider2D>()) {
        const float top = findparts::kTileHalfSize + 2.0f * kPictureHalfHeight * kCanopyScale -
                          kLinesMeetAboveBottom * kCanopyScale;
        const float bottom = -findparts::kTileHalfSize;
        box->size = platform::Vector2(3.0f, top - bottom);
        box->offset = platform::Vector2(0.0f, (top + bottom) * 0.5f);
    }
    findparts::FlattenSorting(root, findparts::kCrossingTargetOrder);
    return root;
}

const findparts::TargetTemplates kTargets("ParachuteTarget", BuildParachuteTarget);

}  // namespace

// Holes: opening, the figure's pop up and its way down; the four hole targets' templates.

#include "games/find/HoleTile.h"

#include <vector>

#include "core/RandomUtil.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitServices.h"
#include "games/find/FindTemplateParts.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenShortcuts.h"

// Opens a hole, lets a figure pop up out of it and takes both back down, and builds the object
// this works on. Start must run before the other two: it notes the sunk height that DoExit returns
// to, hides the figure and closes the hole. DoReveal then grows the mask, shows the figure and
// raises it to height 0; DoExit sinks it, closes the hole and reports back. The builder's one mask
// object carries the hole's picture and both masks, so a single scale opens them all.
void HoleTile::Start() {
    if (animationTarget) {
        yStart = animationTarget->transform()->localPosition().y;
        animationTarget->SetActive(false);
    }
    if (mask) mask->transform()->SetLocalScale(platform::Vector3(0.0f, 0.0f, 1.0f));
}

void HoleTile::DoReveal(float dly) {
    platform::Transform* id = transform();
    platform::Ref<platform::GameObject> figure(animationTarget);
    if (mask) {
        platform::DOScale(mask->transform(), platform::Vector3(1.0f, 1.0f, 1.0f), kGrowSeconds)
            .SetEase(platform::Ease::OutBack)
            .SetDelay(dly)
            .SetId(id)
            .OnComplete([figure] {
                if (!figure) return;
                figure->SetActive(true);
                // Narrow and tall for the rise; the sequence later squashes it to 1.05 by 0.9 and
                // ends at 1.
                figure->transform()->SetLocalScale(platform::Vector3(0.85f, 1.1f, 1.0f));
            });
    }
    if (!figure) return;
    platform::Transform* f = figure->transform();
    auto pop = platform::Sequence::Create();
    pop.SetId(id).SetTarget(f);
    pop.AppendInterval(dly + kGrowSeconds);
    pop.AppendCallback([] {
        kit::services().playOneShot("flower pop", RandomUtil::RandomFloatInRange(0.3f, 0.5f), nullptr, 0.0f,
                                    RandomUtil::RandomFloatInRange(0.9f, 1.1f));
    });
    pop.Append(platform::DOLocalMoveY(f, 0.0f, 0.2f));
    pop.Append(platform::DOScale(f, platform::Vector3(1.05f, 0.9f, 1.0f), 0.125f));
    pop.Append(platform::DOScale(f, platform::Vector3(1.0f, 1.0f, 1.0f), 0.075f));
}

// The figure sinks in 0.2 seconds and the hole waits that long before it closes, so the callback
// comes 0.4 seconds after the call. It gets the tile's object, and is skipped if that object has
// been destroyed meanwhile.
void HoleTile::DoExit(std::function<void(platform::GameObject*)> callback) {
    platform::Transform* id = transform();
    platform::Ref<platform::GameObject> figure(animationTarget);
    if (figure) {
        platform::DOLocalMoveY(figure->transform(), yStart, 0.2f).SetId(id).OnComplete([figure] {
            if (figure) figure->SetActive(false);
        });
    }
    platform::Ref<platform::GameObject> self(gameObject());
    auto done = [self, callback] {
        if (self && callback) callback(self.get());
    };
    // With no hole to close there is nothing to wait for, so the callback runs inside this call.
    if (!mask) {
        done();
        return;
    }
    platform::DOScale(mask->transform(), platform::Vector3(0.0f, 0.0f, 1.0f), kGrowSeconds)
        .SetEase(platform::Ease::InBack)
        .SetDelay(0.2f)
        .SetId(id)
        .OnComplete(done);
}

// ---- templates: a card on a stalk that pops out of a hole ----

namespace {

constexpr float kStalk = 0.55f;  // between the hole's middle and the card's bottom edge
// Measured from the figure's origin, which lies at the hole's middle once the figure is up.
constexpr float kCardCentre = kStalk + findparts::kTileHalfSize;
// Sunk: the card's top a little below the hole's middle.
constexpr float kSunk = -(kCardCentre + findparts::kTileHalfSize + 0.15f);
constexpr float kHoleHalfWidth = 1.5f;  // the painted hole is 3 by 1.6 units
constexpr platform::Color kStalkColor = platform::Color::FromBytes(0x5F, 0xB8, 0x4A);

platform::GameObject* BuildHoleTarget(const char* name, const char* tileTemplate,
                                      platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(name, parent);
    auto* hole = root->AddComponent<HoleTile>();

    // The hole: drawn behind the figure, and with the space above it the figure's mask.
    platform::GameObject* mask = platform::GameObject::Create("Hole", root->transform());
    platform::SpriteRenderer* ground = kit::PictureChild(mask->transform(), "Ground", "hole", {0, 0, 0.05f},
                                                         1.0f, findparts::kTargetSortingOrder - 1);
    auto* inside = mask->AddComponent<platform::SpriteMask>();
    platform::Ref<platform::SpriteMask> insideRef(inside);
    // The picture may arrive after the hole is gone, so the callback holds a Ref and checks it.
    kit::LoadPictureFor(inside, "hole", [insideRef](std::shared_ptr<platform::Sprite> sprite) {
        if (insideRef) insideRef->sprite = std::move(sprite);
    });
    platform::GameObject* above = platform::GameObject::Create("Above", mask->transform());
    // This second mask starts at the hole's middle and reaches 0.4 above the raised card's top,
    // which leaves room for the figure's stretch to 1.1.
    const float aboveHeight = kCardCentre + findparts::kTileHalfSize + 0.4f;
    above->transform()->SetLocalPosition(platform::Vector3(0.0f, aboveHeight * 0.5f, 0.0f));
    above->transform()->SetLocalScale(platform::Vector3(2.0f * kHoleHalfWidth, aboveHeight, 1.0f));
    above->AddComponent<platform::SpriteMask>()->sprite = kit::WhiteSprite();
    hole->mask = mask;
    (void)ground;

    // The figure: the value card on a stalk, the tap target itself, so an empty hole takes no tap.
    platform::GameObject* figure = platform::GameObject::Create("Figure", root->transform());
    // The sunk figure's card top lies at kSunk + kCardCentre + kTileHalfSize = -0.15, below the
    // lower edge of the upper mask.
    figure->transform()->SetLocalPosition(platform::Vector3(0.0f, kSunk, -0.05f));
    platform::GameObject* card =
        findparts::MakeTargetBody(std::string(name) + "Card", tileTemplate, figure->transform());
    if (card) card->transform()->SetLocalPosition(platform::Vector3(0.0f, kCardCentre, 0.0f));
    platform::GameObject* stalk = platform::GameObject::Create("Stalk", figure->transform());
    // The centre is 0.55 / 2 - 0.2 = 0.075 and the height 0.95, so the stalk runs from -0.4 up to
    // 0.55: it meets the card's bottom edge and still reaches below the hole's middle when the
    // figure is up.
    stalk->transform()->SetLocalPosition(platform::Vector3(0.0f, kStalk * 0.5f - 0.2f, 0.01f));
    stalk->transform()->SetLocalScale(platform::Vector3(0.24f, kStalk + 0.4f, 1.0f));
    auto* stalkSprite = stalk->AddComponent<platform::SpriteRenderer>();
    stalkSprite->sprite = kit::WhiteSprite();
    stalkSprite->color = kStalkColor;
    hole->animationTarget = figure;

    findparts::FlattenSorting(figure, findparts::kTargetSortingOrder);
    // This comes after the card and stalk exist, because it sets the renderers found now. The
    // ground is not under the figure and so stays unmasked.
    for (auto* r : figure->GetComponentsInChildren<platform::SpriteRenderer>(true))
        r->maskInteraction = platform::SpriteMaskInteraction::VisibleInsideMask;
    for (auto* r : figure->GetComponentsInChildren<platform::TextMesh>(true))
        r->maskInteraction = platform::SpriteMaskInteraction::VisibleInsideMask;
    return root;
}

const findparts::TargetTemplates kTargets("HoleTarget", BuildHoleTarget);

}  // namespace

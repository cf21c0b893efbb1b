// Bubbles: the picture and its copies in rows, the bob, the pop; the bubble target's template.

#include "games/find/BubbleTile.h"

#include <algorithm>

#include "core/RandomUtil.h"
#include "core/Touchable.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitServices.h"
#include "games/find/FindTemplateParts.h"
#include "platform/log/Log.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/scene/Bound.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/tween/TweenShortcuts.h"

namespace {
// Bright enough to count on the pale bubble.
constexpr platform::Color kFallbackColor = platform::Color::FromBytes(0xF0, 0x4E, 0x98);
}  // namespace

// The key is stored before anything loads, because the load handler compares against it to tell
// whether its answer is still wanted. For a picture the pack lacks, the callback runs before this
// method returns; otherwise it runs from the load handler, so a caller must be ready for both.
void BubbleTile::SetValue(const std::string& s, bool /*correct*/, Callback callback) {
    const std::string key = kPicturePrefix + s;
    setObjName = key;
    if (!kit::services().assetExists(key)) {
        ShowFallback(key, callback);
        return;
    }
    kit::services().loadSprite(
        key, platform::BoundTo(this, [this, key, callback](std::shared_ptr<platform::Sprite> sprite) {
            // A stale load is dropped whole: it sets no sprite, leaves loadComplete alone and
            // never runs its callback. Only the request that matches the current key may finish
            // the tile.
            if (setObjName != key) return;  // replaced while it loaded
            if (!sprite) {
                ShowFallback(key, callback);
                return;
            }
            if (activeSprite) activeSprite->sprite = Fitted(sprite);
            loadComplete = true;
            if (callback) callback();
        }));
}

std::shared_ptr<platform::Sprite> BubbleTile::Fitted(const std::shared_ptr<platform::Sprite>& sprite) const {
    const platform::Rect rect = sprite->rect();
    const float longer = std::max(rect.width, rect.height);
    // A pictureFit of 0 would divide by zero below, and an empty rect has no longer side to fit,
    // so both keep the sprite as it came.
    if (pictureFit <= 0.0f || longer <= 0.0f) return sprite;
    // The fourth argument is pixels per unit. A 560 by 400 picture with pictureFit 2.8 gets 560 /
    // 2.8 = 200, so it is drawn 2.8 by 2 units at scale 1.
    return platform::Sprite::Create(sprite->texture(), rect, sprite->pivot(), longer / pictureFit, {},
                                    sprite->name());
}

// Ends like a successful load, with loadComplete set and the callback run, so whatever waits for
// the picture, such as the layout by count, still happens. The white sprite does not go through
// Fitted.
void BubbleTile::ShowFallback(const std::string& key, const Callback& callback) {
    platform::Log::Warning("BubbleTile: no picture " + key + "; the bubble shows coloured squares instead");
    if (activeSprite) {
        activeSprite->sprite = kit::WhiteSprite();
        activeSprite->color = kFallbackColor;
    }
    loadComplete = true;
    if (callback) callback();
}

void BubbleTile::DoBubbleBob(bool doSideways) {
    platform::Transform* inner = innerContainer.get();
    if (!inner) return;
    // The bob loops without end, so an earlier one must be stopped first or two would pull on the
    // same transform.
    platform::Tweens::Kill(inner);
    const float r = RandomUtil::RandomFloatInRange(0.0f, 1.0f);
    const float a = RandomUtil::RandomFloatInRange(0.7f, 1.3f);
    // This is a quarter of the cycle, 1 to 2 seconds. A draw of 3.0 gives 1.5 seconds a move and 6
    // seconds for the four moves.
    const float t = RandomUtil::RandomFloatInRange(2.0f, 4.0f) * 0.5f;
    // The random sign decides which way the first swing goes, so bubbles made together don't move
    // in step.
    const float amplitude = r < 0.5f ? -a : a;
    auto move = [inner, doSideways](float to, float seconds) {
        return doSideways ? platform::DOLocalMoveX(inner, to, seconds)
                          : platform::DOLocalMoveY(inner, to, seconds);
    };
    auto bob = platform::Sequence::Create();
    // The target is what lets the Kill above find this sequence on the next call.
    bob.SetTarget(inner);
    bob.Append(move(amplitude, t).SetEase(platform::Ease::InOutSine));
    bob.Append(move(0.0f, t).SetEase(platform::Ease::Linear));
    bob.Append(move(-amplitude, t).SetEase(platform::Ease::InOutSine));
    bob.Append(move(0.0f, t).SetEase(platform::Ease::Linear));
    // The last move ends at 0, where the first one starts, so the restart shows no jump.
    bob.SetLoops(-1, platform::LoopType::Restart);
}

// The copies take the main picture's sprite and colour as they are now, so call this once the
// picture is shown. It may be called again: old copies are destroyed and the layout starts afresh.
void BubbleTile::SetTileCount(int count) {
    platform::Log::Info("Set Tile Count " + std::to_string(count) + " scale is " +
                        std::to_string(spriteScale));
    tileCount = count;
    for (const auto& copy : copies) {
        if (copy) platform::Destroy(copy->gameObject());
    }
    copies.clear();
    platform::SpriteRenderer* main = activeSprite.get();
    if (!main) return;
    platform::Transform* mainT = main->transform();
    // Set on every call, so a bubble that held six pictures does not keep the smaller scale when
    // it is laid out for two.
    mainT->SetLocalScale(platform::Vector3(spriteScale, spriteScale, 1.0f));
    // A count of 0 or less leaves the main picture visible where it stands, without copies.
    if (count <= 0) return;
    float y = 0.0f, rowStep = 0.0f;
    // Five or six pictures take three rows, at y 1.7, 0 and -1.7; three or four take two, at 1.1
    // and -1.1; one or two share the row at 0.
    if (count >= 5) {
        mainT->SetLocalScale(platform::Vector3(spriteScaleSix, spriteScaleSix, 1.0f));
        y = sixTileYOffset;
        rowStep = sixTileYOffset;
    } else if (count >= 3) {
        y = fourTileYOffset;
        rowStep = 2.0f * fourTileYOffset;
    }
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            // The copy stays where the main picture stood; the main one moves on.
            platform::GameObject* go =
                platform::GameObject::Create(main->gameObject()->name, mainT->parent());
            go->transform()->SetLocalPosition(mainT->localPosition());
            go->transform()->SetLocalScale(mainT->localScale());
            auto* copy = go->AddComponent<platform::SpriteRenderer>();
            copy->sprite = main->sprite;
            copy->color = main->color;
            copy->sortingOrder = main->sortingOrder;
            copy->SetSortingLayerName(main->sortingLayerName());
            copies.emplace_back(copy);
        }
        const bool odd = i % 2 == 1;
        // Even indexes go left and odd ones right, but a last picture without a partner is
        // centred. Five pictures get x -1.25, 1.25, -1.25, 1.25, 0.
        const float x = odd ? xOffset : (i == count - 1 ? 0.0f : -xOffset);
        mainT->SetLocalPosition(platform::Vector3(x, y, -0.01f));
        // The row is full after its right picture, so only then does y drop.
        if (odd) y -= rowStep;
    }
}

void BubbleTile::DoBubblePop() {
    if (particlePop) particlePop->Play();
}

// ---- template: the pictures inside a see-through bubble ----

namespace {

// The bubble's local units fit six pictures in three rows; the whole target is drawn smaller.
constexpr float kBubbleRadius = 3.2f;
constexpr float kBubblePictureRadius = 1.28f;  // the painted bubble is 2.56 units across
constexpr float kTargetScale = 0.62f;
// Every picture as big as this before the layout's scale, whatever its resolution.
constexpr float kPictureUnits = 2.8f;
constexpr int kSortingOrder = findparts::kCrossingTargetOrder;

platform::ParticleSystem* MakePopParticles(platform::Transform* parent) {
    platform::GameObject* go = platform::GameObject::Create("Pop", parent);
    auto* ps = go->AddComponent<platform::ParticleSystem>();
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.4f;
    ps->rateOverTime = 0.0f;
    ps->bursts = {platform::ParticleBurst{0.0f, 16, 1, 0.01f}};
    // In world space, particles already out stay where they burst instead of following the bubble.
    ps->simulationSpace = platform::ParticleSystemSimulationSpace::World;
    ps->shapeType = platform::ParticleSystemShapeType::Circle;
    ps->shapeRadius = kBubbleRadius * kTargetScale;
    ps->startLifetime = platform::MinMaxFloat(0.3f, 0.6f);
    ps->startSpeed = platform::MinMaxFloat(2.0f, 4.0f);
    ps->startSize = platform::MinMaxFloat(0.2f, 0.45f);
    ps->sortingOrder = kSortingOrder + 1;
    // The picture may arrive after the particle system is gone; the Ref turns null then, where a
    // raw pointer would dangle.
    platform::Ref<platform::ParticleSystem> ref(ps);
    kit::LoadPictureFor(ps, "bubble", [ref](std::shared_ptr<platform::Sprite> sprite) {
        if (ref) ref->sprite = std::move(sprite);
    });
    return ps;
}

platform::GameObject* BuildBubbleTarget(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("BubbleTargetSet", parent);
    root->transform()->SetLocalScale(platform::Vector3(kTargetScale, kTargetScale, 1.0f));
    // The collider sits on the root, not on the bobbing inner part, so the tap area follows the
    // path but not the bob. Under the root's scale its radius is 3.2 * 0.62 = 1.984.
    root->AddComponent<platform::CircleCollider2D>()->radius = kBubbleRadius;
    root->AddComponent<Touchable>()->isTouchable = true;
    auto* tile = root->AddComponent<BubbleTile>();
    tile->pictureFit = kPictureUnits;

    platform::GameObject* inner = platform::GameObject::Create("Inner", root->transform());
    tile->innerContainer = inner->transform();
    // 3.2 / 1.28 = 2.5, which makes the painted bubble 6.4 units across, the same as the collider.
    const float bubbleScale = kBubbleRadius / kBubblePictureRadius;
    platform::SpriteRenderer* bubble =
        kit::PictureChild(inner->transform(), "Bubble", "bubble", {0, 0, 0}, bubbleScale, kSortingOrder);
    bubble->color = platform::Color(1.0f, 1.0f, 1.0f, 0.92f);
    // In front of the bubble (depth -0.01 once laid out), so every picture reads clearly.
    tile->activeSprite = kit::PictureChild(inner->transform(), "Picture", "", {0, 0, 0}, 1.0f, kSortingOrder);
    tile->particlePop = MakePopParticles(root->transform());
    return root;
}

// FindBubbles makes its targets by this key, so the two strings must stay equal.
const platform::TemplateRegistrar kBubbleTarget("BubbleTargetSet", BuildBubbleTarget);

}  // namespace

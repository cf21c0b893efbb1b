// Balloons: colour and burst; the four balloon targets' templates and the pop ring's.

#include "games/find/Balloon.h"

#include "core/RandomUtil.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitTweens.h"
#include "games/find/FindTemplateParts.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Shape.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/tween/TweenShortcuts.h"

// Looks the number up in this balloon's own palette, which a template may have changed. An unknown
// number draws a random key instead; if that is missing too, the balloon keeps its present colour.
// The actual painting is left to the Color overload.
void Balloon::SetColor(int num) {
    auto it = balloonColors.find(num);
    if (it == balloonColors.end()) it = balloonColors.find(RandomUtil::RandomIntInRange(0, 4));
    if (it == balloonColors.end()) return;  // the template emptied the palette
    SetColor(it->second);
}

// Tints the balloon and its confetti together so that they match. The alpha of c is ignored: the
// balloon uses kBalloonAlpha and the confetti its own two values. Either part may be absent and is
// then skipped.
void Balloon::SetColor(platform::Color c) {
    if (balloonSprite) balloonSprite->color = platform::Color(c.r, c.g, c.b, kBalloonAlpha);
    if (burstEffect) {
        // The confetti ranges from 80% to 130% of each channel. For colour 1 (1.0, 0.2, 0.4) that
        // is (0.8, 0.16, 0.32) up to (1.3, 0.26, 0.52).
        burstEffect->startColorMin = platform::Color(0.8f * c.r, 0.8f * c.g, 0.8f * c.b, 0.7f);
        burstEffect->startColorMax = platform::Color(1.3f * c.r, 1.3f * c.g, 1.3f * c.b, 0.95f);
    }
}

// ---- templates: a value card on the string of a big balloon ----

namespace {

// Scales the picture and each length derived from it below, so the burst and the collider follow
// when it changes.
constexpr float kBalloonScale = 1.25f;
// The painted balloon is 2 by 3.6 units; its string ends at the bottom edge, on the card's top.
constexpr float kPictureHalfHeight = 1.8f * kBalloonScale;
// The balloon's round body: its centre above the picture's centre, and its half-height.
constexpr float kBodyAbovePictureCentre = 0.5f * kBalloonScale;
constexpr float kBodyHalfHeight = 1.22f * kBalloonScale;
constexpr float kBodyHalfWidth = 0.88f * kBalloonScale;

// Builds the confetti system idle at the given local position and returns it for the balloon to
// keep.
platform::ParticleSystem* MakeBurst(platform::Transform* parent, platform::Vector3 at) {
    platform::GameObject* go = platform::GameObject::Create("Burst", parent);
    go->transform()->SetLocalPosition(at);
    auto* ps = go->AddComponent<platform::ParticleSystem>();
    // Nothing may fly while the balloon is whole, so the system waits to be played.
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 0.5f;
    ps->rateOverTime = 0.0f;
    ps->bursts = {platform::ParticleBurst{0.0f, 26, 1, 0.01f}};
    // World space leaves the confetti where the balloon popped, even if its parent moves on.
    ps->simulationSpace = platform::ParticleSystemSimulationSpace::World;
    ps->shapeType = platform::ParticleSystemShapeType::Circle;
    // 1.1 * 0.8 = 0.88 units, so the confetti starts inside the painted body.
    ps->shapeRadius = kBodyHalfWidth * 0.8f;
    ps->startLifetime = platform::MinMaxFloat(0.5f, 0.9f);
    ps->startSpeed = platform::MinMaxFloat(3.0f, 6.5f);
    ps->startSize = platform::MinMaxFloat(0.3f, 0.55f);
    ps->startRotation = platform::MinMaxFloat(0.0f, 360.0f);
    ps->gravityModifier = 0.8f;
    ps->sizeOverLifetimeEnabled = true;
    ps->sizeOverLifetime = platform::LifeCurve::Linear(1.0f, 0.2f);
    ps->sortingOrder = 20;
    // The sprite may arrive after the balloon is gone; the Ref can be tested then, while the raw
    // pointer could not.
    platform::Ref<platform::ParticleSystem> ref(ps);
    kit::LoadPictureFor(ps, "particle_confetti", [ref](std::shared_ptr<platform::Sprite> sprite) {
        if (ref) ref->sprite = std::move(sprite);
    });
    return ps;
}

platform::GameObject* BuildBalloonTarget(const char* name, const char* tileTemplate,
                                         platform::Transform* parent) {
    platform::GameObject* root = findparts::MakeTargetBody(name, tileTemplate, parent);
    if (!root) return nullptr;
    auto* balloon = root->AddComponent<Balloon>();
    // Puts the picture's bottom edge, 2.25 units below its centre, exactly on the card's top edge.
    const float pictureCentre = findparts::kTileHalfSize + kPictureHalfHeight;
    platform::SpriteRenderer* body = kit::PictureChild(root->transform(), "Balloon", "balloon",
                                                       platform::Vector3(0, pictureCentre, 0), kBalloonScale);
    body->transform()->SetAsFirstSibling();  // the string runs behind the card
    balloon->balloonSprite = body;
    // An opaque white balloon under the see-through one keeps its colour bright on any background.
    platform::SpriteRenderer* backing = kit::PictureChild(
        root->transform(), "Backing", "balloon", platform::Vector3(0, pictureCentre, 0), kBalloonScale);
    // Must follow the same call on the body: the last one to go first ends up in front of the
    // list, giving backing, balloon, then card.
    backing->transform()->SetAsFirstSibling();
    balloon->burstEffect =
        MakeBurst(root->transform(), platform::Vector3(0, pictureCentre + kBodyAbovePictureCentre, 0));
    // One box covers the card and the round body. With a tile half-size h it runs from -h to h +
    // 4.4, so it is 2h + 4.4 high, offset by 2.2 and 2.2 wide.
    if (auto* box = root->GetComponent<platform::BoxCollider2D>()) {
        const float top = pictureCentre + kBodyAbovePictureCentre + kBodyHalfHeight;
        const float bottom = -findparts::kTileHalfSize;
        box->size = platform::Vector2(2.0f * kBodyHalfWidth, top - bottom);
        box->offset = platform::Vector2(0.0f, (top + bottom) * 0.5f);
    }
    findparts::FlattenSorting(root, findparts::kCrossingTargetOrder);
    // Has to come after balloonSprite and burstEffect are set, since SetColor() skips missing
    // parts.
    balloon->SetColor(0);
    return root;
}

// A white ring that flashes out where a balloon was.
platform::GameObject* BuildBalloonPop(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("BalloonPop", parent);
    auto* ring = root->AddComponent<platform::Shape>();
    ring->kind = platform::ShapeKind::Disc;
    ring->hollow = true;
    ring->radius = 1.0f;
    ring->thickness = 0.18f;
    ring->color = platform::Color(1.0f, 1.0f, 1.0f, 0.95f);
    ring->sortingOrder = 30;
    platform::Transform* t = root->transform();
    t->SetLocalScale(platform::Vector3(0.4f, 0.4f, 1.0f));
    platform::DOScale(t, platform::Vector3(1.7f, 1.7f, 1.0f), 0.3f).SetEase(platform::Ease::OutQuad);
    // Fades from 0.95 to clear, starting 0.05 s late, so the ring is still faintly visible when
    // its 0.3 s growth ends.
    platform::Tween::To<float>([ring] { return ring->color.a; }, [ring](float a) { ring->color.a = a; }, 0.0f,
                               0.3f)
        .SetTarget(ring)
        .SetDelay(0.05f);
    return root;
}

const findparts::TargetTemplates kTargets("BalloonTarget", BuildBalloonTarget);
const platform::TemplateRegistrar kPop("BalloonPop", BuildBalloonPop);

}  // namespace

// Stampede tiles: the hop and its bounce sound; the four stampede targets' templates.

#include "games/find/StampedeTile.h"

#include "core/RandomUtil.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitServices.h"
#include "games/find/FindTemplateParts.h"
#include "platform/Engine.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenShortcuts.h"

// Sends a card on its pony across the screen in repeated hops and builds the object that does it.
// The builder puts StampedeTile on an outer root and the scaled card with its pony in a child, so
// the hop may overwrite the root's position and scale without losing the child's own size.
// DoHopAnim places the root, turns the pony and starts the sequence; ToggleHopPause holds or
// resumes that sequence, and KillSequence ends the tweens tagged with the root's transform. The
// tiles share one bounce time, which thins out their sounds together.
void StampedeTile::DoHopAnim(std::function<void(platform::GameObject*)> CompleteCallback, float startX,
                             float endX, float xStartOffset, float randStartY, float scaleDownAdjustAmount) {
    platform::Transform* t = transform();
    const float a = scaleDownAdjustAmount;
    const float x = startX + xStartOffset;
    t->SetLocalPosition(platform::Vector3(x, randStartY, -1.0f));
    // The way is judged from the shifted start: startX -20, offset -3 and endX 20 give x = -23 and
    // direction 1. endX sets nothing else; the distance comes from the hops.
    const float direction = x < endX ? 1.0f : -1.0f;
    if (facing) facing->flipX = direction < 0.0f;
    const float s = 1.6f - 0.8f * a;
    t->SetLocalScale(platform::Vector3(s, s, 1.0f));

    platform::Ref<platform::GameObject> go(gameObject());
    hopSequence = platform::Sequence::Create();
    hopSequence.SetId(t).SetLoops(kHops, platform::LoopType::Restart).OnComplete([go, CompleteCallback] {
        if (go && CompleteCallback) CompleteCallback(go.get());
    });
    // The step across is a fresh relative tween started by each loop. Inside the sequence, a
    // Restart loop would take x back to its start value. Eighteen steps of 3.2 cover 57.6 units at
    // a = 0, and steps of 1.2 cover 21.6 at a = 1.
    hopSequence.InsertCallback(
        0.0f, platform::BoundTo(this, [this, a, direction] {
            const float now = platform::Time::time();
            if (now - lastBounceTimeStamp > kBounceGap) {
                lastBounceTimeStamp = now;
                kit::services().playOneShot("monkeybounce", 1.0f - 0.3f * a, nullptr, 0.0f,
                                            RandomUtil::RandomFloatInRange(0.85f, 1.15f));
            }
            platform::Transform* tt = transform();
            platform::DOLocalMoveX(tt, (3.2f - 2.0f * a) * direction, 0.3f).SetRelative().SetId(tt);
        }));
    // The rise of 1 here and the fall of 1 at 0.15 s cancel out, so a hop lands at the height it
    // left.
    hopSequence.Insert(0.0f, platform::DOLocalMoveY(t, 1.0f, 0.15f).SetRelative().SetId(t));
    hopSequence.Insert(0.0f, platform::DOScale(t, platform::Vector3(s, s, 1.0f), 0.05f).SetId(t));
    hopSequence.Insert(0.15f, platform::DOLocalMoveY(t, -1.0f, 0.15f).SetRelative().SetId(t));
    // The landing squash ends at 0.5 s and so sets the length of a loop; keep kHopSeconds in step
    // with it.
    hopSequence.Insert(0.3f, platform::DOScaleY(t, 0.85f * s, 0.1f).SetId(t));
    hopSequence.Insert(0.4f, platform::DOScaleX(t, 1.05f * s, 0.1f).SetId(t));
    hopSequence.Play();
}

void StampedeTile::ToggleHopPause(bool doPause) {
    if (!hopSequence.IsActive()) return;
    if (doPause) {
        hopSequence.Pause();
    } else {
        hopSequence.Play();
    }
}

// Works by id, so it also reaches the step across, which is tagged with the transform but is not
// part of hopSequence.
void StampedeTile::KillSequence() { platform::Tweens::Kill(transform()); }

// ---- templates: a value card riding a pony ----

// The hop-sound cooldown is shared by every tile; each engine starts without one.
const platform::EngineReset kBounceCooldownReset("stampede bounce",
                                                 [] { StampedeTile::lastBounceTimeStamp = -1.0f; });

namespace {

// The card and its pony are drawn smaller than the tile; the hop's scale (0.8 to 1.6) comes on top.
constexpr float kBodyScale = 1.45f;
constexpr float kPonyScale = 0.8f;
constexpr float kPonyBelowCard = 1.45f;  // the pony's centre under the card's
constexpr float kPonyHalfHeight = 1.5f * kPonyScale;
constexpr float kPonyHalfWidth = 1.8f * kPonyScale;

platform::GameObject* BuildStampedeTarget(const char* name, const char* tileTemplate,
                                          platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(name, parent);
    auto* tile = root->AddComponent<StampedeTile>();
    platform::GameObject* body =
        findparts::MakeTargetBody(std::string(name) + "Card", tileTemplate, root->transform());
    if (!body) return root;
    body->transform()->SetLocalScale(platform::Vector3(kBodyScale, kBodyScale, 1.0f));
    platform::SpriteRenderer* pony = kit::PictureChild(body->transform(), "Pony", "stampede_pony",
                                                       {0.0f, -kPonyBelowCard, 0.02f}, kPonyScale);
    pony->transform()->SetAsFirstSibling();  // the card rides in front
    tile->facing = pony;
    // The card and the pony take the tap.
    if (auto* box = body->GetComponent<platform::BoxCollider2D>()) {
        const float top = findparts::kTileHalfSize;
        // In the body's own units: -1.45 - 1.2 = -2.65. The box is 2.304 wide, 80% of the pony's
        // width.
        const float bottom = -kPonyBelowCard - kPonyHalfHeight;
        box->size = platform::Vector2(2.0f * kPonyHalfWidth * 0.8f, top - bottom);
        box->offset = platform::Vector2(0.0f, (top + bottom) * 0.5f);
    }
    findparts::FlattenSorting(root, findparts::kCrossingTargetOrder);
    return root;
}

const findparts::TargetTemplates kTargets("StampedeTarget", BuildStampedeTarget);

}  // namespace

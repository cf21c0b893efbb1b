// The thought bubble: hidden chain at creation, the target placed on the big bubble, the chain's pops;
// the template.

#include "gamekit/ThoughtBubble.h"

#include <algorithm>
#include <cmath>

#include "gamekit/GameTileText.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitServices.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Templates.h"
#include "platform/time/Await.h"
#include "platform/tween/Tween.h"

void ThoughtBubble::Awake() {
    if (bubbleTall) bubbleTall->SetLocalScale(platform::Vector3(0, 0, 0));
    for (auto& bubble : bubbles) {
        if (bubble) bubble->SetLocalScale(platform::Vector3(0, 0, 1));
    }
}

void ThoughtBubble::SetTallBubble() {
    isTall = true;
    if (bubbles.empty()) {
        bubbles.push_back(bubbleTall);
    } else {
        bubbles.back() = bubbleTall;
    }
}

platform::Transform* ThoughtBubble::GetTargetBubble() const {
    return bubbles.empty() ? nullptr : bubbles.back().get();
}

namespace {
// How much of the cloud picture a held object may cover: its puffs leave the middle for it.
constexpr float kCloudInnerWidth = 0.6f;
constexpr float kCloudInnerHeight = 0.62f;

// The drawn size of an object's pictures in its own unscaled units (from the pictures' sizes and the
// scales and places below the object, so it holds while a pop has the bubble at zero); zero while none
// has a picture yet.
platform::Vector2 UnscaledSize(platform::GameObject* target) {
    platform::Transform* root = target->transform();
    platform::Vector2 extent{};
    for (auto* r : target->GetComponentsInChildren<platform::SpriteRenderer>(false)) {
        if (!r->sprite) continue;
        platform::Vector2 scale{1, 1};
        platform::Vector2 at{};
        for (platform::Transform* t = r->transform(); t && t != root; t = t->parent()) {
            const platform::Vector3 ls = t->localScale();
            at = {at.x * ls.x + t->localPosition().x, at.y * ls.y + t->localPosition().y};
            scale = {scale.x * std::abs(ls.x), scale.y * std::abs(ls.y)};
        }
        const platform::Vector2 size = r->sprite->size();
        extent = {std::max(extent.x, std::abs(at.x) + size.x * scale.x / 2),
                  std::max(extent.y, std::abs(at.y) + size.y * scale.y / 2)};
    }
    return {extent.x * 2, extent.y * 2};
}
}  // namespace

platform::Vector3 ThoughtBubble::FittedScale(platform::Transform* big, platform::GameObject* target,
                                             platform::Vector3 natural) const {
    // The held object takes its own scale inside the big bubble, which the pop enlarges: shrunk where
    // needed so it stays within the cloud, never enlarged.
    auto* cloud = big->GetComponentInChildren<platform::SpriteRenderer>(true);
    const platform::Vector2 size = UnscaledSize(target);
    if (!cloud || !cloud->sprite || size.x <= 0.0f || size.y <= 0.0f) return natural;
    const platform::Vector3 cs = cloud->transform()->localScale();
    const platform::Vector2 inner{cloud->sprite->size().x * std::abs(cs.x) * kCloudInnerWidth,
                                  cloud->sprite->size().y * std::abs(cs.y) * kCloudInnerHeight};
    const float fit = std::min({std::abs(natural.x), inner.x / size.x, inner.y / size.y});
    if (fit >= std::abs(natural.x)) return natural;
    const float k = fit / std::abs(natural.x);
    return {natural.x * k, natural.y * k, natural.z};
}

void ThoughtBubble::PlaceOnBubble(platform::GameObject* targetObject) {
    if (!targetObject) return;
    platform::Transform* big = GetTargetBubble();
    if (!big) {
        platform::Log::Warning("ThoughtBubble has no bubble to hold " + targetObject->name);
        return;
    }
    targetObject->SetActive(true);
    // A letter alone in the bubble is read as a picture of itself: its ink stands in the tile's middle.
    if (auto* tile = targetObject->GetComponent<GameTileText>()) tile->CentreLetterInk();
    platform::Transform* t = targetObject->transform();
    heldNaturalScale = t->localScale();
    targetTileScale = FittedScale(big, targetObject, heldNaturalScale);
    t->SetParent(big, false);
    t->SetLocalScale(targetTileScale);
    t->SetLocalPosition(platform::Vector3(0, 0, -1));
    restScaleX = targetTileScale.x;
    targetTile = targetObject;
}

void ThoughtBubble::Update() {
    // Pictures may arrive after the object was placed: the fit shrinks then. A pop still waiting takes
    // the new fit when it starts; an object already resting where it was sent settles at it.
    platform::GameObject* target = targetTile.get();
    platform::Transform* big = GetTargetBubble();
    if (!target || !big || !target->activeInHierarchy()) return;
    platform::Transform* t = target->transform();
    if (t->parent() != big) return;
    const platform::Vector3 fitted = FittedScale(big, target, heldNaturalScale);
    if (std::abs(fitted.x) + 1e-4f < std::abs(targetTileScale.x)) targetTileScale = fitted;
    if (heldPopPending || std::abs(restScaleX - targetTileScale.x) <= 1e-4f) return;
    const platform::Vector3 now = t->localScale();
    if (std::abs(now.x - restScaleX) > 1e-4f) return;  // elsewhere: a game moves it its own way
    const bool moving = !platform::Tweens::OwnedBy([t](const void* o) { return o == t; }).empty();
    if (moving) return;
    t->SetLocalScale({targetTileScale.x, targetTileScale.y, now.z});
    restScaleX = targetTileScale.x;
}

platform::Routine ThoughtBubble::PopHeldTarget(float delay, std::function<void()> onComplete) {
    co_await platform::Wait(delay);
    heldPopPending = false;
    platform::GameObject* target = targetTile.get();
    if (!target) co_return;
    restScaleX = targetTileScale.x;
    kit::services().popIn(target, singlenimationDuration, 1.1f, 0.9f, 0.0f, targetTileScale.x, nullptr,
                          std::move(onComplete));
}

void ThoughtBubble::SkipTargetPopAnim() {
    if (platform::GameObject* target = targetTile.get()) {
        target->SetActive(false);
        target->transform()->SetLocalScale(targetTileScale);
    }
    targetSkipPopIn = true;
}

float ThoughtBubble::AnimateBubbles(std::function<void()> onComplete) {
    auto& s = kit::services();
    const float d = singlenimationDuration, o = bubbleOffset;
    const int n = static_cast<int>(bubbles.size());
    float scale = bubbleBaseScale;
    float total = 0.0f;
    for (int i = 0; i < n - 1; ++i) {
        const float fi = static_cast<float>(i);
        if (platform::Transform* b = bubbles[static_cast<size_t>(i)].get()) {
            s.popIn(b->gameObject(), d, 1.1f, 0.9f, o * fi, scale, nullptr, nullptr);
        }
        // The first small bubble is silent; the next ones sound louder and deeper.
        s.playOneShot("thought_in", 0.4f * fi, nullptr, o * fi, 1.1f - 0.1f * fi);
        scale = std::min(scale + 0.15f, 1.0f);
        total += d + o * fi;
    }
    if (n > 0) {
        // The big bubble follows the second small one whatever the chain's length.
        if (platform::Transform* big = bubbles.back().get()) {
            s.popIn(big->gameObject(), d, 1.1f, 0.9f, 2.0f * o, isTall ? 1.1f : 1.3f, nullptr, nullptr);
        }
        s.playOneShot("thought_in", 0.8f, nullptr, 2.0f * o, 0.9f);
        total += d + 2.0f * o;
    }
    platform::GameObject* target = targetTile.get();
    if (target && !targetSkipPopIn) {
        target->SetActive(true);
        // A short chain would ask for a pop before the call; it starts at once instead. The pop is made
        // when its turn comes, so pictures that arrive meanwhile have set its size.
        const float delay = std::max(total - 1.0f, 0.0f);
        if (delay > 0.0f) {
            target->transform()->SetLocalScale({0, 0, 0});
            heldPopPending = true;
            StartRoutine(PopHeldTarget(delay, std::move(onComplete)));
        } else {
            restScaleX = targetTileScale.x;
            s.popIn(target, d, 1.1f, 0.9f, 0.0f, targetTileScale.x, nullptr, std::move(onComplete));
        }
    }
    return total;
}

void ThoughtBubble::RemoveThoughtBubble() {
    kit::services().fadeAllSprites(gameObject(), 0.4f, 0.0f, 0.0f);
    kit::services().fadeAllTexts(gameObject(), 0.4f, 0.0f, 0.0f);
}

// ---- template: two small round puffs rising to the right into a cloud ----

namespace {
// Behind the tiles and pictures the bubble holds.
constexpr int kBubbleOrder = -2;

// A bubble of the chain: an empty holder (the pops scale it) with its picture inside.
platform::Transform* Puff(platform::Transform* parent, const std::string& name, platform::Vector3 at,
                          const std::string& pictureKey, platform::Vector3 pictureScale) {
    platform::GameObject* holder = platform::GameObject::Create(name, parent);
    holder->transform()->SetLocalPosition(at);
    platform::SpriteRenderer* picture =
        kit::PictureChild(holder->transform(), "Picture", pictureKey, {}, 1.0f, kBubbleOrder);
    picture->transform()->SetLocalScale(pictureScale);
    return holder->transform();
}

platform::GameObject* BuildThoughtBubble(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("ThoughtBubble", parent);
    auto* bubble = root->AddComponent<ThoughtBubble>();
    platform::Transform* r = root->transform();
    bubble->bubbles = {
        Puff(r, "Puff0", platform::Vector3(0.9f, 1.3f, 0), "tile_circle", platform::Vector3(0.28f, 0.28f, 1)),
        Puff(r, "Puff1", platform::Vector3(1.6f, 2.1f, 0), "tile_circle", platform::Vector3(0.42f, 0.42f, 1)),
        Puff(r, "Cloud", platform::Vector3(3.5f, 3.7f, 0), "thought_bubble",
             platform::Vector3(0.8f, 0.8f, 1)),
    };
    // The tall bubble holds a list of words, one a line, each 40 pixels high on the smallest screen.
    bubble->bubbleTall = Puff(r, "CloudTall", platform::Vector3(3.9f, 6.6f, 0), "thought_bubble",
                              platform::Vector3(1.75f, 2.6f, 1));
    bubble->singlenimationDuration = 0.3f;
    bubble->bubbleOffset = 0.2f;
    bubble->bubbleBaseScale = 0.75f;
    return root;
}

const platform::TemplateRegistrar kThoughtBubbleTemplate("ThoughtBubble", BuildThoughtBubble);
}  // namespace

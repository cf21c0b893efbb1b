// The thought bubble: hidden chain at creation, the target placed on the big bubble, the chain's pops;
// the template.

#include "gamekit/ThoughtBubble.h"

#include <algorithm>

#include "gamekit/KitArt.h"
#include "gamekit/KitServices.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Templates.h"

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

void ThoughtBubble::PlaceOnBubble(platform::GameObject* targetObject) {
    if (!targetObject) return;
    platform::Transform* big = GetTargetBubble();
    if (!big) {
        platform::Log::Warning("ThoughtBubble has no bubble to hold " + targetObject->name);
        return;
    }
    targetObject->SetActive(true);
    platform::Transform* t = targetObject->transform();
    targetTileScale = t->localScale();
    t->SetParent(big, false);
    t->SetLocalPosition(platform::Vector3(0, 0, -1));
    targetTile = targetObject;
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
        // A short chain would ask for a pop before the call; it starts at once instead.
        const float delay = std::max(total - 1.0f, 0.0f);
        s.popIn(target, d, 1.1f, 0.9f, delay, targetTileScale.x, nullptr, std::move(onComplete));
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
    bubble->bubbleTall = Puff(r, "CloudTall", platform::Vector3(3.5f, 4.2f, 0), "thought_bubble",
                              platform::Vector3(0.8f, 1.15f, 1));
    bubble->singlenimationDuration = 0.3f;
    bubble->bubbleOffset = 0.2f;
    bubble->bubbleBaseScale = 0.75f;
    return root;
}

const platform::TemplateRegistrar kThoughtBubbleTemplate("ThoughtBubble", BuildThoughtBubble);
}  // namespace

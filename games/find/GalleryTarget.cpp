// Gallery cards: flipping up and down with the servo's sound; the four gallery targets' templates.

#include "games/find/GalleryTarget.h"

#include <vector>

#include "core/Touchable.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitServices.h"
#include "games/find/FindTemplateParts.h"
#include "platform/Engine.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenShortcuts.h"

// Flips a card by tweening its face's scale, and builds the card this works on. The builder leaves
// the face at width 0 and untouchable; SetRevealed widens it to baseScale and turns taps on when
// the tween ends, and SetHidden squeezes the width back to 0 and turns taps off at its end.
// Without a face neither moves anything. All cards share one sound clock, while the face and
// baseScale belong to the single card.
void GalleryTarget::SetRevealed() {
    const float now = platform::Time::time();
    // The starting value of -1 lets even a flip at time 0 sound: 0 - (-1) = 1, which exceeds 0.3.
    if (now - lastSwitchSound > kSoundGap) {
        lastSwitchSound = now;
        kit::services().playOneShot("small servo 01", 0.6f, nullptr, 0.0f, 1.0f);
        kit::services().playOneShot("switch_2", 1.0f, nullptr, 0.25f, 1.0f);
    }
    platform::GameObject* face = revealObject.get();
    if (!face) return;
    // The height can be read at any stage of a flip, because SetHidden takes only the width to 0
    // and aims y at baseScale. Taking x here would give 0 for a hidden card.
    baseScale = face->transform()->localScale().y;
    if (hiddenLine) hiddenLine->SetActive(false);
    platform::Ref<Touchable> touch(GetComponent<Touchable>());
    // A flip may start while the last one still runs, and two tweens would then write the same
    // scale.
    platform::Tweens::Kill(face->transform());
    platform::DOScale(face->transform(), baseScale, kFlipSeconds).OnComplete([touch] {
        if (touch) touch->isTouchable = true;
    });
}

// Taps stay on during the 0.25 seconds of closing, and the edge appears once the face has no width
// left.
void GalleryTarget::SetHidden() {
    platform::GameObject* face = revealObject.get();
    if (!face) return;
    platform::Ref<Touchable> touch(GetComponent<Touchable>());
    platform::Ref<platform::GameObject> edge(hiddenLine);
    platform::Tweens::Kill(face->transform());
    platform::DOScale(face->transform(), platform::Vector3(0.0f, baseScale, 1.0f), kFlipSeconds)
        .OnComplete([touch, edge] {
            if (edge) edge->SetActive(true);
            if (touch) touch->isTouchable = false;
        });
}

// ---- templates: a card on a post, seen edge on until it flips up ----

// The flip-sound cooldown is shared by every card; each engine starts without one.
const platform::EngineReset kSwitchSoundReset("gallery switch sound",
                                              [] { GalleryTarget::lastSwitchSound = -1.0f; });

namespace {

constexpr float kPostHeight = 0.7f;
constexpr float kFaceCentre = kPostHeight + findparts::kTileHalfSize;
constexpr platform::Color kPost = platform::Color::FromBytes(0x8A, 0x5A, 0x3C);
constexpr platform::Color kEdge = platform::Color::FromBytes(0x7E, 0x71, 0x99);
// Larger than the other find games' cards: a gallery shows only a few at a time.
constexpr float kCardScale = 1.3f;

platform::SpriteRenderer* Bar(platform::Transform* parent, const char* name, platform::Color color,
                              platform::Vector3 at, float width, float height) {
    platform::GameObject* go = platform::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(platform::Vector3(width, height, 1.0f));
    auto* renderer = go->AddComponent<platform::SpriteRenderer>();
    renderer->sprite = kit::WhiteSprite();
    renderer->color = color;
    return renderer;
}

platform::GameObject* BuildGalleryTarget(const char* name, const char* tileTemplate,
                                         platform::Transform* parent) {
    platform::GameObject* root = findparts::MakeTargetBody(name, tileTemplate, parent);
    if (!root) return nullptr;
    auto* target = root->AddComponent<GalleryTarget>();
    if (auto* touch = root->GetComponent<Touchable>()) touch->isTouchable = false;  // face down at first

    // The tile's card and value become the face, which flips about its upright middle.
    platform::GameObject* face = platform::GameObject::Create("Face", root->transform());
    face->transform()->SetLocalPosition(platform::Vector3(0.0f, kFaceCentre, 0.0f));
    // This is a copy of the list, since SetParent changes the root's children during the loop.
    // Face is already among them and has to be skipped.
    const std::vector<platform::Transform*> parts = root->transform()->children();
    for (platform::Transform* part : parts) {
        if (part != face->transform()) part->SetParent(face->transform(), false);
    }
    // Height 1 matters although nothing shows yet: SetRevealed takes the open size from y.
    face->transform()->SetLocalScale(platform::Vector3(0.0f, 1.0f, 1.0f));
    target->revealObject = face;

    platform::SpriteRenderer* post =
        Bar(root->transform(), "Post", kPost, {0.0f, kPostHeight * 0.5f, 0.01f}, 0.22f, kPostHeight);
    post->transform()->SetAsFirstSibling();
    target->hiddenLine = Bar(root->transform(), "Edge", kEdge, {0.0f, kFaceCentre, 0.0f}, 0.16f,
                             2.0f * findparts::kTileHalfSize)
                             ->gameObject();
    // The collider stays on the root while the card has moved up, so it is shifted to the face.
    // The flip does not flatten it there, which is why isTouchable has to block taps on a hidden
    // card.
    if (auto* box = root->GetComponent<platform::BoxCollider2D>())
        box->offset = platform::Vector2(0.0f, kFaceCentre);
    // Scaling the root leaves the face's own scale at 1, so baseScale stays free of the 1.3.
    root->transform()->SetLocalScale(platform::Vector3(kCardScale, kCardScale, 1.0f));
    findparts::FlattenSorting(root, findparts::kTargetSortingOrder);
    return root;
}

const findparts::TargetTemplates kTargets("GalleryTarget", BuildGalleryTarget);

}  // namespace

// The gallery find game: the rails, the two rows, each card's slide and flip times, the nod after a
// wrong tap, the end; its template.

#include "games/find/FindGallery.h"

#include "core/Touchable.h"
#include "gamekit/KitArt.h"
#include "games/find/FindTemplateParts.h"
#include "games/find/GalleryTarget.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenShortcuts.h"

namespace {
bool Alive(const platform::Ref<platform::GameObject>& go) { return go && !go->IsPendingDestroy(); }

// The ends of the rails and their heights, in the target area's units.
constexpr float kRailLeft = -3.5f;
constexpr float kRailRight = 12.5f;
constexpr float kRow1Y = 1.2f;
constexpr float kRow2Y = -4.3f;
}  // namespace

void FindGallery::GameInit() {
    FindGame::GameInit();
    FitTargetArea(kRailLeft, kRailRight);
    if (galleryLine2) galleryLineScaleX = galleryLine2->transform()->localScale().x;
    for (const auto& line : {galleryLine1, galleryLine2}) {
        if (line) line->transform()->SetLocalScale(platform::Vector3(0.0f, 1.0f, 1.0f));
    }
}

platform::Routine FindGallery::GameRevealCo(float dly) {
    co_await platform::Wait(dly + 1.3f);
    HandlePuzzlePop();
    PlayQuestionPrompt();
    SetInputEnabled(true);
    co_await platform::Wait(0.8f);
    // The first rail is drawn mirrored, so both grow toward the middle from their own end.
    if (galleryLine1) platform::DOScaleX(galleryLine1->transform(), -galleryLineScaleX, 0.8f);
    if (galleryLine2) platform::DOScaleX(galleryLine2->transform(), galleryLineScaleX, 0.8f);
}

void FindGallery::AddAndAnimTarget(bool forceCorrect, int /*numToAdd*/) {
    newTarget = nullptr;
    FindGame::AddAndAnimTarget(forceCorrect, 1);
    platform::GameObject* go = newTarget.get();
    if (!go || !galleryLine1 || !galleryLine2) return;
    const bool firstRow = !lastLine;
    lastLine = !lastLine;
    const platform::Vector3 a = galleryLine1->transform()->localPosition();
    const platform::Vector3 b = galleryLine2->transform()->localPosition();
    platform::Transform* t = go->transform();
    float endX;
    if (firstRow) {
        t->SetLocalPosition(platform::Vector3(a.x + kRowInset, a.y, 0.0f));
        endX = b.x - kRowInset;
    } else {
        t->SetLocalPosition(platform::Vector3(b.x - kRowInset, b.y, 0.0f));
        endX = a.x + kRowInset;
    }
    const float travel = kTravelSeconds * moveSpeedMultiplier;
    platform::Ref<platform::GameObject> target(go);
    platform::DOLocalMoveX(t, endX, travel)
        .SetEase(platform::Ease::Linear)
        .SetId(t)
        .OnComplete(platform::BoundTo(this, [this, target] {
            if (target) RemoveTarget(target.get());
        }));
    // The flip times are the game's, not the card's: a wrong tap stops the slides but not the flips.
    StartRoutine(FlipTimingCo(target, travel));
}

platform::Routine FindGallery::FlipTimingCo(platform::Ref<platform::GameObject> target, float travel) {
    co_await platform::Wait(travel * 0.25f);
    if (!Alive(target)) co_return;
    if (auto* card = target->GetComponent<GalleryTarget>()) card->SetRevealed();
    co_await platform::Wait(travel * 0.5f);
    if (!Alive(target)) co_return;
    if (auto* card = target->GetComponent<GalleryTarget>()) card->SetHidden();
}

void FindGallery::HandleTouch(Touchable* tile) {
    // A card that is not face up takes no tap at all: no sound, no knack, no pause.
    if (!tile || !tile->isTouchable) return;
    if (!AcceptsTouch(tile)) return;
    platform::Ref<platform::GameObject> target(LiveTargetOf(tile->gameObject()));
    FindGame::HandleTouch(tile);
    if (!target) return;
    if (lastTouchCorrect) {
        RemoveTarget(target.get());
        return;
    }
    platform::Transform* t = target->transform();
    auto nod = platform::Sequence::Create();
    nod.SetId(t).SetTarget(t);
    for (float degrees : {15.0f, -8.0f, 4.0f, -2.0f, 0.0f}) {
        nod.Append(platform::DOLocalRotate(t, platform::Vector3(degrees, 0.0f, 0.0f), 0.07f));
    }
}

platform::Routine FindGallery::GameEndAnims() {
    gameEnded = true;
    const std::vector<platform::Ref<platform::GameObject>> items = activeItems;
    for (const auto& item : items) {
        if (item) platform::Tweens::Kill(item->transform());
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (Alive(items[i])) RemoveTarget(items[i].get());
        co_await platform::Wait(static_cast<float>(i) * kEndStepSeconds);
    }
    GameEnd();
}

// ---- template ----

namespace {

constexpr float kRailLength = kRailRight - kRailLeft;
constexpr platform::Color kRail = platform::Color::FromBytes(0xE2, 0x55, 0x4B);
constexpr platform::Color kRailTop = platform::Color::FromBytes(0xFF, 0xC8, 0x57);

// A rail that grows from its own end (its pivot) to the left at a positive x scale.
platform::GameObject* MakeRail(platform::Transform* parent, const char* name, float x, float y) {
    platform::GameObject* rail = platform::GameObject::Create(name, parent);
    rail->transform()->SetLocalPosition(platform::Vector3(x, y, 0.5f));
    auto bar = [&](const char* part, platform::Color color, float top, float height) {
        platform::GameObject* go = platform::GameObject::Create(part, rail->transform());
        go->transform()->SetLocalPosition(platform::Vector3(-kRailLength * 0.5f, top - height * 0.5f, 0.0f));
        go->transform()->SetLocalScale(platform::Vector3(kRailLength, height, 1.0f));
        auto* renderer = go->AddComponent<platform::SpriteRenderer>();
        renderer->sprite = kit::WhiteSprite();
        renderer->color = color;
        renderer->sortingOrder = findparts::kTargetSortingOrder - 1;
    };
    bar("Top", kRailTop, 0.0f, 0.14f);
    bar("Body", kRail, -0.14f, 0.32f);
    return rail;
}

platform::GameObject* BuildFindGallery(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("FindGallery", parent);
    auto* game = root->AddComponent<FindGallery>();
    findparts::BuildGameParts(game, root);
    findparts::UseTargetTemplates(game, "GalleryTarget");
    game->particlePrefab = "ParticlesGameTile";
    platform::Transform* area = game->targetArea->transform();
    game->galleryLine1 = MakeRail(area, "GalleryLine1", kRailLeft, kRow1Y);
    game->galleryLine2 = MakeRail(area, "GalleryLine2", kRailRight, kRow2Y);
    // Two rows: a card about every second keeps four units between the cards of one row.
    game->findTargetDelay = 1.0f;
    game->delayMaxRandOffset = 0.4f;
    return root;
}

const platform::TemplateRegistrar kFindGalleryTemplate("FIND_GALLERY", BuildFindGallery);

}  // namespace

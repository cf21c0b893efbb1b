// A number block's face: the clips it plays and when; the block template.

#include "games/numbers/NumberBlock.h"

#include "characters/SmallAnimLibraries.h"
#include "core/AnimationUtil.h"
#include "core/RandomUtil.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"

namespace {
// Switches a block's small animated face between clips, at once or after a delay, and builds the
// block that carries it. Delayed changes share one pending slot, so a newer one replaces the one
// still waiting. When the wait ends, the chosen step starts its clip on the player. The template
// builds one object per layer of the first clip, while the pictures load separately, so a block
// can be told to play before its sprites are there.
constexpr const char* kLookAround = "look_around";
constexpr const char* kPlaced = "placed";
constexpr const char* kCorrect = "correct";
constexpr const char* kDisappointed = "disappointed";
}  // namespace

void NumberBlock::StopFace() {
    platform::StopRoutine(pendingFace_);
    pendingFace_ = {};
    if (AnimController* a = anim.get()) {
        a->StopAllRoutines();
        a->StopAnim();
    }
}

void NumberBlock::PlayFace(const std::string& clip, bool loop, float pauseBetweenLoops) {
    // Recorded before the null check, so faceClip() reports the request even on a block without a
    // player.
    faceClip_ = clip;
    AnimController* a = anim.get();
    if (!a) return;
    DataAnimPlayback playback(clip, loop ? AnimPlayMode::Loop : AnimPlayMode::Once, -1, pauseBetweenLoops);
    a->PlayAnim(playback, 1.0f, 0.0f, -0.5f);
}

void NumberBlock::Later(float delay, void (NumberBlock::*step)()) {
    platform::StopRoutine(pendingFace_);
    pendingFace_ = {};
    // A zero or negative delay runs the step before this call returns, with no routine. In both
    // cases a clip already playing goes on until the step replaces it.
    if (delay <= 0.0f) {
        (this->*step)();
        return;
    }
    pendingFace_ = StartRoutine(LaterCo(delay, step));
}

platform::Routine NumberBlock::LaterCo(float delay, void (NumberBlock::*step)()) {
    co_await platform::Wait(delay);
    // Cleared before the step runs, because a step may call StopFace, which would otherwise stop
    // the very routine that is running it.
    pendingFace_ = {};
    (this->*step)();
}

void NumberBlock::LookAround() {
    faceClip_ = kLookAround;
    if (AnimController* a = anim.get()) a->SetAnimStartFrame(kLookAround);
    // With draws of 1.2 here and 3.5 in the step, the clip starts after 1.2 s and pauses 3.5 s
    // between loops. Separate draws keep blocks started together from moving in step.
    Later(RandomUtil::RandomFloatInRange(0.0f, 3.0f), &NumberBlock::DoStartLookAround);
}

void NumberBlock::DoStartLookAround() {
    StopFace();
    PlayFace(kLookAround, true, RandomUtil::RandomFloatInRange(2.0f, 4.0f));
}

void NumberBlock::StartDoPlaced(float delay) { Later(delay, &NumberBlock::DoPlaced); }

void NumberBlock::DoPlaced() {
    StopFace();
    AnimationUtil::SmallBounce(gameObject(), 0.4f, 1.1f, 0.9f, 0.0f);
    PlayFace(kPlaced, true, 0.0f);
}

void NumberBlock::StartDoWin(float delay) { Later(delay, &NumberBlock::DoWin); }

void NumberBlock::DoWin() {
    StopFace();
    PlayFace(kCorrect, true, 0.0f);
}

void NumberBlock::SetSmiling() {
    StopFace();
    PlayFace(kCorrect, false, 0.0f);
}

void NumberBlock::StartDoDisappointed(float delay) {
    // Stops the old clip now, so it does not run on through the delay. DoDisappointed relies on
    // this and has no StopFace of its own.
    StopFace();
    Later(delay, &NumberBlock::DoDisappointed);
}

void NumberBlock::DoDisappointed() { PlayFace(kDisappointed, true, 0.0f); }

void NumberBlock::DoScaleLeft(float dly, Callback OnComplete) {
    // The player's object sits at x -0.5 with the face 0.5 to its right, so at an x scale of 0.5
    // the left edge stays at -0.5 while the face's centre moves to -0.25. Without a player the
    // whole block is scaled about its own origin.
    platform::GameObject* part = anim ? anim->gameObject() : gameObject();
    AnimationUtil::ScaleInXBounceBlock(part, 0.2f, dly, nullptr, std::move(OnComplete));
}

void NumberBlock::SetColor(platform::Color color) {
    if (background) background->color = color;
}

// ---- template: a one-unit block centred on its object; the face player sits at the block's left edge
// so that stretching it in x grows the block out of that edge ----

namespace {
platform::GameObject* BuildNumberBlock(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("NumberBlock", parent);
    auto* block = root->AddComponent<NumberBlock>();

    platform::GameObject* animObject = platform::GameObject::Create("Anim", root->transform());
    animObject->transform()->SetLocalPosition({-0.5f, 0.0f, 0.0f});
    platform::GameObject* face = platform::GameObject::Create("Face", animObject->transform());
    face->transform()->SetLocalPosition({0.5f, 0.0f, 0.0f});

    auto* lib = animObject->AddComponent<kw2021_number_block_animationAnimLibrary>();
    lib->fps = 30;
    lib->animEditChoice = "None";
    lib->LoadAnimData();
    auto* player = animObject->AddComponent<AnimController>();
    player->animLib = lib;
    block->anim = player;
    // front() needs at least one clip, so LoadAnimData must have run before this. The layer
    // objects are added in this clip's layer order.
    const DataAnim& first = lib->anims.front();
    for (const DataLayer& layer : first.layers) {
        platform::GameObject* part = platform::GameObject::Create(layer.name, face->transform());
        auto* renderer = part->AddComponent<platform::SpriteRenderer>();
        player->layerObjects.emplace_back(part);
        if (layer.name == "number_color") block->background = renderer;
    }

    // The face parts arrive on a later frame; the block then shows its resting face.
    platform::Ref<AnimLibrary> libRef(lib);
    // The callback holds Refs and checks them again, because the block may be gone by the time the
    // atlas arrives. A clip already playing by then is not set back to the resting frame.
    platform::Ref<AnimController> playerRef(player);
    platform::AssetCatalogue::Main().LoadAtlas(
        NumberBlock::kFaceAtlas, [libRef, playerRef](std::shared_ptr<platform::SpriteAtlas> atlas) {
            AnimLibrary* l = libRef.get();
            if (!l || !atlas) return;
            for (const auto& s : atlas->GetSprites())
                if (s) l->sprites[s->name()] = s;
            AnimController* p = playerRef.get();
            if (p && !p->isPlaying) p->SetAnimStartFrame(kLookAround);
        });
    return root;
}

const platform::TemplateRegistrar kNumberBlockTemplate(NumberBlock::kTemplate, BuildNumberBlock);
}  // namespace

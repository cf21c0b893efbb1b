// Flip cards: mounting content, turning, idle flipping, popping; and the card templates.

#include "gamekit/FlippableTile.h"

#include <utility>

#include "core/Touchable.h"
#include "gamekit/GameTileSet.h"
#include "gamekit/GameTileShape.h"
#include "gamekit/GameTileText.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitServices.h"
#include "gamekit/ParticlesGameTile.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/tween/TweenShortcuts.h"

using platform::GameObject;
using platform::Vector3;

namespace {

// Shows a card turning by narrowing one side to nothing while the other waits, then widening that
// one. The load methods mount content through MakeContent and end in InitAfterLoad, which leaves
// the card face down. FlipUp and FlipDown go through BeginFlip, which opens a FlipRun; StartTurn
// starts one sequence per side, SideTurned counts them off and FinishFlip settles the state. flip_
// holds the current run only, so a late callback of a replaced run is ignored. Idle flipping
// repeats those same two calls, while popping fades the card and needs ResetAfterPop and a new
// load before reuse.
float TurnSeconds(bool doFast) { return doFast ? 0.2f : 0.3f; }
float WidenSeconds(bool doFast) { return doFast ? 0.15f : 0.3f; }

// Zero width hides a side while its object stays active; the other two axes keep their scale.
void SetScaleX(GameObject* go, float x) {
    if (!go) return;
    Vector3 s = go->transform()->localScale();
    s.x = x;
    go->transform()->SetLocalScale(s);
}

// Moves by an amount, not to a place, so a step of -1 and one of +1 cancel out whatever the
// starting depth.
void MoveZ(GameObject* go, float dz) {
    if (!go) return;
    Vector3 p = go->transform()->localPosition();
    p.z += dz;
    go->transform()->SetLocalPosition(p);
}

// Every sprite of the object and below, to `alpha`.
void FadeSprites(GameObject* go, float alpha, float duration) {
    if (!go) return;
    // Inactive children are included. The fade below touches alpha alone, so each sprite keeps its
    // tint.
    for (platform::SpriteRenderer* spr : go->GetComponentsInChildren<platform::SpriteRenderer>(true)) {
        platform::Tween::To<float>([spr] { return spr->color.a; }, [spr](float a) { spr->color.a = a; },
                                   alpha, duration)
            .SetTarget(spr);
    }
}

}  // namespace

// ---- content ----

GameObject* FlippableTile::Content() const { return gameTile ? gameTile->gameObject() : nullptr; }

Touchable* FlippableTile::Touch() const { return GetComponent<Touchable>(); }

GameTile* FlippableTile::MakeContent(const std::string& templateKey) {
    // A second load on a card would leave the old content stranded on its face.
    UnloadTile();
    // Checked after the old content is gone, so a failed load leaves the card empty, not with its
    // former face.
    if (!platform::Templates::Has(templateKey)) {
        platform::Log::Warning("FlippableTile " + gameObject()->name + ": no content template \"" +
                               templateKey + "\"");
        return nullptr;
    }
    GameObject* go = platform::Templates::Instantiate(templateKey, transform());
    if (!go) return nullptr;
    GameTile* tile = go->GetComponentInChildren<GameTile>(true);
    if (!tile) {
        platform::Log::Warning("FlippableTile: content template \"" + templateKey + "\" holds no GameTile");
        // The object was already made under the card, so it must be removed before giving up.
        platform::DestroyImmediate(go);
        return nullptr;
    }
    gameTile = tile;
    return tile;
}

void FlippableTile::ScaleContent(float factor) {
    if (GameObject* content = Content())
        content->transform()->SetLocalScale(content->transform()->localScale() * factor);
}

void FlippableTile::LoadTileText(const std::string& text, int pairID) {
    // Set before the content is made, so the card has its pair even when the template fails.
    pair = pairID;
    GameTile* tile = MakeContent(prefabGameTileText);
    if (!tile) return;
    tile->SetValue(text, false, nullptr);
    if (platform::TextMesh* mesh = tile->GetComponentInChildren<platform::TextMesh>(true)) {
        mesh->alignment = platform::TextAlignmentOptions::Center;
    }
    InitAfterLoad();
}

void FlippableTile::LoadTileShape(Constants::SHAPES shape, int pairID) {
    pair = pairID;
    GameTile* tile = MakeContent(prefabGameTileShape);
    if (!tile) return;
    // Content of another tile type stays mounted and the load goes on, only without its shape.
    if (auto* shapeTile = dynamic_cast<GameTileShape*>(tile)) {
        shapeTile->SetShape(shape);
    } else {
        platform::Log::Warning("FlippableTile: shape content \"" + prefabGameTileShape +
                               "\" is no shape tile");
    }
    // Both are needed: ScaleContent sizes the content now, while baseScaleContent is the size to
    // which FlipObjectOn widens it. With the second missing, the first flip would end at the
    // previous size.
    baseScaleContent = kPictureContentScale;
    ScaleContent(kPictureContentScale);
    InitAfterLoad();
}

void FlippableTile::LoadTileImage(const WordPtr& word, int pairID) {
    pair = pairID;
    GameTile* tile = MakeContent(prefabGameTileImage);
    if (!tile) return;
    if (word) {
        // The word gives the name of its picture, not its text.
        tile->SetValue(word->GetImageFileName(), false, nullptr);
    } else {
        platform::Log::Warning("FlippableTile " + gameObject()->name +
                               " given no word; the face stays empty");
    }
    baseScaleContent = kPictureContentScale;
    ScaleContent(kPictureContentScale);
    InitAfterLoad();
}

// Changes only the picture: pair stays as it was, and the content takes the card's current
// baseScaleContent instead of setting one.
void FlippableTile::LoadTileSprite(std::shared_ptr<platform::Sprite> sprite) {
    GameTile* tile = MakeContent(prefabGameTileImage);
    if (!tile) return;
    if (auto* picture = dynamic_cast<GameTileSet*>(tile)) {
        picture->SetValue(std::move(sprite), false, nullptr);
    } else {
        platform::Log::Warning("FlippableTile: picture content \"" + prefabGameTileImage +
                               "\" is no picture tile");
    }
    ScaleContent(baseScaleContent);
    InitAfterLoad();
}

void FlippableTile::UnloadTile() {
    GameObject* content = Content();
    if (!content) return;
    // Detached first, so a search among the card's children can't find the old content while the
    // new one is mounted.
    content->transform()->SetParent(nullptr);
    platform::Destroy(content);
    gameTile = nullptr;
}

void FlippableTile::InitAfterLoad() {
    hasContent = true;
    GameObject* content = Content();
    if (!content) return;
    // The card has a box of its own for touches; a second one on the face would get in its way.
    if (auto* box = content->GetComponent<platform::BoxCollider2D>()) box->SetEnabled(false);
    // Smaller z is nearer the viewer, so with the front at 0 the content sits at -0.1, just before
    // it.
    const float frontZ = tileFront ? tileFront->transform()->localPosition().z : 0.0f;
    content->transform()->SetParent(transform(), false);
    content->transform()->SetLocalPosition(Vector3(0, 0, frontZ - 0.1f));
    // Content and front start with no width, which is what face down means here; FlipUp widens
    // them.
    SetScaleX(content, 0.0f);
    SetScaleX(tileFront.get(), 0.0f);
    currentState = STATE::FACING_DOWN;
    if (Touchable* touch = Touch()) touch->isTouchable = true;
}

// ---- building blocks ----

platform::Sequence FlippableTile::FlipObjectOn(GameObject* t, float finalScale, bool doFast) {
    // An empty sequence is not active, and StartTurn uses that to leave a missing side out of its
    // count.
    if (!t) return platform::Sequence{};
    auto seq = platform::Sequence::Create();
    // A hidden side is at width 0 already, so for it this step is a wait while the visible side
    // narrows. Then it widens: 0.3 + 0.3 = 0.6 s in all, or 0.2 + 0.15 = 0.35 s when fast.
    seq.Append(platform::DOScaleX(t->transform(), 0.0f, TurnSeconds(doFast)));
    seq.Append(
        platform::DOScale(t->transform(), Vector3(finalScale, finalScale, finalScale), WidenSeconds(doFast)));
    return seq;
}

platform::Sequence FlippableTile::FlipObjectOff(GameObject* t, bool doFast) {
    if (!t) return platform::Sequence{};
    auto seq = platform::Sequence::Create();
    seq.Append(platform::DOScaleX(t->transform(), 0.0f, TurnSeconds(doFast)));
    return seq;
}

void FlippableTile::Lift() {
    // The shadow is left out, so it stays put while the card rises from it. Depth changes at once
    // and only the height is tweened, which brings the card in front before it moves.
    for (GameObject* go : {tileFront.get(), Content(), tileBack.get()}) {
        if (!go) continue;
        MoveZ(go, -1.0f);  // towards the viewer
        platform::DOLocalMoveY(go->transform(), 0.5f, 0.07f);
    }
}

void FlippableTile::Drop() {
    for (GameObject* go : {tileFront.get(), Content(), tileBack.get()}) {
        if (!go) continue;
        // Gives back exactly what Lift took: content at -0.1 goes to -1.1 and returns. Each Lift
        // therefore needs exactly one Drop.
        MoveZ(go, 1.0f);
        platform::DOLocalMoveY(go->transform(), 0.0f, 0.07f);
    }
}

// ---- turning ----

void FlippableTile::FlipUp(bool doFast, bool AddLift, Callback onComplete) {
    // A card already up returns without calling onComplete, so a caller must not wait for it then.
    // A card in mid-flip passes this test and starts a new turn.
    if (currentState == STATE::FACING_UP) return;
    BeginFlip(true, doFast, AddLift, std::move(onComplete));
}

void FlippableTile::FlipDown(bool doFast, bool AddLift) {
    if (currentState == STATE::FACING_DOWN) return;
    BeginFlip(false, doFast, AddLift, nullptr);
}

void FlippableTile::BeginFlip(bool up, bool doFast, bool addLift, Callback onComplete) {
    // Comes first, so two runs never tween the same sides and an earlier lift is taken back before
    // a new one. The callback of the replaced run is dropped.
    AbandonFlip();
    currentState = STATE::FLIPPING;
    auto run = std::make_shared<FlipRun>();
    run->up = up;
    run->onComplete = std::move(onComplete);
    flip_ = run;
    if (addLift) {
        Lift();
        // Remembered in the run, so that whichever way it ends, finished or abandoned, it drops
        // the card once.
        run->lifted = true;
        flipRoutine_ = StartRoutine(FlipCo(run, doFast));
    } else {
        StartTurn(run, doFast);
    }
}

platform::Routine FlippableTile::FlipCo(std::shared_ptr<FlipRun> run, bool doFast) {
    // Lets the rise finish before the sides start to turn.
    co_await platform::Wait(kLiftSeconds);
    StartTurn(run, doFast);
}

void FlippableTile::StartTurn(const std::shared_ptr<FlipRun>& run, bool doFast) {
    if (run->up) {
        // All of these run side by side. The back only narrows, so it is done halfway, just as the
        // front and the content begin to widen.
        run->sequences = {FlipObjectOn(shadow.get(), baseScaleTiles, doFast),
                          FlipObjectOn(tileFront.get(), baseScaleTiles, doFast),
                          FlipObjectOn(Content(), baseScaleContent, doFast),
                          FlipObjectOff(tileBack.get(), doFast)};
    } else {
        run->sequences = {FlipObjectOn(shadow.get(), baseScaleTiles, doFast),
                          FlipObjectOff(tileFront.get(), doFast), FlipObjectOff(Content(), doFast),
                          FlipObjectOn(tileBack.get(), baseScaleTiles, doFast)};
    }
    // Counts the sides that really turn: four on a full card, three without content. Turning up at
    // normal speed, the back reports at 0.3 s and the others at 0.6 s, and the last report ends
    // the flip.
    for (platform::Sequence& seq : run->sequences) {
        if (!seq.IsActive()) continue;
        ++run->pending;
        seq.OnComplete(platform::BoundTo(this, [this, run] { SideTurned(run); }));
    }
    // A card without any sides to turn ends its flip at once.
    if (run->pending == 0) FinishFlip(run);
}

void FlippableTile::SideTurned(const std::shared_ptr<FlipRun>& run) {
    if (run != flip_) return;  // taken over by a later flip
    if (--run->pending > 0) return;
    FinishFlip(run);
}

void FlippableTile::FinishFlip(const std::shared_ptr<FlipRun>& run) {
    // Cleared before the callback, so a flip started from there finds no run to abandon.
    flip_.reset();
    if (run->up) {
        // The callback still sees FLIPPING; FACING_UP is set only once it returns.
        if (run->onComplete) run->onComplete();
        currentState = STATE::FACING_UP;
    } else {
        currentState = STATE::FACING_DOWN;
    }
    if (run->lifted) Drop();
}

void FlippableTile::AbandonFlip() {
    if (!flip_) return;
    // Moving the pointer out empties flip_, so a report still to come from this run fails the test
    // in SideTurned.
    std::shared_ptr<FlipRun> run = std::move(flip_);
    // Needed when the run is still waiting for its lift; otherwise the routine would go on to
    // start the turn. In that case the run has no sequences yet and the loop below does nothing.
    StopRoutine(flipRoutine_);
    for (platform::Sequence& seq : run->sequences) seq.Kill();
    if (run->lifted) Drop();
}

// ---- idle flipping ----

void FlippableTile::DoIdle(float delay) {
    // A second start would leave the first routine flipping beyond the reach of StopIdle.
    if (idleFlipCoroutine) StopRoutine(idleFlipCoroutine);
    idleFlipCoroutine = StartRoutine(IdleFlipCo(delay));
}

platform::Routine FlippableTile::IdleFlipCo(float delay) {
    co_await platform::Wait(delay);
    // Set only after the delay and read at the end of each round, so clearing this flag alone lets
    // the round finish with the card turned down.
    isIdle = true;
    while (true) {
        FlipUp(false, false, nullptr);
        kit::services().playOneShot("tile_flip", 0.4f, nullptr, 0.0f, 1.0f);
        // Counted from the start of the turn, which itself takes 0.6 s. The hold has to be longer
        // than that, or FlipDown would cut the upward turn short.
        co_await platform::Wait(kIdleHoldSeconds);
        FlipDown(false, false);
        co_await platform::Wait(kIdleHoldSeconds);
        if (!isIdle) co_return;
    }
}

void FlippableTile::StopIdle() {
    // The routine goes first, so it can't start another flip while the card is being put back.
    if (idleFlipCoroutine) StopRoutine(idleFlipCoroutine);
    idleFlipCoroutine = {};
    isIdle = false;
    // Otherwise the card is up or in mid-turn: the tweens on its sides are killed where they are,
    // and a normal flip brings it down from there.
    if (currentState == STATE::FACING_DOWN) return;
    for (GameObject* go : {shadow.get(), tileFront.get(), tileBack.get(), Content()}) {
        if (go) platform::Tweens::Kill(go->transform());
    }
    FlipDown(false, false);
}

// ---- popping ----

void FlippableTile::DoPop() {
    // Touch is turned off and hasContent cleared before the animation starts, so the card counts
    // as gone during the 0.65 s that the pop lasts.
    if (Touchable* touch = Touch()) touch->isTouchable = false;
    hasContent = false;
    StartRoutine(PopCo());
}

platform::Routine FlippableTile::PopCo() {
    kit::services().smallPop(gameObject(), 1.1f, 0.95f, 0.0f);
    // Taken before the content is hidden. As a child of the content the burst would vanish with
    // it, so it is moved to the card.
    platform::Ref<ParticlesGameTile> particles = gameTile ? gameTile->particles : nullptr;
    if (particles) {
        particles->transform()->SetParent(transform());
        particles->transform()->SetLocalScale(Vector3(1.2f, 1.2f, 1.2f));
    }
    co_await platform::Wait(0.1f);
    if (particles) particles->PlayPlace();
    co_await platform::Wait(0.05f);
    // Starts 0.15 s into the pop and ends at 0.35 s; the half second of waiting below outlasts it.
    FadeSprites(tileFront.get(), 0.0f, 0.2f);
    FadeSprites(shadow.get(), 0.0f, 0.2f);
    if (GameObject* content = Content()) content->SetActive(false);
    co_await platform::Wait(0.5f);
    // At the top of the scene the burst plays out whatever happens to the card next.
    if (particles) particles->transform()->SetParent(nullptr);
}

void FlippableTile::ResetAfterPop() {
    // Uses the same fade with a duration near zero, so the sprites are back almost at once.
    FadeSprites(tileFront.get(), 1.0f, 0.001f);
    FadeSprites(shadow.get(), 1.0f, 0.001f);
    if (gameTile && gameTile->particles) gameTile->particles->transform()->SetParent(nullptr);
    const float s = baseScaleTiles;
    if (shadow) shadow->transform()->SetLocalScale(Vector3(s, s, s));
    if (tileBack) tileBack->transform()->SetLocalScale(Vector3(s, s, s));
    // Zero width for the front and full width for the back is the face-down pose. Touch and
    // hasContent are not restored here; the next load does that in InitAfterLoad.
    if (tileFront) tileFront->transform()->SetLocalScale(Vector3(0, s, s));
    currentState = STATE::FACING_DOWN;
}

// ---- templates: a card of the pack's card pictures, and its three kinds of content ----

namespace {

constexpr float kCardArtScale = 0.6f;  // the card pictures are drawn large; the sides scale them down

GameObject* CardSide(platform::Transform* parent, const char* name, const char* pictureKey, float z,
                     int order, float scaleX, float scale) {
    GameObject* side = GameObject::Create(name, parent);
    side->transform()->SetLocalPosition(Vector3(0, 0, z));
    side->transform()->SetLocalScale(Vector3(scaleX, scale, scale));
    // The picture is a child with its own scale, so flips can set the side's scale freely without
    // losing the art's 0.6.
    kit::PictureChild(side->transform(), "Picture", pictureKey, {}, kCardArtScale, order);
    return side;
}

GameObject* BuildCard(platform::Transform* parent) {
    GameObject* root = GameObject::Create(FlippableTile::kCardTemplate, parent);
    auto* card = root->AddComponent<FlippableTile>();
    root->AddComponent<TouchableObject>();
    const float s = card->baseScaleTiles;
    // Sized like the scaled art, so with s at 1 the touch area is 1.32 by 1.68. It sits on the
    // root and doesn't shrink during a turn.
    root->AddComponent<platform::BoxCollider2D>()->size =
        platform::Vector2(2.2f * kCardArtScale * s, 2.8f * kCardArtScale * s);

    GameObject* shade = CardSide(root->transform(), "Shadow", "tile_card_back", 0.2f, 0, s, s);
    // The offset goes on the picture, so the shadow's side stays centred on the card and turns
    // about the same axis.
    shade->transform()->GetChild(0)->SetLocalPosition(Vector3(0.08f, -0.1f, 0));
    for (auto* spr : shade->GetComponentsInChildren<platform::SpriteRenderer>(true))
        spr->color = platform::Color(0, 0, 0, 0.25f);
    card->shadow = shade;
    // Built with zero width, so a new card is face down before any content is loaded.
    card->tileFront = CardSide(root->transform(), "Front", "tile_card_front", 0.0f, 1, 0.0f, s);
    card->tileBack = CardSide(root->transform(), "Back", "tile_card_back", 0.0f, 2, s, s);
    return root;
}

GameObject* ContentRoot(const char* name, platform::Transform* parent) {
    GameObject* root = GameObject::Create(name, parent);
    root->AddComponent<platform::BoxCollider2D>()->size = platform::Vector2(1.3f, 1.3f);
    // Added here so that the builders below can look it up by type and hand it to their tile, from
    // which PopCo takes it.
    platform::Templates::Instantiate("ParticlesGameTile", root->transform());
    return root;
}

GameObject* BuildImageContent(platform::Transform* parent) {
    GameObject* root = ContentRoot(FlippableTile::kImageContentTemplate, parent);
    auto* tile = root->AddComponent<GameTileSet>();
    tile->activeSprite = kit::PictureChild(root->transform(), "Picture", "", {}, 0.45f, 3);
    tile->particles = root->GetComponentInChildren<ParticlesGameTile>(true);
    return root;
}

GameObject* BuildTextContent(platform::Transform* parent) {
    GameObject* root = ContentRoot(FlippableTile::kTextContentTemplate, parent);
    auto* tile = root->AddComponent<GameTileText>();
    // Order 3 puts the content over the front and back pictures, which have 1 and 2.
    platform::TextMesh* label = kit::TextChild(root->transform(), "Text", 12.0f, kit::kInk, {1.3f, 1.3f}, 3);
    label->enableAutoSizing = true;  // words shrink to the face; letters and numbers keep full size
    label->fontSizeMin = 4.0f;
    label->fontSizeMax = 12.0f;
    tile->text = label;
    tile->particles = root->GetComponentInChildren<ParticlesGameTile>(true);
    return root;
}

GameObject* BuildShapeContent(platform::Transform* parent) {
    GameObject* root = ContentRoot(FlippableTile::kShapeContentTemplate, parent);
    auto* tile = root->AddComponent<GameTileShape>();
    tile->activeShapeSprite = kit::PictureChild(root->transform(), "Shape", "", {}, 0.42f, 3);
    tile->particles = root->GetComponentInChildren<ParticlesGameTile>(true);
    // A picture may arrive after the tile is gone; the callback then finds the reference empty and
    // does nothing.
    platform::Ref<GameTileShape> ref(tile);
    for (const auto& [name, shape] : tile->shapeLookup) {
        // A plain copy for the callback to hold, as it may run after this loop has moved on.
        const Constants::SHAPES s = shape;
        kit::LoadPictureFor(tile, "shape_" + name, [ref, s](std::shared_ptr<platform::Sprite> sprite) {
            if (ref) ref->SetShapeSprite(s, std::move(sprite));
        });
    }
    return root;
}

// Registration by key is what lets MakeContent pick a kind of content by name alone.
const platform::TemplateRegistrar kCardTemplate(FlippableTile::kCardTemplate, BuildCard);
const platform::TemplateRegistrar kImageContent(FlippableTile::kImageContentTemplate, BuildImageContent);
const platform::TemplateRegistrar kTextContent(FlippableTile::kTextContentTemplate, BuildTextContent);
const platform::TemplateRegistrar kShapeContent(FlippableTile::kShapeContentTemplate, BuildShapeContent);

}  // namespace

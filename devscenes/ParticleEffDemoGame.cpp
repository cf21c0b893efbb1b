// The particle demo game.
#include "devscenes/ParticleEffDemoGame.h"

#include <array>
#include <string>

#include "characters/MonkeyController.h"
#include "core/AnimationUtil.h"
#include "core/Draggable.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/Touchable.h"
#include "devscenes/EffectsDemoGame.h"
#include "devscenes/ParticleEffectTestControl.h"
#include "devscenes/ParticleTester.h"
#include "devscenes/SpriteTweens.h"
#include "gamekit/DraggableObject.h"
#include "gamekit/GameAnswerArea.h"
#include "gamekit/GameContext.h"
#include "gamekit/GameTile.h"
#include "gamekit/GameTileText.h"
#include "gamekit/KitArt.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/time/Await.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Text.h"
#include "shell/ShellTemplates.h"

// Runs a test game that steps through backgrounds and particle sets, and registers the templates
// for it and for the effects demo. The index currentParts picks a drag, a pop and an exploder key,
// which ChangePart hands to the ParticleTester on the tiles and the exploder; touch and drag
// events then play and stop them. A tile released on the answer area goes through a timed fake
// success before it returns. The second half holds builder functions, entered in the template
// registry by static objects and run when their key is instantiated.
ParticleTester* ParticleEffDemoGame::TesterOf(const platform::Component* c) {
    return c ? c->GetComponent<ParticleTester>() : nullptr;
}

// A null button or one without a text is passed over, so the game also runs with no buttons
// attached.
void ParticleEffDemoGame::SetButtonLabel(platform::ui::Button* button, const std::string& label) {
    if (!button) return;
    if (auto* text = button->GetComponentInChildren<platform::ui::Text>(true)) text->text = label;
}

void ParticleEffDemoGame::GameInit() {
    BaseGame::GameInit();
    for (auto* system : GetComponentsInChildren<platform::ParticleSystem>()) system->Stop(false);
    if (platform::GameObject* holder = testHolder.get()) holder->SetActive(false);
    // This call and the next step their number before showing anything, so the first entry shown
    // is the one after the starting value: from -1 that is entry 0, from 0 it is entry 1.
    ChangeBackground();
    ChangePart();
    // Home is kept in local coordinates and recorded here, before GameStart begins to listen for
    // drags.
    for (const auto& tile : answerTiles)
        if (GameTile* t = tile.get()) t->homePosition = t->transform()->localPosition();
    // Touches are heard from here on, drags only from GameStart, so the exploder can answer a tap
    // before the game has started.
    if (EventManager* events = kit::Existing<EventManager>())
        events->ObjectTouched.Subscribe(this, &ParticleEffDemoGame::HandleTouch);
}

void ParticleEffDemoGame::GameStart() {
    BaseGame::GameStart();
    if (EventManager* events = kit::Existing<EventManager>()) {
        events->DragStart.Subscribe(this, &ParticleEffDemoGame::OnDragStart);
        events->DragRelease.Subscribe(this, &ParticleEffDemoGame::OnDragRelease);
    }
}

void ParticleEffDemoGame::ChangeBackground() {
    platform::Log::Info("BG");
    const int count = static_cast<int>(bgs.size());
    if (count == 0) {
        // Nothing to step through: the number would run on past every index.
        platform::Log::Warning("ParticleEffDemoGame has no backgrounds to show");
        currentBG = 0;
        return;
    }
    // Steps and wraps: with three backgrounds 2 becomes 3 and goes back to 0. A negative number
    // also ends at 0.
    currentBG += 1;
    if (currentBG >= count || currentBG < 0) currentBG = 0;
    // Switches the others off in the same pass, so one background shows at a time. An entry whose
    // object is gone keeps its number and simply shows nothing.
    for (int i = 0; i < count; ++i)
        if (platform::GameObject* bg = bgs[static_cast<size_t>(i)].get()) bg->SetActive(i == currentBG);
    SetButtonLabel(bgButt.get(), "BG " + std::to_string(currentBG));
}

// Looks up the current set in a list that may be shorter than the drag list. Outside its range it
// logs a warning and returns an empty key instead of reading past the end.
std::string ParticleEffDemoGame::SetEntry(const std::vector<std::string>& list, const char* what) const {
    if (currentParts >= 0 && currentParts < static_cast<int>(list.size()))
        return list[static_cast<size_t>(currentParts)];
    platform::Log::Warning(std::string("ParticleEffDemoGame has no ") + what + " particles for set " +
                           std::to_string(currentParts));
    return {};
}

void ParticleEffDemoGame::ChangePart() {
    const int count = static_cast<int>(dragPartPrefabs.size());
    if (count == 0) {
        platform::Log::Warning("ParticleEffDemoGame has no particle sets to show");
        currentParts = 0;
        return;
    }
    // The drag list alone decides how many sets there are. With 10 drag keys and 8 pop keys, sets
    // 8 and 9 still come up, each with a warning for the pop key.
    currentParts += 1;
    if (currentParts >= count || currentParts < 0) currentParts = 0;
    const std::string dragKey = dragPartPrefabs[static_cast<size_t>(currentParts)];
    const std::string popKey = SetEntry(popPartPrefabs, "pop");
    const std::string expKey = SetEntry(expPartPrefabs, "exploder");
    for (const auto& tile : answerTiles)
        if (ParticleTester* tester = TesterOf(tile.get())) tester->SetParts(dragKey, popKey);
    // The exploder gets the same key in both places, since HandleTouch only ever asks it for its
    // pop.
    if (ParticleTester* tester = TesterOf(exploder.get())) tester->SetParts(expKey, expKey);
    SetButtonLabel(ptButt.get(), "PT " + std::to_string(currentParts));
}

// Letter tiles carry a tester too, so the isExploder test keeps a plain tap on a letter from
// setting off its burst.
void ParticleEffDemoGame::HandleTouch(Touchable* t) {
    ParticleTester* tester = TesterOf(t);
    if (tester && tester->isExploder) tester->PlayPop();
}

void ParticleEffDemoGame::OnDragStart(Draggable* tile) {
    // Tester and GameTile are looked up separately, so a draggable with only one of them still
    // gets its half.
    if (ParticleTester* tester = TesterOf(tile)) tester->PlayDrag();
    if (GameTile* t = tile ? tile->GetComponent<GameTile>() : nullptr) t->PlayTileSound("");
}

void ParticleEffDemoGame::OnDragRelease(Draggable* tile) {
    if (!tile) return;
    // The trail is stopped before the drop is judged, so it ends whether the tile was accepted or
    // not.
    if (ParticleTester* tester = TesterOf(tile)) tester->StopDrag();
    auto* own = tile->GetComponent<platform::Collider2D>();
    GameAnswerArea* area = answerArea.get();
    auto* target = area ? area->GetComponent<platform::Collider2D>() : nullptr;
    // The colliders' contact at the moment of release decides. The letter isn't compared, so any
    // tile dropped on the area counts; with no area or no collider the tile is sent back.
    if (own && target && own->IsTouching(target)) {
        StartRoutine(FakeCorrect(platform::Ref<Draggable>(tile)));
    } else if (GameTile* t = tile->GetComponent<GameTile>()) {
        t->DoResetPosition();
    }
}

// Plays a success for a tile on a fixed clock: pop and box fade at 0 s, pop stopped at 1.7 s, tile
// sent back and box faded in at 2.0 s. It takes a Ref because the tile can be destroyed during
// either wait, and so it is tested again after each one.
platform::Routine ParticleEffDemoGame::FakeCorrect(platform::Ref<Draggable> tile) {
    if (!tile) co_return;
    GameManager* hub = kit::Existing<GameManager>();
    if (MonkeyController* active = hub ? hub->activeMonkey.get() : nullptr) active->DoYesAnim(0);
    AnimationUtil::SmallPop(tile->gameObject(), 1.1f, 0.95f, 0.0f, nullptr);
    if (ParticleTester* tester = TesterOf(tile.get())) tester->PlayPop();
    GameAnswerArea* area = answerArea.get();
    platform::SpriteRenderer* box = nullptr;
    if (area) {
        // Snaps the tile to the area in world coordinates, as the two need not share a parent.
        tile->transform()->SetPosition(area->transform()->position());
        if (platform::GameObject* graphic = area->answerBoxGraphic.get())
            box = graphic->GetComponent<platform::SpriteRenderer>();
    }
    // Held as a Ref across the waits, because the box can go away separately from the tile.
    platform::Ref<platform::SpriteRenderer> boxRef(box);
    if (box) devscenes::FadeSprite(box, 0.0f, 0.5f);
    co_await platform::Wait(1.7f);
    if (!tile) co_return;
    // The pop template loops, so it needs this stop. With its 0.6 s cycle, a system started at the
    // beginning bursts at 0, 0.6 and 1.2 s before this point.
    if (ParticleTester* tester = TesterOf(tile.get())) tester->StopPop();
    co_await platform::Wait(0.3f);
    if (!tile) co_return;
    if (GameTile* t = tile->GetComponent<GameTile>()) t->DoResetPosition();
    if (platform::SpriteRenderer* b = boxRef.get()) devscenes::FadeSprite(b, 1.0f, 0.3f);
}

void ParticleEffDemoGame::HandleIdle() {
    BaseGame::HandleIdle();
    ShowTut();
}

void ParticleEffDemoGame::ShowTut() {
    BaseGame::ShowTut();
    GameTile* first = answerTiles.empty() ? nullptr : answerTiles.front().get();
    GameAnswerArea* area = answerArea.get();
    if (!first || !area) {
        // No tile or no area to point at: hand the game straight back.
        EndTut();
        return;
    }
    // The hand movement may finish after this game is destroyed, so the callback holds a Ref and
    // tests it rather than using `this`.
    platform::Ref<ParticleEffDemoGame> self(this);
    TutorialHandDrag(first->transform()->position(), area->transform()->position(), 0.0f, true, [self] {
        if (self) self->EndTut();
    });
}

platform::Routine ParticleEffDemoGame::GameEndDelayed(float delay) {
    co_await platform::Wait(delay);
    GameEnd();
}

void ParticleEffDemoGame::GameEnd() { BaseGame::GameEnd(); }

void ParticleEffDemoGame::ClearEventListeners() {
    BaseGame::ClearEventListeners();
    RemoveListeners();
}

void ParticleEffDemoGame::OnDestroy() { RemoveListeners(); }

// Takes off the touch listener from GameInit as well as the two drag listeners from GameStart. It
// is reached from ClearEventListeners and from OnDestroy, so it may run more than once.
void ParticleEffDemoGame::RemoveListeners() {
    if (EventManager* events = kit::Existing<EventManager>()) {
        events->ObjectTouched.Unsubscribe(this, &ParticleEffDemoGame::HandleTouch);
        events->DragStart.Unsubscribe(this, &ParticleEffDemoGame::OnDragStart);
        events->DragRelease.Unsubscribe(this, &ParticleEffDemoGame::OnDragRelease);
    }
}

// Rebuilds the list from the first child of each tile. Gone tiles and tiles without children are
// left out, so an index here need not match the same index in answerTiles.
void ParticleEffDemoGame::BuildAnswerSet() {
    answerSetObjects.clear();
    for (const auto& tile : answerTiles) {
        GameTile* t = tile.get();
        if (!t || t->transform()->childCount() == 0) continue;
        answerSetObjects.emplace_back(t->transform()->GetChild(0)->gameObject());
    }
}

// ---- the template ----
// Templates of the two demo games and of the particle sets and effects they try out. The particle
// demo stands under the game id EFFECTS_DEMO, which no topic list names.

namespace {

using platform::Color;
using platform::GameObject;
using platform::ParticleSystem;
using platform::Transform;
using platform::Vector3;

// One look per set: the picture and the two colours its particles are drawn between.
struct SetLook {
    const char* picture;
    Color from;
    Color to;
};
// clang-format off
const std::array<SetLook, 10> kSetLooks = {{
    {"particle_sparkle",  kit::kSun,   kit::kPeach},
    {"particle_star",     kit::kSky,   kit::kMint},
    {"particle_heart",    Color::FromBytes(0xFF, 0x5C, 0x8A), kit::kPeach},
    {"particle_circle",   kit::kLilac, kit::kSky},
    {"particle_confetti", kit::kMint,  kit::kSun},
    {"particle_leaf",     Color::FromBytes(0x5C, 0xC8, 0x5C), kit::kMint},
    {"particle_star",     kit::kSun,   Color::FromBytes(0xFF, 0x8A, 0x3D)},
    {"particle_sparkle",  kit::kLilac, Color::FromBytes(0xFF, 0x5C, 0x8A)},
    {"particle_confetti", kit::kSky,   kit::kPeach},
    {"particle_heart",    kit::kLilac, kit::kSun},
}};
// clang-format on
constexpr int kSetCount = static_cast<int>(kSetLooks.size());

// Gives a system the settings the builders share: a small circle as source, a random colour
// between the look's two, and particles that shrink to 0.3 of their size while fading out. Callers
// set rates, speeds and sizes afterwards and may override what is set here.
ParticleSystem* AddParticles(GameObject* go, const SetLook& look) {
    auto* ps = go->AddComponent<ParticleSystem>();
    // Nothing is emitted until someone plays the system; BuildDragEffect turns this back on for
    // its own use.
    ps->playOnAwake = false;
    // In world space, particles stay where they were emitted, which is what leaves a trail behind
    // a moving tile.
    ps->simulationSpace = platform::ParticleSystemSimulationSpace::World;
    ps->shapeType = platform::ParticleSystemShapeType::Circle;
    ps->shapeRadius = 0.4f;
    ps->startColorMin = look.from;
    ps->startColorMax = look.to;
    ps->sizeOverLifetimeEnabled = true;
    ps->sizeOverLifetime = platform::LifeCurve::Linear(1.0f, 0.3f);
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime = platform::Gradient::Between(Color::White(), Color(1, 1, 1, 0));
    ps->sortingOrder = 8;
    // The picture may arrive after the system has been destroyed, so the callback goes through a
    // Ref.
    platform::Ref<ParticleSystem> ref(ps);
    kit::LoadPictureFor(ps, look.picture, [ref](std::shared_ptr<platform::Sprite> sprite) {
        if (ref) ref->sprite = std::move(sprite);
    });
    return ps;
}

// The key functions are used both to register templates and to fill the game's lists, so the two
// can't drift apart. Set 3 gives "DemoDragParticles3".
std::string DragKey(int set) { return "DemoDragParticles" + std::to_string(set); }
std::string PopKey(int set) { return "DemoPopParticles" + std::to_string(set); }
std::string ExpKey(int set) { return "DemoExpParticles" + std::to_string(set); }
std::string EffectKey(int n) { return "DemoDragEffect" + std::to_string(n); }

// A trail that follows the dragged tile.
GameObject* BuildDragParticles(int set, Transform* parent) {
    GameObject* go = GameObject::Create(DragKey(set), parent);
    ParticleSystem* ps = AddParticles(go, kSetLooks[static_cast<size_t>(set)]);
    // The steady rate grows with the set number, from 6 a second for set 0 to 15 for set 9.
    ps->rateOverTime = 6.0f + static_cast<float>(set);
    // Movement adds particles on top of the steady rate: a drag over 3 units brings 24 more.
    ps->rateOverDistance = 8.0f;
    ps->startLifetime = platform::MinMaxFloat(0.4f, 0.8f);
    ps->startSpeed = platform::MinMaxFloat(0.2f, 1.0f);
    ps->startSize = platform::MinMaxFloat(0.5f, 0.9f);
    return go;
}

// Bursts: a tile's pop repeats until the game stops it; the exploder's goes off once per tap.
GameObject* BuildBurst(const std::string& name, int set, Transform* parent, int count, float speed,
                       bool repeat) {
    GameObject* go = GameObject::Create(name, parent);
    ParticleSystem* ps = AddParticles(go, kSetLooks[static_cast<size_t>(set)]);
    ps->looping = repeat;
    // For a looping burst the duration is the gap between two bursts, so a shorter value makes the
    // pop repeat faster.
    ps->duration = repeat ? 0.6f : 1.0f;
    // With no steady rate, the burst at time 0 is the only source of particles.
    ps->rateOverTime = 0.0f;
    ps->bursts = {platform::ParticleBurst{0.0f, count, 1, 0.01f}};
    ps->startLifetime = platform::MinMaxFloat(0.5f, 1.0f);
    // Speeds spread from half to full, which fills the burst instead of drawing a ring: 3.5 gives
    // 1.75 to 3.5, and the exploder's 6 gives 3 to 6.
    ps->startSpeed = platform::MinMaxFloat(speed * 0.5f, speed);
    ps->startSize = platform::MinMaxFloat(0.8f, 1.3f);
    ps->gravityModifier = 0.3f;
    return go;
}

// Looks that stand out on the sky-blue scene, one per effect.
constexpr std::array<size_t, 3> kEffectLooks{0, 2, 6};

// A glow that stays on the tile while it is dragged, in the effects demo.
GameObject* BuildDragEffect(int n, Transform* parent) {
    GameObject* go = GameObject::Create(EffectKey(n), parent);
    // Two lookups: n picks an entry of kEffectLooks, and that entry is the index into kSetLooks.
    // For n = 1 that is look 2, the heart.
    ParticleSystem* ps = AddParticles(go, kSetLooks[kEffectLooks[static_cast<size_t>(n)]]);
    // EffectsDemoGame only instantiates and destroys this effect and never calls Play, so it must
    // start by itself.
    ps->playOnAwake = true;
    // In local space the particles move along with the tile, unlike those of the drag trail.
    ps->simulationSpace = platform::ParticleSystemSimulationSpace::Local;
    ps->shapeType = platform::ParticleSystemShapeType::Cone;
    ps->shapeRadius = 0.3f;
    ps->rateOverTime = 14.0f;
    ps->startLifetime = platform::MinMaxFloat(0.5f, 0.9f);
    ps->startSpeed = platform::MinMaxFloat(1.0f, 2.0f);
    ps->startSize = platform::MinMaxFloat(0.35f, 0.6f);
    return go;
}

// Registers three templates for each of the 10 sets and one for each of the 3 drag effects, 33 in
// all. The lambdas capture their number by value because they run long after the loop, when a
// template is instantiated.
struct TemplateSets {
    TemplateSets() {
        for (int set = 0; set < kSetCount; ++set) {
            platform::Templates::Register(
                DragKey(set), [set](Transform* parent) { return BuildDragParticles(set, parent); });
            platform::Templates::Register(PopKey(set), [set](Transform* parent) {
                return BuildBurst(PopKey(set), set, parent, 18, 3.5f, true);
            });
            platform::Templates::Register(ExpKey(set), [set](Transform* parent) {
                return BuildBurst(ExpKey(set), set, parent, 40, 6.0f, false);
            });
        }
        for (int n = 0; n < static_cast<int>(kEffectLooks.size()); ++n)
            platform::Templates::Register(EffectKey(n),
                                          [n](Transform* parent) { return BuildDragEffect(n, parent); });
    }
};
// Exists for its constructor, which fills the registry during static initialisation, before a
// scene can ask for these keys.
const TemplateSets kTemplateSets;

// A letter tile that can be dragged; `extra` adds the demo's own component.
GameObject* DraggableLetter(Transform* parent, char letter, Vector3 at) {
    GameObject* tile = platform::Templates::Instantiate("GameTileLetter", parent);
    // Without the letter template there is no tile; both callers skip a null and go on with fewer
    // tiles.
    if (!tile) return nullptr;
    tile->name = std::string("Tile_") + letter;
    tile->transform()->SetLocalPosition(at);
    tile->transform()->SetLocalScale({1.3f, 1.3f, 1.0f});
    if (auto* t = tile->GetComponent<GameTileText>()) t->SetValue(letter, false);
    tile->AddComponent<DraggableObject>();
    return tile;
}

constexpr std::array<char, 3> kLetters{'a', 'b', 'c'};
constexpr std::array<const char*, 3> kBackdrops{"bg_letters", "bg_numbers", "bg_shapes"};

// Builds the whole game in code: backdrops under the root, everything playable under Content. The
// references GameInit and the event handlers work with are filled in along the way.
GameObject* BuildParticleEffDemoGame(Transform* parent) {
    GameObject* root = GameObject::Create("ParticleEffDemoGame", parent);
    auto* game = root->AddComponent<ParticleEffDemoGame>();
    GameObject* content = GameObject::Create("Content", root->transform());
    game->gameContent = content;

    for (size_t i = 0; i < kBackdrops.size(); ++i) {
        platform::SpriteRenderer* bg = kit::PictureChild(
            root->transform(), std::string("BG") + std::to_string(i), "", {0, 0, 10}, 1.0f, -5);
        bg->SetSortingLayerName("BGLayer");
        platform::Ref<platform::SpriteRenderer> ref(bg);
        // The loaded picture is wrapped in a new sprite over the same texture, rectangle and
        // pivot, with the shell's background scale, so its size in the world follows that
        // constant. The Ref covers a backdrop destroyed while loading.
        kit::LoadPictureFor(bg, kBackdrops[i], [ref](std::shared_ptr<platform::Sprite> s) {
            if (ref)
                ref->sprite =
                    platform::Sprite::Create(s->texture(), s->rect(), s->pivot(),
                                             shelltemplates::kBackgroundPixelsPerUnit, {}, s->name());
        });
        // Added at once, not when the picture arrives, so the order matches kBackdrops and the
        // number on the button.
        game->bgs.emplace_back(bg->gameObject());
    }

    for (size_t i = 0; i < kLetters.size(); ++i) {
        // The letters stand in a column at y = 4, 0 and -4.
        const float y = 4.0f - 4.0f * static_cast<float>(i);
        GameObject* tile = DraggableLetter(content->transform(), kLetters[i], {-7.0f, y, 0.0f});
        if (!tile) continue;
        tile->AddComponent<ParticleTester>();
        game->answerTiles.emplace_back(tile->GetComponent<GameTile>());
    }

    if (GameObject* area = platform::Templates::Instantiate("GameAnswerArea", content->transform())) {
        area->transform()->SetLocalPosition({2.0f, 0.0f, 0.0f});
        area->transform()->SetLocalScale({1.6f, 1.6f, 1.0f});
        game->answerArea = area->GetComponent<GameAnswerArea>();
    }

    GameObject* exploder = GameObject::Create("Exploder", content->transform());
    exploder->transform()->SetLocalPosition({8.5f, 3.0f, 0.0f});
    // The touch area is as large as the picture at rest, 2.5 by 2.5.
    exploder->AddComponent<platform::BoxCollider2D>()->size = {2.5f, 2.5f};
    exploder->AddComponent<Touchable>();
    // Kept in its own field and not in answerTiles, so the exploder gets no home position and
    // ChangePart has to give it its keys separately.
    game->exploder = exploder->AddComponent<GameTile>();
    exploder->AddComponent<ParticleTester>()->isExploder = true;
    // The burst grows the picture from 2.5 to 3.75 and puts it back at 2.5.
    kit::PictureChild(exploder->transform(), "Picture", "star_full", {}, 2.5f, 4);

    GameObject* holder = GameObject::Create("TestHolder", content->transform());
    kit::TextChild(holder->transform(), "Text", 8.0f, kit::kInk, {6.0f, 2.0f})->text = "test";
    // Built visible; GameInit switches it off through this reference.
    game->testHolder = holder;

    // The three lists are filled in the same order and to the same length, because one index,
    // currentParts, reads them all.
    for (int set = 0; set < kSetCount; ++set) {
        game->dragPartPrefabs.push_back(DragKey(set));
        game->popPartPrefabs.push_back(PopKey(set));
        game->expPartPrefabs.push_back(ExpKey(set));
    }
    return root;
}

// How one tile of the effects demo shows its effect: the scale and the rotation in degrees given
// to the effect when the drag starts.
struct EffectTile {
    char letter;
    float fxscale;
    Vector3 fxRotate;
};
constexpr std::array<EffectTile, 3> kEffectTiles{{
    {'x', 1.0f, {0.0f, 0.0f, 0.0f}},
    {'y', 2.0f, {0.0f, 0.0f, 180.0f}},
    {'z', 1.5f, {0.0f, 0.0f, 90.0f}},
}};

GameObject* BuildEffectsDemoGame(Transform* parent) {
    GameObject* root = GameObject::Create("EffectsDemoGame", parent);
    auto* game = root->AddComponent<EffectsDemoGame>();
    GameObject* content = GameObject::Create("Content", root->transform());
    game->gameContent = content;
    for (size_t i = 0; i < kEffectTiles.size(); ++i) {
        const EffectTile& e = kEffectTiles[i];
        // The tiles stand in a row at x = -6, 0 and 6.
        const float x = -6.0f + 6.0f * static_cast<float>(i);
        GameObject* tile = DraggableLetter(content->transform(), e.letter, {x, 0.0f, 0.0f});
        if (!tile) continue;
        auto* control = tile->AddComponent<ParticleEffectTestControl>();
        // Tile i uses effect i, so kEffectTiles must not grow longer than kEffectLooks; a tile
        // beyond it would name an unregistered template and its drag would only log a warning.
        control->startPrefab = EffectKey(static_cast<int>(i));
        control->fxscale = e.fxscale;
        control->fxRotate = e.fxRotate;
    }
    return root;
}

// These two objects tie each game's template key to its builder; the builder itself runs only when
// that key is instantiated.
const platform::TemplateRegistrar kParticleDemo(ParticleEffDemoGame::kTemplate, BuildParticleEffDemoGame);
const platform::TemplateRegistrar kEffectsDemo(EffectsDemoGame::kTemplate, BuildEffectsDemoGame);

}  // namespace

// Templates of the two demo games and of the particle sets and effects they try out. The particle
// demo stands under the game id EFFECTS_DEMO, which no topic list names.

#include <array>
#include <string>

#include "core/Touchable.h"
#include "devscenes/EffectsDemoGame.h"
#include "devscenes/ParticleEffDemoGame.h"
#include "devscenes/ParticleEffectTestControl.h"
#include "devscenes/ParticleTester.h"
#include "gamekit/DraggableObject.h"
#include "gamekit/GameAnswerArea.h"
#include "gamekit/GameTile.h"
#include "gamekit/GameTileText.h"
#include "gamekit/KitArt.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "shell/ShellTemplates.h"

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

// Gives the drag, burst and effect builders their common look; each then sets its own rate,
// lifetime, speed and size on the system returned. A builder may also override what is set here,
// as BuildDragEffect does.
ParticleSystem* AddParticles(GameObject* go, const SetLook& look) {
    auto* ps = go->AddComponent<ParticleSystem>();
    // Adding the system emits nothing by itself: someone has to play it, unless the builder turns
    // this back on.
    ps->playOnAwake = false;
    // Particles stay where they were emitted when the object moves on, which is what makes a
    // dragged tile leave a trail.
    ps->simulationSpace = platform::ParticleSystemSimulationSpace::World;
    ps->shapeType = platform::ParticleSystemShapeType::Circle;
    ps->shapeRadius = 0.4f;
    ps->startColorMin = look.from;
    ps->startColorMax = look.to;
    ps->sizeOverLifetimeEnabled = true;
    // The size curve falls from 1 to 0.3 and the gradient below runs from opaque to transparent
    // white, so a particle shrinks and fades away instead of vanishing at full size. White keeps
    // the hue picked from the look's two colours.
    ps->sizeOverLifetime = platform::LifeCurve::Linear(1.0f, 0.3f);
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime = platform::Gradient::Between(Color::White(), Color(1, 1, 1, 0));
    ps->sortingOrder = 8;
    // The picture may arrive after the system has been destroyed, so the callback holds a Ref and
    // drops the picture in that case.
    platform::Ref<ParticleSystem> ref(ps);
    kit::LoadPictureFor(ps, look.picture, [ref](std::shared_ptr<platform::Sprite> sprite) {
        if (ref) ref->sprite = std::move(sprite);
    });
    return ps;
}

// These four functions are the one source of the template names: registration, the created objects
// and the lists handed to the games all go through them, so a changed prefix stays consistent.
// DragKey(3) gives "DemoDragParticles3".
std::string DragKey(int set) { return "DemoDragParticles" + std::to_string(set); }
std::string PopKey(int set) { return "DemoPopParticles" + std::to_string(set); }
std::string ExpKey(int set) { return "DemoExpParticles" + std::to_string(set); }
std::string EffectKey(int n) { return "DemoDragEffect" + std::to_string(n); }

// A trail that follows the dragged tile.
GameObject* BuildDragParticles(int set, Transform* parent) {
    GameObject* go = GameObject::Create(DragKey(set), parent);
    // The index is not checked: set must lie between 0 and kSetCount - 1.
    ParticleSystem* ps = AddParticles(go, kSetLooks[static_cast<size_t>(set)]);
    // Later sets emit faster, from 6 a second for set 0 to 15 for set 9. The rate over distance on
    // the next line adds to this while the tile moves, so a quick drag leaves more particles.
    ps->rateOverTime = 6.0f + static_cast<float>(set);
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
    // A repeating burst starts over after 0.6 s, while its particles live 0.5 to 1 s, so one burst
    // is still fading when the next goes off and the pop looks continuous.
    ps->looping = repeat;
    ps->duration = repeat ? 0.6f : 1.0f;
    // With no steady rate, the burst on the next line is the sole source of particles.
    ps->rateOverTime = 0.0f;
    ps->bursts = {platform::ParticleBurst{0.0f, count, 1, 0.01f}};
    ps->startLifetime = platform::MinMaxFloat(0.5f, 1.0f);
    // The slowest particle has half the speed of the fastest, which spreads the burst into a cloud
    // rather than a ring: a speed of 6 gives 3 to 6.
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
    // Two lookups: n picks an entry of kEffectLooks, and that entry picks the set. Effect 1 reads
    // 2 and so gets the hearts. n must be 0, 1 or 2.
    ParticleSystem* ps = AddParticles(go, kSetLooks[kEffectLooks[static_cast<size_t>(n)]]);
    // Undoes two settings of AddParticles: the glow starts by itself as soon as it is made, and
    // its particles move along with the tile instead of trailing behind it.
    ps->playOnAwake = true;
    ps->simulationSpace = platform::ParticleSystemSimulationSpace::Local;
    ps->shapeType = platform::ParticleSystemShapeType::Cone;
    ps->shapeRadius = 0.3f;
    ps->rateOverTime = 14.0f;
    ps->startLifetime = platform::MinMaxFloat(0.5f, 0.9f);
    ps->startSpeed = platform::MinMaxFloat(1.0f, 2.0f);
    ps->startSize = platform::MinMaxFloat(0.35f, 0.6f);
    return go;
}

struct TemplateSets {
    // Registers builders without building anything. Each closure copies its index, because the
    // loop variable is long gone by the time a template is instantiated.
    TemplateSets() {
        for (int set = 0; set < kSetCount; ++set) {
            platform::Templates::Register(
                DragKey(set), [set](Transform* parent) { return BuildDragParticles(set, parent); });
            // The pop is the lighter burst, 18 particles at up to 3.5, and repeats; the exploder's
            // below throws 40 at up to 6, once.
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
// Holds no data; defining it runs the constructor during static initialisation, which registers 33
// templates: three for each of the ten sets and three effects. It looks unused, but without it the
// keys given to the demo games would name nothing.
const TemplateSets kTemplateSets;

// A letter tile that can be dragged; `extra` adds the demo's own component.
GameObject* DraggableLetter(Transform* parent, char letter, Vector3 at) {
    // Null when the letter tile template cannot be made; both callers then skip that tile. The
    // caller adds the demo's own component to the tile it gets back.
    GameObject* tile = platform::Templates::Instantiate("GameTileLetter", parent);
    if (!tile) return nullptr;
    tile->name = std::string("Tile_") + letter;
    tile->transform()->SetLocalPosition(at);
    tile->transform()->SetLocalScale({1.3f, 1.3f, 1.0f});
    if (auto* t = tile->GetComponent<GameTileText>()) t->SetValue(letter, false);
    tile->AddComponent<DraggableObject>();
    return tile;
}

constexpr std::array<char, 3> kLetters{'a', 'b', 'c'};
// The order here is the order of the game's bgs list.
constexpr std::array<const char*, 3> kBackdrops{"bg_letters", "bg_numbers", "bg_shapes"};

GameObject* BuildParticleEffDemoGame(Transform* parent) {
    GameObject* root = GameObject::Create("ParticleEffDemoGame", parent);
    auto* game = root->AddComponent<ParticleEffDemoGame>();
    // Tiles, answer area, exploder and test holder go under Content, while the backdrops hang on
    // the root, so moving or hiding the content leaves the backdrop in place.
    GameObject* content = GameObject::Create("Content", root->transform());
    game->gameContent = content;

    for (size_t i = 0; i < kBackdrops.size(); ++i) {
        platform::SpriteRenderer* bg = kit::PictureChild(
            root->transform(), std::string("BG") + std::to_string(i), "", {0, 0, 10}, 1.0f, -5);
        bg->SetSortingLayerName("BGLayer");
        platform::Ref<platform::SpriteRenderer> ref(bg);
        // The loaded sprite is not used as it comes: a new one is cut from the same texture, rect
        // and pivot with the background's own pixels per unit, which sets how large the backdrop
        // is drawn.
        kit::LoadPictureFor(bg, kBackdrops[i], [ref](std::shared_ptr<platform::Sprite> s) {
            if (ref)
                ref->sprite =
                    platform::Sprite::Create(s->texture(), s->rect(), s->pivot(),
                                             shelltemplates::kBackgroundPixelsPerUnit, {}, s->name());
        });
        game->bgs.emplace_back(bg->gameObject());
    }

    for (size_t i = 0; i < kLetters.size(); ++i) {
        // A column down the left side: y is 4, 0 and -4 for a, b and c.
        const float y = 4.0f - 4.0f * static_cast<float>(i);
        GameObject* tile = DraggableLetter(content->transform(), kLetters[i], {-7.0f, y, 0.0f});
        // A tile that could not be made leaves no gap in answerTiles, so an index in that list
        // need not match the index in kLetters.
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
    // The touch area is as large as the picture at rest, 2.5 on a side.
    exploder->AddComponent<platform::BoxCollider2D>()->size = {2.5f, 2.5f};
    exploder->AddComponent<Touchable>();
    // The exploder is a bare GameTile put together here, not an instance of the letter template,
    // and it is kept out of answerTiles.
    game->exploder = exploder->AddComponent<GameTile>();
    exploder->AddComponent<ParticleTester>()->isExploder = true;
    // The burst grows the picture from 2.5 to 3.75 and puts it back at 2.5.
    kit::PictureChild(exploder->transform(), "Picture", "star_full", {}, 2.5f, 4);

    GameObject* holder = GameObject::Create("TestHolder", content->transform());
    kit::TextChild(holder->transform(), "Text", 8.0f, kit::kInk, {6.0f, 2.0f})->text = "test";
    game->testHolder = holder;

    // The three lists are filled in step, so the same index means the same look in each. They hold
    // template keys, not objects.
    for (int set = 0; set < kSetCount; ++set) {
        game->dragPartPrefabs.push_back(DragKey(set));
        game->popPartPrefabs.push_back(PopKey(set));
        game->expPartPrefabs.push_back(ExpKey(set));
    }
    return root;
}

struct EffectTile {
    char letter;
    // fxscale and fxRotate are handed to the tile's ParticleEffectTestControl; the three rows
    // differ in both so that the results can be compared side by side.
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
        // The effect follows the row of kEffectTiles, not the number of tiles made, so a skipped
        // tile does not shift the effects of the others. kEffectLooks therefore needs at least as
        // many entries as kEffectTiles.
        control->startPrefab = EffectKey(static_cast<int>(i));
        control->fxscale = e.fxscale;
        control->fxRotate = e.fxRotate;
    }
    return root;
}

// The builders are registered under the keys the game classes declare, so code that wants a demo
// needs the class's kTemplate and not this file's functions.
const platform::TemplateRegistrar kParticleDemo(ParticleEffDemoGame::kTemplate, BuildParticleEffDemoGame);
const platform::TemplateRegistrar kEffectsDemo(EffectsDemoGame::kTemplate, BuildEffectsDemoGame);

}  // namespace

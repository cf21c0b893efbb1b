// The connect-the-dots templates: the game (picture, silhouette and outline in the middle, the drag
// sparkles, the resolve effects, the layouts and their spoken names), one dot and one intro dot.

#include <string>

#include "gamekit/DotBounce.h"
#include "gamekit/GameTileText.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitServices.h"
#include "gamekit/ParticlesGameTile.h"
#include "gamekit/PromptHead.h"
#include "gamekit/QuestionPromptArea.h"
#include "games/shapes/ConnectTheDots.h"
#include "games/shapes/ConnectTheDotsLayout.h"
#include "games/shapes/ConnectTheDotsObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"

namespace {

using platform::Color;
using platform::Vector3;
using Topic = Constants::GAME_CATEGORIES;

// The same constants name the prefabs in the game's fields and register the builders below, so the
// two can't drift apart.
constexpr const char* kDotTemplate = "ConnectTheDotsDot";
constexpr const char* kIntroDotTemplate = "ConnectTheDotsIntroDot";
constexpr float kDotScale = 0.75f;  // the 96-pixel dot picture is about a unit wide
constexpr int kPictureOrder = 0;
constexpr int kLineOrder = 4;
constexpr int kDotOrder = 6;
constexpr int kParticleOrder = 12;
// The picture stands a little right of the middle, clear of the character.
constexpr float kPictureX = 1.8f;
constexpr float kPictureY = -0.4f;

const Color kLettersOutline = Color::FromBytes(0x5B, 0x3F, 0xA0);
const Color kNumbersOutline = Color::FromBytes(0x1E, 0x88, 0xE5);
// Drawn at 35 percent opacity, unlike the two opaque outline colours above.
const Color kShapesOutline = Color(0.35f, 0.3f, 0.5f, 0.35f);

struct PromptRow {
    Topic topic;
    const char* text;
    const char* clip;
};
constexpr PromptRow kPrompts[] = {
    {Topic::READING, "Connect the letters in order.", "v_inst_connect_the_letters"},
    {Topic::MATH, "Connect the numbers in order.", "v_inst_connect_the_numbers"},
    {Topic::MISC, "Connect the dots in order.", "v_inst_connect_the_dots"},
};

// A one-second burst of sparkles from a circle (or, once given one, from a picture's opaque part).
platform::ParticleSystem* Sparkles(platform::Transform* parent, const std::string& name, float radius,
                                   int burst) {
    platform::GameObject* go = platform::GameObject::Create(name, parent);
    auto* ps = go->AddComponent<platform::ParticleSystem>();
    // Neither starts by itself nor repeats, so the sparkles wait until something plays them. With
    // a rate of zero, the burst below is the sole source of particles.
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = 1.0f;
    ps->rateOverTime = 0.0f;
    ps->bursts = {platform::ParticleBurst{0.0f, burst, 1, 0.01f}};
    ps->startLifetime = platform::MinMaxFloat{0.6f, 1.1f};
    ps->startSpeed = platform::MinMaxFloat{1.0f, 3.0f};
    ps->startSize = platform::MinMaxFloat{0.25f, 0.5f};
    // Particles already released stay where they are in the world, even if the parent moves.
    ps->simulationSpace = platform::ParticleSystemSimulationSpace::World;
    ps->shapeType = platform::ParticleSystemShapeType::Circle;
    ps->shapeRadius = radius;
    ps->sizeOverLifetimeEnabled = true;
    // Particles shrink to nothing while their colour fades to transparent, so they don't vanish
    // with a visible pop.
    ps->sizeOverLifetime = platform::LifeCurve::Linear(1.0f, 0.0f);
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime = platform::Gradient::Between(Color::White(), Color(1, 1, 1, 0));
    ps->sortingOrder = kParticleOrder;
    // The picture arrives through a callback, by which time the particle system may be gone, so
    // the callback tests a Ref and does not use the raw pointer.
    platform::Ref<platform::ParticleSystem> ref(ps);
    kit::LoadPictureFor(ps, "particle_sparkle", [ref](std::shared_ptr<platform::Sprite> sprite) {
        if (ref) ref->sprite = std::move(sprite);
    });
    return ps;
}

platform::GameObject* BuildConnectTheDots(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("ConnectTheDots", parent);
    auto* game = root->AddComponent<ConnectTheDots>();
    game->controlTrackingType = Constants::KNACK_CATEGORIES::ORDERING;
    game->knackPositiveValue = 1;
    game->knackNegativeValue = -1;
    game->gameTilePrefab = kDotTemplate;
    game->introShapePrefab = kIntroDotTemplate;
    // Layouts and voices come from the same records and are matched by index. Adding, removing or
    // sorting entries in one list alone would pair a picture with the wrong spoken name.
    game->layouts = ConnectTheDotsLayouts();
    game->resolveVocals = ConnectTheDotsLayoutVoices();
    game->colorTobble = kLettersOutline;
    game->colorQuenna = kNumbersOutline;
    game->targetColor = kShapesOutline;

    // Pictures and effects hang under this node, and layout positions are in its space, so moving
    // it shifts the whole figure together.
    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    content->transform()->SetLocalPosition(Vector3(kPictureX, kPictureY, 0));
    game->gameContent = content;
    platform::Transform* c = content->transform();
    const float s = kConnectTheDotsPictureScale;
    // Silhouette, picture and outline are stacked by both depth (0.5, 0.4, 0.3) and drawing order
    // (0, 1, 2), with the outline in front. The first two start fully transparent; the outline's
    // colour is left as it was created.
    game->targetWhite = kit::PictureChild(c, "White", "", {0, 0, 0.5f}, s, kPictureOrder);
    game->targetWhite->color = Color(1, 1, 1, 0);
    game->targetSprite = kit::PictureChild(c, "Picture", "", {0, 0, 0.4f}, s, kPictureOrder + 1);
    game->targetSprite->color = Color(1, 1, 1, 0);
    game->spriteOutline = kit::PictureChild(c, "Outline", "", {0, 0, 0.3f}, s, kPictureOrder + 2);

    // A template that can't be instantiated leaves the reference unset and the rest of the game is
    // still built. The prompt banner below is treated the same way.
    if (platform::GameObject* sparkles = platform::Templates::Instantiate("ParticlesGameTile", c)) {
        game->dragParticles = sparkles->GetComponent<ParticlesGameTile>();
    }
    game->winEffect = Sparkles(c, "WinEffect", 3.0f, 40);
    game->particlesResolve = Sparkles(c, "ResolveParticles", 3.0f, 60);
    // Replaces the circle that Sparkles has just set, so this burst takes its shape from a sprite
    // and the radius of 3 applies to the win effect alone.
    game->particlesResolve->shapeType = platform::ParticleSystemShapeType::Sprite;

    if (platform::GameObject* banner = platform::Templates::Instantiate("QuestionPromptArea", c)) {
        game->questionPromptArea = banner->GetComponent<QuestionPromptArea>();
    }
    // The text is stored before the clip is requested, since the loader is handed the game and the
    // topic and not the prompt itself.
    for (const PromptRow& row : kPrompts) {
        QuestionPrompt prompt;
        prompt.promptTextHead = row.text;
        game->promptsByCategory.Set(row.topic, prompt);
        kit::LoadPromptClip(*game, row.topic, row.clip);
    }
    return root;
}

platform::GameObject* BuildDot(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("ConnectTheDotsDot", parent);
    // The scale comes to 0.75 * 1.4 = 1.05 and applies to all the children, so their sizes below
    // are relative to it. The collider's unit square becomes 1.05 units a side in the content's
    // space.
    root->transform()->SetLocalScale(Vector3(kDotScale * 1.4f, kDotScale * 1.4f, 1));
    root->AddComponent<platform::BoxCollider2D>()->size = platform::Vector2(1.0f, 1.0f);
    // The line has to sit beneath the dot, because the dot's Awake looks for it among its children
    // when no connector was assigned.
    platform::GameObject* lineObject = platform::GameObject::Create("Line", root->transform());
    auto* line = lineObject->AddComponent<platform::LineRenderer>();
    // The dot passes world positions for both its centre and the finger. In local space the root's
    // position and scale would be applied to them a second time.
    line->useWorldSpace = true;
    line->startWidth = line->endWidth = 0.16f;
    line->SetColors(kit::kInk, kit::kInk);
    line->sortingOrder = kLineOrder;
    line->SetPositionCount(2);

    auto* dot = root->AddComponent<ConnectTheDotsObject>();
    // At 1.35 times the disc's size and one order behind it, the ring shows as a rim around the
    // disc. Its alpha of zero hides it until SetOutlineActive fades it in; the hint ring has the
    // same size and order and waits for ShowHint.
    dot->outlineActive =
        kit::PictureChild(root->transform(), "OutlineRing", "ctd_ring", {}, 1.35f, kDotOrder);
    dot->outlineActive->color = Color::FromBytes(0xFF, 0x7A, 0x3D, 0x00);
    dot->hintOutline = kit::PictureChild(root->transform(), "HintRing", "ctd_ring", {}, 1.35f, kDotOrder);
    dot->hintOutline->color = Color(1, 0.85f, 0.3f, 0);
    kit::PictureChild(root->transform(), "Disc", "connect_dot", {}, 1.0f, kDotOrder + 1);
    // Sits at the disc's upper right with the highest order in the dot, so neither the disc nor
    // the label covers it. It starts both transparent and inactive, and SetStarred undoes both.
    dot->star =
        kit::PictureChild(root->transform(), "Star", "ctd_star", {0.42f, 0.42f, -0.1f}, 0.6f, kDotOrder + 3);
    dot->star->color = Color(1, 1, 1, 0);
    dot->star->gameObject()->SetActive(false);

    auto* tile = root->AddComponent<GameTileLetter>();
    platform::TextMesh* label =
        kit::TextChild(root->transform(), "Text", 7.0f, kit::kInk, {0.9f, 0.9f}, kDotOrder + 2);
    // Hidden until the dot's Init fades the label in.
    label->color.a = 0.0f;
    tile->text = label;
    return root;
}

// Here the 1.05 scale sits on the disc and not on the root, which leaves the root's own scale
// free. The disc still comes out as large as that of a playable dot.
platform::GameObject* BuildIntroDot(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("ConnectTheDotsIntroDot", parent);
    kit::PictureChild(root->transform(), "Disc", "connect_dot", {}, kDotScale * 1.4f, kDotOrder);
    root->AddComponent<DotBounce>();
    return root;
}

// These objects are constructed at program start, so the builders are registered without an
// explicit call. The prefab names are compile-time constants and are ready by then, whatever the
// order of initialisation.
const platform::TemplateRegistrar kGameTemplate("CONNECT_THE_DOTS", BuildConnectTheDots);
const platform::TemplateRegistrar kDotTemplateRegistrar(kDotTemplate, BuildDot);
const platform::TemplateRegistrar kIntroDotTemplateRegistrar(kIntroDotTemplate, BuildIntroDot);

}  // namespace

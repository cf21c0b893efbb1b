// The scene shared by the golden picture and the window backend check: sprites on several layers,
// orders and depth, a mask, text, a line, shapes, a particle burst and a screen-space overlay.
#include "platform/render/RenderTestScene.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shape.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

// Soft-edged disc, opaque in the middle.
std::shared_ptr<Texture> DiscTexture(int n, Color c) {
    auto t = Texture::Create(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(n) * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(n) * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float shade = 1.0f - 0.35f * (dx + dy + 2) / 4;  // lighter towards the top-left
            t->SetPixel(x, y, Color(c.r * shade, c.g * shade, c.b * shade, Mathf::Clamp01((1 - d) * 20)));
        }
    return t;
}

std::shared_ptr<Texture> StripeTexture(int n) {
    auto t = Texture::Create(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            t->SetPixel(x, y, ((x + y) / 8) % 2 ? Color(1, 0.55f, 0.1f) : Color(1, 0.95f, 0.3f));
    return t;
}

SpriteRenderer* AddSprite(const char* name, std::shared_ptr<Sprite> sprite, Vector3 pos, const char* layer,
                          int order) {
    auto* sr = GameObject::Create(name)->AddComponent<SpriteRenderer>();
    sr->sprite = std::move(sprite);
    sr->transform()->SetPosition(pos);
    sr->SetSortingLayerName(layer);
    sr->sortingOrder = order;
    return sr;
}

}  // namespace

void BuildRenderTestScene() {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({0, 0, -10});
    Camera* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = Color(0.55f, 0.8f, 0.95f);

    auto white = Sprite::Create(Texture::White(), Rect(0, 0, 1, 1), {0.5f, 0.5f}, 1.0f, {}, "white");
    auto red = Sprite::Create(DiscTexture(128, Color(0.9f, 0.2f, 0.25f)), {0.5f, 0.5f}, 64.0f, "red");
    auto green = Sprite::Create(DiscTexture(128, Color(0.3f, 0.8f, 0.3f)), {0.5f, 0.5f}, 64.0f, "green");
    auto blue = Sprite::Create(DiscTexture(128, Color(0.25f, 0.4f, 0.95f)), {0.5f, 0.5f}, 64.0f, "blue");
    auto stripes = Sprite::Create(StripeTexture(128), {0.5f, 0.5f}, 40.0f, "stripes");

    // Paper on the background layer, drawn behind everything on Default even though it is added last.
    SpriteRenderer* paper = AddSprite("paper", white, {0, -3.2f, 0}, "Default", 0);
    paper->SetSortingLayerName("BGLayer");
    paper->transform()->SetLocalScale({17, 3.6f, 1});
    paper->color = Color(0.98f, 0.93f, 0.8f);

    // Orders and depth: green (order 1) over red; blue sits behind red by z despite the same order.
    AddSprite("red", red, {-5, 1, 0}, "Default", 0);
    AddSprite("green", green, {-4, 0.3f, 0}, "Default", 1);
    AddSprite("blue", blue, {-5.8f, 0.2f, 1}, "Default", 0);

    // Stripes shown only inside a round mask, and a tint shown only outside it.
    SpriteMask* mask = GameObject::Create("mask")->AddComponent<SpriteMask>();
    mask->sprite = red;
    mask->transform()->SetPosition({0, 0.5f, 0});
    SpriteRenderer* inside = AddSprite("inside", stripes, {0.4f, 0.5f, 0}, "Default", 2);
    inside->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    SpriteRenderer* outside = AddSprite("outside", white, {0, 0.1f, 0}, "Default", 2);
    outside->transform()->SetLocalScale({4, 0.6f, 1});
    outside->color = Color(0.4f, 0.2f, 0.6f);
    outside->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;

    // Text with a strike-through.
    TextMesh* text = GameObject::Create("text")->AddComponent<TextMesh>();
    text->text = "Hello <s>cat</s> dog";
    text->fontSize = 9;
    text->alignment = TextAlignmentOptions::Center;
    text->rectSize = {12, 2};
    text->color = Color(0.15f, 0.2f, 0.6f);
    text->transform()->SetPosition({0, 3.6f, 0});

    // A gradient line and two shapes.
    LineRenderer* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    line->SetPositions({{3, -3.8f, 0}, {4.5f, -2.2f, 0}, {6, -3.8f, 0}, {7.5f, -2.2f, 0}});
    line->startWidth = 0.25f;
    line->endWidth = 0.1f;
    line->SetColors(Color(0.9f, 0.1f, 0.5f), Color(0.1f, 0.5f, 0.9f));
    Shape* arc = GameObject::Create("arc")->AddComponent<Shape>();
    arc->kind = ShapeKind::Arc;
    arc->radius = 1.0f;
    arc->thickness = 0.25f;
    arc->angleStart = 20;
    arc->angleEnd = 300;
    arc->color = Color(0.2f, 0.6f, 0.3f);
    arc->transform()->SetPosition({5, 1, 0});
    Shape* box = GameObject::Create("box")->AddComponent<Shape>();
    box->kind = ShapeKind::Rectangle;
    box->hollow = true;
    box->width = 2.6f;
    box->height = 1.6f;
    box->cornerRadius = 0.4f;
    box->thickness = 0.12f;
    box->color = Color(0.3f, 0.3f, 0.35f);
    box->transform()->SetPosition({-5, -3.1f, 0});

    // A seeded burst, on the sticker layer.
    ParticleSystem* burst = GameObject::Create("burst")->AddComponent<ParticleSystem>();
    burst->SetRandomSeed(42);
    burst->SetSortingLayerName("Sticker");
    burst->rateOverTime = 0;
    burst->bursts = {{0.0f, 40}};
    burst->shapeType = ParticleSystemShapeType::Circle;
    burst->shapeRadius = 0.2f;
    burst->startSpeed = MinMaxFloat(1.0f, 3.0f);
    burst->startLifetime = 2.0f;
    burst->startSize = MinMaxFloat(0.2f, 0.45f);
    burst->startColorMin = Color(1, 0.85f, 0.1f);
    burst->startColorMax = Color(1, 0.4f, 0.1f);
    burst->gravityModifier = 0.2f;
    burst->sizeOverLifetimeEnabled = true;
    burst->sizeOverLifetime = LifeCurve::Linear(1, 0.3f);
    burst->transform()->SetPosition({-1.5f, -2.5f, 0});

    // The screen list draws after the world: a pixel-space bar at the bottom-left.
    RenderSystem::AddScreenHook([](DrawList& list) {
        const Color c(0.1f, 0.1f, 0.1f, 0.6f);
        const DrawVertex q[4] = {{{10, 10, 0}, {0, 1}, c},
                                 {{10, 40, 0}, {0, 0}, c},
                                 {{200, 40, 0}, {1, 0}, c},
                                 {{200, 10, 0}, {1, 1}, c}};
        DrawItemDesc d;
        list.AddQuad(d, q);
    });
}

}  // namespace platform

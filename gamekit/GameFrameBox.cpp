// The frame's two rectangles, its colour and its two entrances; the template.

#include "gamekit/GameFrameBox.h"

#include "platform/scene/Bound.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/tween/Tween.h"

namespace {
void LayOut(platform::Shape* box, float width, float height, float inset) {
    if (!box) return;
    const float w = width / 2 - inset, h = height / 2 - inset;
    // Upper right, lower right, lower left, upper left, centred on the frame's origin.
    box->points = {platform::Vector3(w, h, 0), platform::Vector3(w, -h, 0), platform::Vector3(-w, -h, 0),
                   platform::Vector3(-w, h, 0)};
}
}  // namespace

void GameFrameBox::SetColor(platform::Color c) {
    _color = c;
    if (outerBox) outerBox->color = c;
    if (innerBox) innerBox->color = c;
}

void GameFrameBox::SetSize(float width, float height) {
    _width = width;
    _height = height;
    LayOut(innerBox.get(), width, height, kInset);
    LayOut(outerBox.get(), width, height, 0.0f);
}

void GameFrameBox::PopIn() {
    // Fully transparent until the first step, which switches to black at 0.1 alpha.
    SetColor(platform::Color(0.5f, 0.5f, 0.5f, 0.0f));
    // Copied because every step's SetSize overwrites _width; reading the field in the step would
    // compound the scaling.
    const float final = _width;
    platform::Tween::Value(0.0f, 1.0f, 0.3f,
                           platform::BoundTo(this,
                                             [this, final](float t) {
                                                 // For a width of 12 the side runs 7.2 at t = 0, 9.6
                                                 // at 0.5 and 12 at 1. The height follows the width,
                                                 // so a frame that was not square becomes one.
                                                 const float side = final * 0.6f + final * 0.4f * t;
                                                 SetSize(side, side);
                                                 SetColor(platform::Color(0, 0, 0, 0.1f + 0.9f * t));
                                             }))
        .SetEase(platform::Ease::OutQuad)
        .SetTarget(this);
}

// Replaces whatever colour the frame had with black, its alpha going from 0.1 to 1. The colour
// stays as it was until the first step.
void GameFrameBox::FadeIn() {
    platform::Tween::Value(
        0.0f, 1.0f, 0.3f,
        platform::BoundTo(this, [this](float t) { SetColor(platform::Color(0, 0, 0, 0.1f + 0.9f * t)); }))
        .SetEase(platform::Ease::OutQuad)
        .SetTarget(this);
}

// ---- template: a thick outer line and a thin inner one, closed ----

namespace {
platform::Shape* Outline(platform::Transform* parent, const char* name, float thickness) {
    platform::GameObject* go = platform::GameObject::Create(name, parent);
    auto* line = go->AddComponent<platform::Shape>();
    line->kind = platform::ShapeKind::Polyline;
    // Joins the last corner to the first, so four points make the whole rectangle.
    line->closed = true;
    line->thickness = thickness;
    line->sortingOrder = 2;
    return line;
}

platform::GameObject* BuildGameFrameBox(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("GameFrameBox", parent);
    auto* frame = root->AddComponent<GameFrameBox>();
    frame->outerBox = Outline(root->transform(), "Outer", 0.12f);
    frame->innerBox = Outline(root->transform(), "Inner", 0.05f);
    // Colour and size come after both outlines are assigned, since the setters skip a missing box
    // and it would be left without corners.
    frame->SetColor(platform::Color::Black());
    frame->SetSize(12.0f, 12.0f);
    return root;
}

const platform::TemplateRegistrar kGameFrameBoxTemplate("GameFrameBox", BuildGameFrameBox);
}  // namespace

// The two layers of a connector line.

#include "gamekit/DoubledLine.h"

#include "gamekit/KitArt.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"

void DoubledLine::SetPosition(int index, platform::Vector3 pos) {
    if (topLine) topLine->SetPosition(index, pos);
    if (botLine) botLine->SetPosition(index, pos);
}

void DoubledLine::SetSortingOrder(int order) {
    if (topLine) topLine->sortingOrder = order;
    if (botLine) botLine->sortingOrder = order;
}

void DoubledLine::SetColor(platform::Color newColorTop, platform::Color newColorBot) {
    if (topLine) topLine->SetColors(newColorTop, newColorTop);
    if (botLine) botLine->SetColors(newColorBot, newColorBot);
}

// ---- template: a wide white band under a narrower coloured one, two points each ----

namespace {

platform::LineRenderer* Layer(platform::Transform* parent, const char* name, float width,
                              platform::Color color) {
    auto* line = platform::GameObject::Create(name, parent)->AddComponent<platform::LineRenderer>();
    line->useWorldSpace = true;
    line->startWidth = line->endWidth = width;
    line->SetPositionCount(2);
    line->SetColors(color, color);
    return line;
}

platform::GameObject* BuildDoubledLine(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(DoubledLine::kTemplate, parent);
    auto* doubled = root->AddComponent<DoubledLine>();
    // Created first, so drawn first: the bottom band shows as a rim around the top one.
    doubled->botLine = Layer(root->transform(), "Bottom", 0.9f, platform::Color(1, 1, 1, 0.9f));
    doubled->topLine = Layer(root->transform(), "Top", 0.65f, kit::kSun);
    return root;
}

const platform::TemplateRegistrar kDoubledLineTemplate(DoubledLine::kTemplate, BuildDoubledLine);

}  // namespace

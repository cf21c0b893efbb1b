// The critter's two looks, and the templates of the beaver and of the log it wants to reach.

#include "games/find/Critter.h"

#include "gamekit/KitArt.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"

void Critter::Awake() {
    if (baseState) baseState->SetActive(true);
    if (wonState) wonState->SetActive(false);
}

void Critter::ShowWon() {
    if (baseState) baseState->SetActive(false);
    if (wonState) wonState->SetActive(true);
}

namespace {

// Both pictures draw above the maze's cells and its start and finish pads.
constexpr int kCritterOrder = 6;

platform::GameObject* BuildBeaver(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(Critter::kBeaverTemplate, parent);
    auto* critter = root->AddComponent<Critter>();
    critter->baseState =
        kit::PictureChild(root->transform(), "Base", "critter_beaver", {}, 0.8f, kCritterOrder)->gameObject();
    critter->wonState =
        kit::PictureChild(root->transform(), "Won", "critter_beaver_won", {}, 0.8f, kCritterOrder)
            ->gameObject();
    critter->wonState->SetActive(false);
    return root;
}

platform::GameObject* BuildBeaverGoal(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(Critter::kBeaverGoalTemplate, parent);
    kit::PictureChild(root->transform(), "Log", "critter_beaver_goal", {}, 0.8f, kCritterOrder);
    return root;
}

const platform::TemplateRegistrar kBeaverTemplate(Critter::kBeaverTemplate, BuildBeaver);
const platform::TemplateRegistrar kBeaverGoalTemplate(Critter::kBeaverGoalTemplate, BuildBeaverGoal);

}  // namespace

// The badges scene: there are no badges yet, so it says so and offers the back button home.

#include "core/GameManager.h"
#include "gamekit/GameContext.h"
#include "gamekit/KitArt.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "shell/HomeButton.h"
#include "shell/ShellTemplates.h"

namespace {

using platform::GameObject;

// Brings the back button back after the scene change hid it; it leads to the home screen.
class BadgesScreen : public platform::Component {
protected:
    void Start() override {
        GameManager* hub = kit::Existing<GameManager>();
        if (!hub) return;
        hub->backTarget = "SceneSplash";
        if (HomeButton* back = hub->backButton.get()) {
            back->gameObject()->SetActive(true);
            back->SetPictureAlpha(1.0f);
        }
        hub->ShowBackButton();
    }
};

void BuildSceneBadges() {
    GameObject* root = GameObject::Create("Badges");
    root->AddComponent<BadgesScreen>();
    auto* backdrop =
        GameObject::Create("Backdrop", root->transform())->AddComponent<platform::SpriteRenderer>();
    backdrop->SetSortingLayerName("BGLayer");
    shelltemplates::LoadPicture(
        backdrop, shelltemplates::kSelectPicture, [backdrop](std::shared_ptr<platform::Sprite> s) {
            backdrop->sprite = platform::Sprite::Create(
                s->texture(), s->rect(), s->pivot(), shelltemplates::kBackgroundPixelsPerUnit, {}, s->name());
        });
    platform::TextMesh* text =
        kit::TextChild(root->transform(), "Message", 12.0f, kit::kInk, {24.0f, 3.0f}, 10);
    text->text = "No badges here yet.";
    text->transform()->SetLocalPosition({0.0f, 1.5f, 0.0f});
}

const platform::SceneRegistrar kSceneBadges("SceneBadges", BuildSceneBadges);

}  // namespace

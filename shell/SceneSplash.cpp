// The home screen scene and the player-button template: the sky and hills, "Who is playing?", the
// newest player's big button between two arrows, the add-player buttons, the grown-ups button, and
// the add-player screen with its name field and fruit picker.

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "characters/AnimController.h"
#include "characters/AnimLibrary.h"
#include "characters/Bird.h"
#include "characters/Butterfly.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectMask2D.h"
#include "shell/AddChildScreen.h"
#include "shell/ChildButton.h"
#include "shell/GameSplash.h"
#include "shell/IconSelectButton.h"
#include "shell/SaveNotice.h"
#include "shell/ShellUi.h"

namespace {

using platform::GameObject;
using platform::Vector2;
namespace ui = platform::ui;

// The picture a player button shows for a player without an icon.
constexpr const char* kNoIconPicture = "sxq1";

// The fruits of the icon picker, in picker order.
constexpr std::array<const char*, 16> kIcons = {
    "icon_lemon",   "icon_apple",     "icon_banana",      "icon_cherry",     "icon_grapes", "icon_orange",
    "icon_pear",    "icon_pineapple", "icon_strawberry",  "icon_watermelon", "icon_peach",  "icon_kiwi",
    "icon_coconut", "icon_mango",     "icon_blueberries", "icon_melon",
};

GameObject* BuildChildButton(platform::Transform* parent) {
    ui::RectTransform* root = ShellUi::Rect("ChildButton", parent, {0.5f, 0.5f}, {0, 0}, {520, 560});
    ShellUi::Picture(root->gameObject(), "ui_panel", ShellUi::kWhite, true);
    auto* button = root->gameObject()->AddComponent<ui::Button>();
    button->pressedScale = 0.95f;
    auto* child = root->gameObject()->AddComponent<ChildButton>();
    ui::RectTransform* icon = ShellUi::Rect("Icon", root, {0.5f, 0.5f}, {0, 60}, {330, 330});
    // Blank until the button has its data: it then loads the player's picture or its own.
    child->uIconField = ShellUi::Picture(icon->gameObject(), "", {1.0f, 1.0f, 1.0f, 0.0f});
    child->uIconField->raycastTarget = false;
    child->ownIcon = kNoIconPicture;
    ui::RectTransform* name = ShellUi::Rect("Name", root, {0.5f, 0.0f}, {0, 80}, {480, 110});
    child->uNameField = ShellUi::Label(name->gameObject(), "", 72.0f, ShellUi::kInk);
    child->uNameField->enableAutoSizing = true;
    child->uNameField->fontSizeMin = 36.0f;
    child->uNameField->fontSizeMax = 72.0f;
    button->onClick.AddListener(child, &ChildButton::ChildButtonClicked);
    return root->gameObject();
}

const platform::TemplateRegistrar kChildButton(GameSplash::kChildButtonTemplate, BuildChildButton);

ui::RectTransform* BuildCanvas() {
    GameObject* go = GameObject::CreateWithTransform<ui::RectTransform>("SplashCanvas");
    go->AddComponent<ui::Canvas>();
    auto* scaler = go->AddComponent<ui::CanvasScaler>();
    scaler->uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920.0f, 1080.0f};
    scaler->matchWidthOrHeight = 0.5f;
    return static_cast<ui::RectTransform*>(go->transform());
}

void BuildMainMenu(ui::RectTransform* canvas, GameSplash* splash) {
    ui::RectTransform* menu = ShellUi::Fill("MainMenu", canvas);
    menu->gameObject()->AddComponent<ui::CanvasGroup>();
    splash->mainMenuContent = menu->gameObject();
    splash->homeMenuObjects.emplace_back(menu->gameObject());

    ui::RectTransform* title = ShellUi::Rect("Title", menu, {0.5f, 1.0f}, {0, -120}, {1400, 150});
    ShellUi::Label(title->gameObject(), "Who is playing?", 104.0f, ShellUi::kBerry);

    ui::RectTransform* buttons = ShellUi::Rect("Players", menu, {0.5f, 0.5f}, {0, -40}, {520, 560});
    splash->childBtnParent = buttons;

    auto* prev =
        ShellUi::PictureButton("PrevArrow", menu, {0.5f, 0.5f}, {-440, -40}, {170, 170}, "arrow_left");
    auto* next =
        ShellUi::PictureButton("NextArrow", menu, {0.5f, 0.5f}, {440, -40}, {170, 170}, "arrow_right");
    prev->onClick.AddListener(splash, &GameSplash::PrevClick);
    next->onClick.AddListener(splash, &GameSplash::NextClick);
    splash->prevArrow = prev->gameObject();
    splash->nextArrow = next->gameObject();

    auto* big = ShellUi::PictureButton("AddPlayerBig", menu, {0.5f, 0.5f}, {0, -10}, {320, 320}, "button_add",
                                       "Add a player", true);
    big->onClick.AddListener(splash, &GameSplash::StartAddChild);
    splash->addPlayerBig = big->gameObject();
    auto* small = ShellUi::PictureButton("AddPlayerSmall", menu, {1.0f, 0.0f}, {-170, 190}, {170, 170},
                                         "button_add", "New player", true);
    small->onClick.AddListener(splash, &GameSplash::StartAddChild);
    splash->addPlayerSmall = small->gameObject();

    auto* grownups = ShellUi::PictureButton("GrownUps", menu, {0.0f, 0.0f}, {150, 190}, {150, 150},
                                            "button_settings", "Grown-ups", true);
    grownups->onClick.AddListener(splash, &GameSplash::StartOpenGrownups);
}

void BuildAddChild(ui::RectTransform* canvas, GameSplash* splash) {
    ui::RectTransform* screen = ShellUi::Fill("AddChild", canvas);
    screen->gameObject()->AddComponent<ui::CanvasGroup>();
    auto* add = screen->gameObject()->AddComponent<AddChildScreen>();
    add->splashScreen = splash;
    splash->addChildScreen = add;
    splash->addChildMenu = screen->gameObject();

    ui::RectTransform* card = ShellUi::Rect("Card", screen, {0.5f, 0.5f}, {0, -30}, {1560, 900});
    ShellUi::Picture(card->gameObject(), "ui_panel", ShellUi::kCream, true);
    ShellUi::Label(ShellUi::Rect("Title", card, {0.5f, 1.0f}, {0, -80}, {1000, 110})->gameObject(),
                   "New player", 80.0f, ShellUi::kSky);
    auto* back = ShellUi::PictureButton("Back", card, {0.0f, 1.0f}, {100, -90}, {130, 130}, "button_back");
    back->onClick.AddListener(splash, &GameSplash::HideAddChild);

    // The warning waits above its slot, out of sight, and slides down into it.
    ui::RectTransform* slot = ShellUi::Rect("AlertSlot", card, {0.5f, 1.0f}, {0, -190}, {900, 100});
    slot->gameObject()->AddComponent<ui::RectMask2D>();
    ui::RectTransform* alert =
        ShellUi::Rect("Alert", slot, {0.5f, 0.5f}, {0, AddChildScreen::kAlertHiddenY}, {900, 100});
    ShellUi::Picture(alert->gameObject(), "ui_panel", ShellUi::kBerry, true);
    ShellUi::Label(ShellUi::Fill("Text", alert, 8)->gameObject(), "Type a name first!", 48.0f,
                   ShellUi::kWhite);
    add->alertWindow = alert;

    ui::InputField* name =
        ShellUi::TextEntry("Name", card, {0.5f, 1.0f}, {0, -310}, {900, 130}, "Type a name", 64.0f);
    name->onValueChanged.AddListener(add, &AddChildScreen::UpdateName);
    add->childNameInput = name;
    splash->childNameInput = name;

    // The chosen fruit, large; a tap opens the picker again.
    // Its picture comes through the button alone, so a choice can never be covered by the first
    // picture landing late.
    auto* chosen = ShellUi::PictureButton("SelectedIcon", card, {0.5f, 0.0f}, {0, 250}, {330, 330}, "");
    auto* chosenIcon = chosen->gameObject()->AddComponent<IconSelectButton>();
    chosenIcon->icon = chosen->gameObject()->GetComponent<ui::Image>();
    chosenIcon->icon->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    chosenIcon->iconID = AddChildScreen::kDefaultIcon;
    chosenIcon->LoadIcon(AddChildScreen::kDefaultIcon);
    chosen->onClick.AddListener(add, &AddChildScreen::OpenSelect);
    add->selectedIcon = chosen->gameObject();

    ui::RectTransform* carousel = ShellUi::Rect("IconPicker", card, {0.5f, 0.0f}, {0, 250}, {1320, 360});
    // The screen opens with the fruits to choose from; a choice shows it large in their place.
    carousel->gameObject()->AddComponent<ui::CanvasGroup>();
    chosen->transform()->SetLocalScale({0.0f, 0.0f, 1.0f});
    chosen->interactable = false;
    add->carouselGroup = carousel->gameObject();
    ui::RectTransform* list = ShellUi::Fill("Icons", carousel);
    add->iconList = list->gameObject();
    constexpr int kColumns = 8;
    for (size_t i = 0; i < kIcons.size(); ++i) {
        const std::string key = kIcons[i];
        const float x = -577.5f + 165.0f * static_cast<float>(i % kColumns);
        const float y = 85.0f - 170.0f * static_cast<float>(i / kColumns);
        ui::RectTransform* cell = ShellUi::Rect(key, list, {0.5f, 0.5f}, {x, y}, {150, 150});
        ui::RectTransform* ring = ShellUi::Rect("Ring", cell, {0.5f, 0.5f}, {0, 0}, {168, 168});
        ShellUi::Picture(ring->gameObject(), "shape_circle_outline", ShellUi::kSunny)->raycastTarget = false;
        auto* icon = cell->gameObject()->AddComponent<IconSelectButton>();
        icon->iconID = key;
        icon->parentScreen = add;
        icon->activeOutline = ring->gameObject();
        // Shown only when the picker opens: no picture is decoded for a home screen that never opens it.
        icon->icon = ShellUi::Picture(cell->gameObject(), "", {1.0f, 1.0f, 1.0f, 0.0f});
        icon->loadWhenShown = true;
        auto* tap = cell->gameObject()->AddComponent<ui::Button>();
        tap->pressedScale = 0.9f;
        tap->onClick.AddListener(icon, &IconSelectButton::SetIcon);
    }
    auto* close =
        ShellUi::PictureButton("ClosePicker", carousel, {1.0f, 1.0f}, {10, 40}, {100, 100}, "button_close");
    close->onClick.AddListener(add, &AddChildScreen::CloseSelect);
    add->closeButton = close->gameObject();

    // Beside the name, clear of the fruits and of the picker's close button.
    auto* play = ShellUi::PictureButton("Play", card, {1.0f, 1.0f}, {-170, -280}, {180, 180}, "button_play");
    play->onClick.AddListener(add, &AddChildScreen::TryAddNewChild);
    screen->gameObject()->SetActive(false);
}

// ---- the scenery: the meadow behind the menu, with birds and butterflies in front of it ----

// The meadow lies on a camera canvas at the back of the world, so that the scenery's figures can be
// drawn over it and under the menu's canvas.
constexpr int kSceneryOrder = 10;

// Sizes the meadow to fill the screen without stretching it (the sun stays round). The picture's
// middle `core` pixels are what a 16:9 screen shows; it is shown whole when the screen's shape
// allows, and the picture's margin fills the rest, so no band of the clear colour ever shows.
class BackdropFit : public platform::Component {
public:
    Vector2 core{1920.0f, 1080.0f};

protected:
    void LateUpdate() override {
        auto* rt = dynamic_cast<ui::RectTransform*>(transform());
        auto* area = rt ? dynamic_cast<ui::RectTransform*>(rt->parent()) : nullptr;
        auto* image = GetComponent<ui::Image>();
        if (!area || !image || !image->sprite) return;
        const platform::Rect shown = area->rect();
        const platform::Rect picture = image->sprite->rect();
        if (picture.width <= 0 || picture.height <= 0 || shown.width <= 0 || shown.height <= 0) return;
        const float cover = std::max(shown.width / picture.width, shown.height / picture.height);
        const float wholeCore = std::min(shown.width / std::min(core.x, picture.width),
                                         shown.height / std::min(core.y, picture.height));
        const float scale = std::max(cover, wholeCore);
        rt->SetSizeDelta({picture.width * scale, picture.height * scale});
    }
};

void BuildMeadow() {
    GameObject* go = GameObject::CreateWithTransform<ui::RectTransform>("SceneryCanvas");
    auto* canvas = go->AddComponent<ui::Canvas>();
    canvas->renderMode = ui::RenderMode::ScreenSpaceCamera;
    canvas->planeDistance = 50.0f;
    canvas->SetSortingLayerName("BGLayer");
    canvas->sortingOrder = 0;
    auto* scaler = go->AddComponent<ui::CanvasScaler>();
    scaler->uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920.0f, 1080.0f};
    scaler->matchWidthOrHeight = 0.5f;
    ui::RectTransform* backdrop = ShellUi::Rect("Backdrop", static_cast<ui::RectTransform*>(go->transform()),
                                                {0.5f, 0.5f}, {0, 0}, {1920, 1080});
    auto* picture = ShellUi::Picture(backdrop->gameObject(), "bg_home");
    picture->preserveAspect = false;  // the rect itself has the picture's shape
    picture->raycastTarget = false;
    backdrop->gameObject()->AddComponent<BackdropFit>();
}

// A point of the view, from its fractions across (left to right) and down (top to bottom).
platform::Vector3 ViewPoint(float across, float down) {
    platform::Camera* camera = platform::Camera::main();
    const float halfHeight = camera ? camera->orthographicSize : 8.0f;
    const float halfWidth = halfHeight * (camera ? camera->aspect() : 16.0f / 9.0f);
    const platform::Vector3 centre = camera ? camera->transform()->position() : platform::Vector3{};
    return {centre.x + (across * 2.0f - 1.0f) * halfWidth, centre.y + (1.0f - down * 2.0f) * halfHeight,
            0.0f};
}

void LoadPicture(platform::SpriteRenderer* renderer, const std::string& key) {
    platform::Ref<platform::SpriteRenderer> ref(renderer);
    platform::AssetCatalogue::Main().LoadSprite(key, [ref](std::shared_ptr<platform::Sprite> sprite) {
        if (ref && sprite) ref->sprite = sprite;
    });
}

platform::SpriteRenderer* SceneryPicture(platform::Transform* parent, const char* name, int order) {
    auto* renderer = GameObject::Create(name, parent)->AddComponent<platform::SpriteRenderer>();
    renderer->SetSortingLayerName("BGLayer");
    renderer->sortingOrder = order;
    return renderer;
}

// Drifts up and down about where it is, for ever.
void Hover(platform::Transform* t, float rise, float seconds) {
    platform::DOLocalMoveY(t, t->localPosition().y + rise, seconds)
        .SetEase(platform::Ease::InOutSine)
        .SetLoops(-1, platform::LoopType::Yoyo);
}

// A bird of the sky: one layer that shows its three wing poses in turn, looped from its own point of
// the cycle so that no two flap in step.
void BuildBird(platform::Transform* parent, platform::Vector3 at, float size, float cycleOffset,
               bool facingLeft) {
    GameObject* root = GameObject::Create("Bird", parent);
    root->transform()->SetPosition(at);
    root->transform()->SetLocalScale({facingLeft ? -size : size, size, 1.0f});
    auto* library = root->AddComponent<AnimLibrary>();
    library->animEditChoice = "None";
    library->fps = 10;
    library->AddAnim("fly", 0);
    library->AddLayer(1, "Body", false, false, "");
    const char* poses[] = {"bird_wings_up", "bird_wings_level", "bird_wings_down", "bird_wings_level"};
    for (int i = 0; i < 4; ++i) library->AddFrame(i, "fly", 1, poses[i], 0, 0, 1, 1, 0);
    auto* player = root->AddComponent<AnimController>();
    player->animLib = library;
    platform::SpriteRenderer* body = SceneryPicture(root->transform(), "Body", kSceneryOrder);
    player->layerObjects.emplace_back(body->gameObject());
    // The poses arrive on later frames; the loop shows each once it is there.
    platform::Ref<AnimLibrary> ref(library);
    for (const char* key : {"bird_wings_up", "bird_wings_level", "bird_wings_down"}) {
        const std::string name = key;
        platform::AssetCatalogue::Main().LoadSprite(name, [ref, name](std::shared_ptr<platform::Sprite> s) {
            if (ref && s) ref->sprites[name] = s;
        });
    }
    player->PlayAnim(DataAnimPlayback("fly", AnimPlayMode::Loop));
    root->AddComponent<Bird>()->cycleOffset = cycleOffset;
    Hover(root->transform(), 0.25f * size, 1.6f + cycleOffset);
}

void BuildButterfly(platform::Transform* parent, platform::Vector3 at, float size) {
    GameObject* root = GameObject::Create("Butterfly", parent);
    root->transform()->SetPosition(at);
    root->transform()->SetLocalScale({size, size, 1.0f});
    root->transform()->SetLocalEulerAngles({0, 0, -12.0f});
    GameObject* wings = GameObject::Create("Wings", root->transform());
    LoadPicture(SceneryPicture(wings->transform(), "Picture", kSceneryOrder), "butterfly_wings");
    LoadPicture(SceneryPicture(root->transform(), "Body", kSceneryOrder + 1), "butterfly_body");
    root->AddComponent<Butterfly>()->wings = wings->transform();
    Hover(root->transform(), 0.3f * size, 1.3f);
}

void BuildScenery() {
    BuildMeadow();
    GameObject* scenery = GameObject::Create("Scenery");
    platform::Transform* t = scenery->transform();
    // In the open sky beside the title and the player's button, and over the hills clear of the buttons.
    BuildBird(t, ViewPoint(0.09f, 0.33f), 1.1f, 0.0f, false);
    BuildBird(t, ViewPoint(0.17f, 0.45f), 0.8f, 0.4f, false);
    BuildBird(t, ViewPoint(0.87f, 0.42f), 0.95f, 0.7f, true);
    BuildButterfly(t, ViewPoint(0.27f, 0.86f), 0.9f);
    BuildButterfly(t, ViewPoint(0.76f, 0.85f), 0.75f);
}

void BuildSceneSplash() {
    BuildScenery();
    ui::RectTransform* canvas = BuildCanvas();
    auto* splash = canvas->gameObject()->AddComponent<GameSplash>();
    BuildMainMenu(canvas, splash);
    BuildAddChild(canvas, splash);
    SaveNotice::AddTo(canvas);
}

const platform::SceneRegistrar kSceneSplash("SceneSplash", BuildSceneSplash);

}  // namespace

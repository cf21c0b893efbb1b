// The developer scenes' content: the text dances, the two demo games, the entrance effects, the
// background fades and the sticker book's drop.

#include <array>
#include <string>

#include "core/TextVertexUtils.h"
#include "devscenes/BgCreateTest.h"
#include "devscenes/DevScenes.h"
#include "devscenes/EffectTestControl.h"
#include "devscenes/EffectVertexAnimDemos.h"
#include "devscenes/EffectsDemoGameView.h"
#include "devscenes/ParticleEffDemoGameView.h"
#include "devscenes/StickerBookTester.h"
#include "gamekit/Game.h"
#include "gamekit/KitArt.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/time/Routine.h"
#include "shell/GameBg.h"
#include "shell/ShellTemplates.h"
#include "shell/ShellUi.h"
#include "shell/StickerBookGameView.h"

namespace {

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

// Starts a demo game the way the game flow would once its entrance is over, with the idle hint on.
class DemoGameStarter : public platform::Component {
public:
    // Watches the game without owning it; the game may be gone before the starter gets to it.
    platform::Ref<kit::Game> game;

protected:
    void Start() override { StartRoutine(StartGame()); }

private:
    platform::Routine StartGame() {
        // The game's own first frame runs GameInit.
        co_await platform::NextFrame();
        // Looked up after the wait, not before, since the game can be destroyed during that frame.
        // GameStart comes before GameEntrancesComplete, as the second reports the end of an
        // entrance that belongs to a started game.
        if (kit::Game* g = game.get()) {
            g->GameStart();
            g->GameEntrancesComplete();
        }
    }
};

// Makes a game from its template and arranges its start. Null, with an error in the log, both when
// the template cannot be made and when its root carries no kit::Game; no starter is created then.
kit::Game* MakeGame(const std::string& key) {
    GameObject* go = platform::Templates::Instantiate(key);
    kit::Game* game = go ? go->GetComponent<kit::Game>() : nullptr;
    if (!game) {
        platform::Log::Error("Developer scene: the game template " + key + " made no game");
        return nullptr;
    }
    // The starter sits on an object of its own, so the game's object gets no extra component.
    // Setting the field after AddComponent is early enough, because StartGame reads it a frame
    // later.
    GameObject::Create("DemoGameStarter")->AddComponent<DemoGameStarter>()->game = game;
    return game;
}

platform::ui::Button* DevButton(platform::Transform* canvas, const std::string& label, Vector2 anchor,
                                Vector2 pos, platform::Color color) {
    // The label serves as both object name and caption. Buttons are 250 wide, so neighbours need
    // centres more than 250 apart: the particle demo uses 280, the entrance effects 270.
    return ShellUi::TextButton(label, canvas, anchor, pos, {250.0f, 110.0f}, label, color, 38.0f);
}

// ---- text dances: one row per dance, each text on its own holder

struct DanceRow {
    const char* word;
    // Switches on the row's dance. The lambdas in the table capture nothing, so a plain function
    // pointer can hold them.
    void (*set)(EffectVertexAnimDemos&);
};
// clang-format off
const std::array<DanceRow, 5> kDances = {{
    {"Run",    [](EffectVertexAnimDemos& d) { d.doRunTest = true; }},
    {"Hop",    [](EffectVertexAnimDemos& d) { d.doHopTest = true; }},
    {"Wobble", [](EffectVertexAnimDemos& d) { d.doWobbleTest = true; }},
    {"Inch",   [](EffectVertexAnimDemos& d) { d.doInchTest = true; }},
    {"Tap",    [](EffectVertexAnimDemos& d) { d.doTapTest = true; d.tapDelay = 0.5f; }},
}};
// clang-format on
constexpr std::array<platform::Color, 5> kDanceColors{
    kit::kInk, platform::Color::FromBytes(0xE0, 0x3A, 0x6E), platform::Color::FromBytes(0x2E, 0x8B, 0x57),
    platform::Color::FromBytes(0xE0, 0x7A, 0x10), platform::Color::FromBytes(0x2A, 0x6F, 0xD8)};

void BuildTextDances(const devscenes::DevServices&) {
    for (size_t i = 0; i < kDances.size(); ++i) {
        GameObject* holder = GameObject::Create(std::string("Holder") + kDances[i].word);
        // Rows are 3 units apart and centred on the middle of the screen: y runs 6, 3, 0, -3, -6.
        // kDances and kDanceColors are read with the same index, so a new dance needs a colour
        // too.
        holder->transform()->SetPosition({-11.0f, 6.0f - 3.0f * static_cast<float>(i), 0.0f});
        platform::TextMesh* text =
            kit::TextChild(holder->transform(), kDances[i].word, 16.0f, kDanceColors[i], {8.0f, 2.6f}, 2);
        text->text = kDances[i].word;
        text->gameObject()->AddComponent<TextVertexUtils>();
        // Each text gets its own EffectVertexAnimDemos with one dance switched on, so the five run
        // side by side without sharing flags.
        kDances[i].set(*text->gameObject()->AddComponent<EffectVertexAnimDemos>());
    }
}

// ---- the two demo games

void BuildParticleDemo(const devscenes::DevServices& services) {
    kit::Game* made = MakeGame(ParticleEffDemoGameView::kTemplate);
    // A null from MakeGame passes through the cast as null, so this one check covers a failed
    // template and a game of another class.
    auto* game = dynamic_cast<ParticleEffDemoGameView*>(made);
    // Without a canvas the demo still runs, just without its two buttons.
    if (!game || !services.canvas) return;
    // The view lives as long as the game the ref watches.
    platform::Ref<kit::Game> ref(made);
    platform::ui::Button* bg =
        DevButton(services.canvas, "BG", {1.0f, 0.0f}, {-170.0f, 90.0f}, ShellUi::kSky);
    // The raw pointer is captured because ChangeBackground belongs to the view class; the Ref
    // beside it tells whether that pointer may still be used. The second button works the same
    // way.
    bg->onClick.AddListener([ref, game] {
        if (ref) game->ChangeBackground();
    });
    platform::ui::Button* pt =
        DevButton(services.canvas, "PT", {1.0f, 0.0f}, {-450.0f, 90.0f}, ShellUi::kBerry);
    pt->onClick.AddListener([ref, game] {
        if (ref) game->ChangePart();
    });
    game->bgButt = bg;
    game->ptButt = pt;
}

// The result can be ignored: MakeGame has already logged a failure and attached the starter on
// success.
void BuildEffectsDemo(const devscenes::DevServices&) { MakeGame(EffectsDemoGameView::kTemplate); }

// ---- entrance effects on a row of fruit

constexpr std::array<const char*, 5> kFruit{"icon_apple", "icon_banana", "icon_cherry", "icon_grapes",
                                            "icon_strawberry"};

struct EffectButton {
    const char* label;
    // A pointer to a member function, so that a row can name the method to call; the button's
    // listener applies it to the control.
    void (EffectTestControl::*run)();
};
// clang-format off
const std::array<EffectButton, 7> kEffectButtons = {{
    {"Reset",  &EffectTestControl::ResetItems},
    {"All on", &EffectTestControl::turnAllOn},
    {"Scale",  &EffectTestControl::ScaleIn},
    {"Pop",    &EffectTestControl::PopIn},
    {"F-Pop",  &EffectTestControl::FadePopIn},
    {"Stamp",  &EffectTestControl::FadeStampIn},
    {"Blur",   &EffectTestControl::BlurIn},
}};
// clang-format on

void BuildEffectTest(const devscenes::DevServices& services) {
    GameObject* root = GameObject::Create("EffectTest");
    // The effects set the sprites' own scale to 1: the row itself is drawn at twice the size.
    root->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    auto* control = root->AddComponent<EffectTestControl>();
    for (size_t i = 0; i < kFruit.size(); ++i) {
        // Local positions -5 to 5 in steps of 2.5; the root's scale of 2 spreads the row from -10
        // to 10 in the scene.
        const float x = -5.0f + 2.5f * static_cast<float>(i);
        platform::SpriteRenderer* sprite =
            kit::PictureChild(root->transform(), kFruit[i], kFruit[i], {x, 0.5f, 0.0f}, 1.0f, 2);
        // Both lists get the same objects in the same order.
        control->allSprites1.emplace_back(sprite->gameObject());
        control->testSprites1.emplace_back(sprite->gameObject());
    }
    if (!services.canvas) return;
    platform::Ref<EffectTestControl> ref(control);
    for (size_t i = 0; i < kEffectButtons.size(); ++i) {
        // Seven buttons, 270 apart and centred on the bottom edge: -810 for the first, 0 for the
        // fourth, 810 for the last. Another button would need a new start value to keep the row
        // centred.
        const float x = -810.0f + 270.0f * static_cast<float>(i);
        // Copied out of the table so that the listener carries the method itself rather than the
        // loop index.
        const auto run = kEffectButtons[i].run;
        // The first two buttons, which set the row up, are sky-coloured; those that play an
        // entrance are grass-coloured. Moving a row of kEffectButtons can therefore change its
        // colour.
        DevButton(services.canvas, kEffectButtons[i].label, {0.5f, 0.0f}, {x, 110.0f},
                  i < 2 ? ShellUi::kSky : ShellUi::kGrass)
            ->onClick.AddListener([ref, run] {
                if (EffectTestControl* c = ref.get()) (c->*run)();
            });
    }
}

// ---- background load and fades

void BuildBgCreate(const devscenes::DevServices&) {
    GameObject* root = GameObject::Create("BgCreateTest");
    const std::string key = shelltemplates::GameBgKey(Constants::GAME_CATEGORIES::MATH);
    // The loader has to be a child of the root, because BgCreateTest searches the objects under it
    // when it starts. If the loader is missing, the component is added all the same and logs a
    // warning of its own.
    if (!platform::Templates::Instantiate(key, root->transform()))
        platform::Log::Error("Developer scene: no background loader " + key);
    root->AddComponent<BgCreateTest>();
}

// ---- the sticker book's drop

void BuildStickerBookDrop(const devscenes::DevServices&) {
    GameObject* step = platform::Templates::Instantiate(StickerBookGameView::kTemplate);
    // Game and view are looked up separately, and either may be null. The tester is created in
    // each case and receives null for what was not found.
    auto* game = step ? step->GetComponent<kit::Game>() : nullptr;
    auto* view = step ? step->GetComponent<StickerBookGameView>() : nullptr;
    if (!game) platform::Log::Error("Developer scene: the sticker-book step could not be made");
    auto* tester = GameObject::Create("StickerBookTester")->AddComponent<StickerBookTester>();
    tester->stickerBookGame = game;
    tester->stickerbook = view ? view->book : nullptr;
}

// Registering stores the name and the function; the content is built when a scene is opened by
// that name. Names must differ, since DevSceneNames lists a repeated one once.
const devscenes::DevSceneRegistrar kTextDances("DevTextDances", BuildTextDances);
const devscenes::DevSceneRegistrar kParticleDemo("DevParticleDemo", BuildParticleDemo);
const devscenes::DevSceneRegistrar kEffectsDemo("DevEffectsDemo", BuildEffectsDemo);
const devscenes::DevSceneRegistrar kEffectTest("DevEntranceEffects", BuildEffectTest);
const devscenes::DevSceneRegistrar kBgCreate("DevBackgroundFades", BuildBgCreate);
const devscenes::DevSceneRegistrar kStickerBook("DevStickerBookDrop", BuildStickerBookDrop);

}  // namespace

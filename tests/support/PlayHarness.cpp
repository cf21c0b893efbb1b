/*
 * Runs the whole game in a test, from the loader scene to a chosen game, with scripted taps and
 * stepped frames. Step is the heart of it: Advance and RunUntil call it, and the waits for scenes,
 * notebooks and games are built on RunUntil. OpenGame chains the stages in the order they depend
 * on each other: boot, pick the player, set scores and the game list, tap the notebook, wait for
 * the game. State lives in the GameManager and UserManager singletons, so helpers that need them
 * check for null first.
 */
#include "support/PlayHarness.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "core/GameManager.h"
#include "core/RandomUtil.h"
#include "gamekit/Game.h"
#include "gamekit/GameTile.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/backend/sdl/RendererChoice.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Settings.h"
#include "platform/time/Time.h"
#include "platform/ui/EventInterfaces.h"
#include "shell/GameController.h"
#include "shell/GameQueue.h"
#include "shell/GameSelectView.h"
#include "shell/MonkeyButton.h"
#include "shell/StickerBookGameView.h"
#include "shell/UserManager.h"
#include "support/GameSolver.h"

namespace testing_support {

namespace {

constexpr const char* kDefaultPlayer = "Player";

// Makes the default player (added once) the active one and opens the game scene.
void PlayAsDefaultPlayer() {
    UserManager* users = UserManager::instance();
    GameManager* hub = GameManager::instance();
    if (!users || !hub) return;
    // The player is added only when missing, so a second run in the same process reuses it. It has
    // to be loaded before the game scene is opened.
    if (!users->UserExists(kDefaultPlayer)) users->AddUserStub(kDefaultPlayer);
    users->LoadUser(kDefaultPlayer);
    hub->StartGoToGames();
}

// The stand-in home screen's one button.
class DefaultPlayerButton : public platform::Component, public platform::ui::IPointerClickHandler {
public:
    void OnPointerClick(platform::ui::PointerEventData& /*eventData*/) override { PlayAsDefaultPlayer(); }
};

bool standInRegistered = false;

}  // namespace

bool PlayHarness::EnsureHomeScreen() {
    if (platform::SceneManager::HasScene("SceneSplash") && !standInRegistered) return false;
    standInRegistered = true;
    platform::SceneManager::RegisterScene("SceneSplash", [] {
        platform::GameObject* button = platform::GameObject::Create("DefaultPlayerButton");
        button->AddComponent<platform::BoxCollider2D>()->size = {4.0f, 4.0f};
        button->AddComponent<DefaultPlayerButton>();
    });
    return true;
}

bool PlayHarness::DefaultPackExists() {
    return std::filesystem::exists(std::filesystem::path(GAME_PACK_DIR) / "catalogue.json");
}

PlayHarness::PlayHarness(PlayOptions options) : engine_(options.seed) {
    // The engine and RandomUtil get the same seed, so both sources of chance start alike for a
    // given `options.seed`.
    RandomUtil::InitRandom(options.seed);
    platform::AssetCatalogue::Main().SetPackDir(options.packDir.empty() ? std::string(GAME_PACK_DIR)
                                                                        : options.packDir);
    platform::WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    if (options.window) {
        std::string error;
        settings.vsync = options.vsync;  // stepped frames are not paced unless asked
        // The measuring tools try each renderer through the same tour.
        const char* fromEnv = std::getenv("GAME_RENDERER");
        // The option wins over the environment variable, and an empty string is passed when
        // neither is set. The null check on `fromEnv` matters because a std::string cannot be
        // built from a null pointer.
        const std::string option = !options.renderer.empty() ? options.renderer : fromEnv ? fromEnv : "";
        settings.renderer = platform::ResolveRendererPreference(
            option, platform::Settings::GetString(platform::kRendererSettingKey));
        settings.title = "Learning game";
        window_ = platform::CreateSdlWindow(settings, error);
        if (!window_) platform::Log::Error("No window for the play harness, headless instead: " + error);
    }
    // Also reached when the real window could not be made, so a machine without a display still
    // runs the test.
    if (!window_) window_ = platform::CreateHeadlessWindow(settings);
}

PlayHarness::~PlayHarness() = default;

// The home scene must be registered before the loader runs, because the wait ends only when that
// scene becomes active.
bool PlayHarness::Boot(float maxSeconds) {
    EnsureHomeScreen();
    if (!platform::SceneManager::LoadScene("SceneLoader")) return false;
    return RunUntil([] { return ActiveScene() == "SceneSplash"; }, maxSeconds);
}

void PlayHarness::StartAsDefaultPlayer() {
    if (platform::GameObject* button = FindObject("DefaultPlayerButton")) {
        TapObject(button);
    } else {
        PlayAsDefaultPlayer();
    }
}

void PlayHarness::Step(float dt) {
    // Loads finish on the worker before each frame, so a run does not depend on the machine's speed.
    platform::AssetCatalogue::Main().WaitForWorker();
    // Timing starts after the wait for the worker, so the reported seconds cover events, the
    // engine step and presenting, but not loading.
    const auto started = std::chrono::steady_clock::now();
    if (!window_->headless()) window_->PollEvents();
    engine_.Step(dt);
    window_->Present(platform::RenderSystem::CurrentFrame());
    if (stepTimer_)
        stepTimer_(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

void PlayHarness::Advance(float seconds) {
    // The small slack absorbs rounding: if the frames of a 0.5 s advance add up to 0.4999999, the
    // loop stops instead of stepping one frame too many.
    const double end = platform::Time::timeAsDouble() + seconds - 1e-6;
    while (platform::Time::timeAsDouble() < end) Step();
}

bool PlayHarness::RunUntil(const std::function<bool()>& predicate, float maxSeconds) {
    // The limit is in game time, not wall-clock time. The predicate is asked before the limit is
    // checked, so one that already holds costs no frame and one met on the last frame still
    // succeeds.
    const double end = platform::Time::timeAsDouble() + maxSeconds;
    while (!predicate()) {
        if (platform::Time::timeAsDouble() >= end) return false;
        Step();
    }
    return true;
}

void PlayHarness::TapWorld(platform::Vector3 world, int holdFrames) {
    platform::ScriptedInput::TapWorld(world, holdFrames);
}

void PlayHarness::TapObject(const platform::GameObject* object, int holdFrames) {
    if (!object) return;
    platform::Vector3 at = object->transform()->position();
    // The collider's centre is preferred because it can lie away from the object's own position,
    // and a tap must land on the collider to be noticed. Children are searched too.
    if (auto* collider = object->GetComponentInChildren<platform::Collider2D>())
        at = collider->bounds().center;
    TapWorld({at.x, at.y, 0.0f}, holdFrames);
}

platform::GameObject* PlayHarness::FindObject(const std::string& name) {
    return platform::FindGameObject(name);
}

GameTile* PlayHarness::FindTileByValue(const std::string& value) {
    for (GameTile* tile : platform::FindObjectsOfType<GameTile>()) {
        if (tile->GetStringValue() == value) return tile;
    }
    return nullptr;
}

bool PlayHarness::Settled(const std::string& scene) {
    GameManager* hub = GameManager::instance();
    return ActiveScene() == scene && hub && !hub->IsWiping();
}

// Waits for all three notebooks to be clickable, not just the wanted one: with two ready, even if
// one is `topic`, it keeps stepping. `found` is cleared on each check so that no pointer from an
// earlier frame is returned.
MonkeyButton* PlayHarness::WaitForNotebook(Constants::GAME_CATEGORIES topic, float maxSeconds) {
    MonkeyButton* found = nullptr;
    const bool landed = RunUntil(
        [&] {
            const GameSelectView* select = TopicScreen();
            if (!select || !Settled("SceneGame")) return false;
            int clickable = 0;
            found = nullptr;
            for (auto& ref : select->activeButtons) {
                if (!ref || !ref->isClickable) continue;
                ++clickable;
                if (ref->category == topic) found = ref.get();
            }
            return clickable == 3 && found != nullptr;
        },
        maxSeconds);
    return landed ? found : nullptr;
}

// True means the tap was sent, not that a game has opened; WaitForGame covers that part.
bool PlayHarness::OpenTopic(Constants::GAME_CATEGORIES topic) {
    MonkeyButton* notebook = WaitForNotebook(topic);
    if (!notebook) return false;
    Advance(0.5f);
    TapObject(notebook->gameObject());
    return true;
}

const GameSelectView* PlayHarness::TopicScreen() { return dynamic_cast<GameSelectView*>(TopicScreenGame()); }

kit::Game* PlayHarness::TopicScreenGame() {
    for (kit::Game* game : FindAll<kit::Game>())
        if (dynamic_cast<const GameSelectView*>(game)) return game;
    return nullptr;
}

platform::GameObject* PlayHarness::CurrentScreen() {
    GameManager* hub = GameManager::instance();
    GameController* controller = hub ? hub->activeController.get() : nullptr;
    return controller ? controller->currentGame.get() : nullptr;
}

// Pass the game just played as `after` to wait until another one replaces it. The topic screen
// does not end the wait, while the sticker book ends it at once with null, without using up
// `maxSeconds`.
kit::Game* PlayHarness::WaitForGame(const kit::Game* after, float maxSeconds) {
    kit::Game* game = nullptr;
    bool other = false;
    RunUntil(
        [&] {
            platform::GameObject* screen = CurrentScreen();
            game = screen ? screen->GetComponent<kit::Game>() : nullptr;
            other = dynamic_cast<StickerBookGameView*>(game) != nullptr;
            if (other) return true;
            return game && game != after && !dynamic_cast<GameSelectView*>(game);
        },
        maxSeconds);
    return other ? nullptr : (game != after ? game : nullptr);
}

Constants::GAMES PlayHarness::CurrentGameKind() {
    GameManager* hub = GameManager::instance();
    GameQueue* queue = hub ? hub->GetGameQueue() : nullptr;
    // FINISHED is also the answer when there is no queue, so callers cannot tell the two cases
    // apart.
    return queue ? queue->currentGame : Constants::GAMES::FINISHED;
}

::testing::AssertionResult PlayHarness::PlayGameOnScreen(kit::Game& game, float maxSeconds) {
    GameDriver driver(*this);
    return PlayToEnd(CurrentGameKind(), game, driver, maxSeconds);
}

// Replaces the first-run list of one topic and leaves the others as they are; topics besides
// reading and math share the misc list. OpenGame calls it before tapping the notebook, so the list
// is in place when the topic opens.
void PlayHarness::ForceFirstRun(Constants::GAME_CATEGORIES topic,
                                const std::vector<Constants::GAMES>& games) {
    GameManager* hub = GameManager::instance();
    GameQueue* queue = hub ? hub->GetGameQueue() : nullptr;
    if (!queue) return;
    std::vector<Game> list;
    for (Constants::GAMES g : games) list.push_back(Game{g});
    switch (topic) {
        case Constants::GAME_CATEGORIES::READING:
            queue->firstRunReading = list;
            break;
        case Constants::GAME_CATEGORIES::MATH:
            queue->firstRunMath = list;
            break;
        default:
            queue->firstRunMisc = list;
            break;
    }
}

void PlayHarness::SetAllKnackScores(float score) {
    UserManager* users = UserManager::instance();
    if (!users || !users->activeUser) return;
    // Walks the enum by number from SHAPES to COLORS, both included, so a category placed outside
    // that range would keep its old score. It needs an active user, hence a call after the player
    // is loaded.
    for (int k = static_cast<int>(Constants::KNACK_CATEGORIES::SHAPES);
         k <= static_cast<int>(Constants::KNACK_CATEGORIES::COLORS); ++k)
        users->activeUser->knackScores[k] = score;
}

std::string PlayHarness::ActiveScene() { return platform::SceneManager::ActiveSceneName(); }

bool PlayHarness::Screenshot(const std::string& path) { return window_->SaveScreenshot(path); }

// Failures are recorded with ADD_FAILURE, which does not stop the test, so the caller must check
// for null. A `difficulty` of 0 or less leaves the player's scores untouched.
kit::Game* PlayHarness::OpenGame(Constants::GAME_CATEGORIES topic, const std::vector<Constants::GAMES>& games,
                                 int difficulty) {
    if (!Boot(15.0f)) {
        ADD_FAILURE() << "the first scene did not reach the home screen";
        return nullptr;
    }
    StartAsDefaultPlayer();
    if (!RunUntil([] { return Settled("SceneGame"); }, 15.0f)) {
        ADD_FAILURE() << "the topic screen never came";
        return nullptr;
    }
    if (difficulty > 0) SetAllKnackScores(ScoreForDifficulty(difficulty));
    ForceFirstRun(topic, games);
    if (!OpenTopic(topic)) {
        ADD_FAILURE() << "the notebook never became tappable";
        return nullptr;
    }
    kit::Game* game = WaitForGame(nullptr, 60.0f);
    if (!game) ADD_FAILURE() << "no game came after the notebook";
    return game;
}

}  // namespace testing_support

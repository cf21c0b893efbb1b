#include "support/PlayHarness.h"

#include <filesystem>

#include "core/GameManager.h"
#include "core/RandomUtil.h"
#include "gamekit/GameTile.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/EventInterfaces.h"
#include "shell/UserManager.h"

namespace testing_support {

namespace {

constexpr const char* kDefaultPlayer = "Player";

// Makes the default player (added once) the active one and opens the game scene.
void PlayAsDefaultPlayer() {
    UserManager* users = UserManager::instance();
    GameManager* hub = GameManager::instance();
    if (!users || !hub) return;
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
    RandomUtil::InitRandom(options.seed);
    platform::AssetCatalogue::Main().SetPackDir(options.packDir.empty() ? std::string(GAME_PACK_DIR)
                                                                        : options.packDir);
    platform::WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    window_ = platform::CreateHeadlessWindow(settings);
}

PlayHarness::~PlayHarness() = default;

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

void PlayHarness::Step() {
    // Loads finish on the worker before each frame, so a run does not depend on the machine's speed.
    platform::AssetCatalogue::Main().WaitForWorker();
    engine_.Step();
    window_->Present(platform::RenderSystem::CurrentFrame());
}

void PlayHarness::Advance(float seconds) {
    const double end = platform::Time::timeAsDouble() + seconds - 1e-6;
    while (platform::Time::timeAsDouble() < end) Step();
}

bool PlayHarness::RunUntil(const std::function<bool()>& predicate, float maxSeconds) {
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

std::string PlayHarness::ActiveScene() { return platform::SceneManager::ActiveSceneName(); }

bool PlayHarness::Screenshot(const std::string& path) { return window_->SaveScreenshot(path); }

}  // namespace testing_support

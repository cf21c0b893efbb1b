// The game hub: registry, per-topic tables, knack queries, the finger watch and the scene changes.

#include "core/GameManager.h"

#include <exception>

#include "core/EventManager.h"
#include "core/InputManager.h"
#include "core/KnackManager.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Bound.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "shell/AgeChecker.h"
#include "shell/GameController.h"
#include "shell/GameQueue.h"
#include "shell/HomeButton.h"
#include "shell/LoadWipeAnimator.h"
#include "shell/StickerBook.h"

namespace {
constexpr float kBackButtonFadeSeconds = 0.125f;
constexpr float kCoveredWaitSeconds = 0.5f;
constexpr float kFingerReleaseSeconds = 1.0f;

bool SceneShowsBackButton(const std::string& sceneName) {
    return sceneName == "SceneGame" || sceneName == "SceneStickerBook";
}
}  // namespace

void GameManager::Awake() {
    if (!SingletonAwake()) return;
    // The result is a shift towards smaller x, 1.75 on a screen of aspect 2.2 for example. It is
    // subtracted from the present value, so running this line twice would move the character
    // twice.
    monkeyStartPos.x -= RefreshContentScale();
    ageChecker = ageCheckerGoogle;
    knackManager = GetComponent<KnackManager>();
}

void GameManager::Start() { platform::Input::SetMultiTouchEnabled(true); }

void GameManager::Update() {
    // Frees a finger that claimed the drag when no component ends it (a gesture of a game's own).
    if (GetActiveFinger() < 0) return;
    // The timer grows while a finger is claimed and goes back to zero in a frame with a touch, so
    // the claim is dropped after more than one second in a row without one.
    touchTimer += platform::Time::deltaTime();
    if (platform::Input::touchCount() > 0 || platform::Input::GetMouseButtonDown(0)) {
        touchTimer = 0.0f;
    } else if (touchTimer > kFingerReleaseSeconds) {
        SetActiveFinger(-1);
        touchTimer = 0.0f;
    }
}

float GameManager::RefreshContentScale() {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) {
        platform::Log::Warning("No main camera to measure the screen shape; the character keeps its place");
        return 0.0f;
    }
    // Widened as it is: an aspect of exactly 2.1f lies just below 2.1.
    const double aspect = static_cast<double>(camera->aspect());
    if (aspect >= 2.1) return 1.75f;
    if (aspect >= 2.05) return 1.6f;
    if (aspect >= 1.8) return 1.0f;
    if (aspect >= 1.7) return 0.0f;
    // Narrow screens show more of the world instead of moving the character.
    gameContentScale = kNarrowContentScale;
    camera->orthographicSize = kNarrowOrthographicSize;
    return 0.0f;
}

GameQueue* GameManager::GetGameQueue() const {
    GameQueue* queue = GetComponent<GameQueue>();
    if (!queue) platform::Log::Warning("GameManager has no GameQueue on its object");
    return queue;
}

Constants::GAME_CATEGORIES GameManager::GetActiveCategory() const {
    GameQueue* queue = GetGameQueue();
    return queue ? queue->currentGameCategory : Constants::GAME_CATEGORIES::NONE;
}

void GameManager::ClearActiveCategory() {
    if (GameQueue* queue = GetGameQueue()) queue->currentGameCategory = Constants::GAME_CATEGORIES::NONE;
}

// While the demo category is current, the requested category is ignored: the demo queue is set
// again, and SetDemoQueue also asks for the change to the games scene. SelectGameType sets the
// queue without this check.
void GameManager::SetActiveCategory(Constants::GAME_CATEGORIES category) {
    GameQueue* queue = GetGameQueue();
    if (!queue) return;
    if (queue->currentGameCategory == Constants::GAME_CATEGORIES::DEMO) {
        SetDemoQueue();
    } else {
        queue->SetQueue(category);
    }
}

void GameManager::SelectGameType(Constants::GAME_CATEGORIES selectedCat) {
    if (GameQueue* queue = GetGameQueue()) queue->SetQueue(selectedCat);
}

void GameManager::SetDemoQueue() {
    GameManager* hub = instance();
    if (!hub) return;
    if (GameQueue* queue = hub->GetGameQueue()) queue->SetDemoQueue();
    StartGoToGames();
}

void GameManager::HideBackButton() {
    if (backButton) backButton->HideButtons();
}

void GameManager::ShowBackButton() {
    if (backButton) backButton->ShowSimpleButton();
}

int GameManager::GetActiveFinger() const {
    InputManager* input = InputManager::instance();
    return input ? input->draggingFingerIndex : -1;
}

void GameManager::SetActiveFinger(int i) {
    if (InputManager* input = InputManager::instance()) input->draggingFingerIndex = i;
}

// Answers 0 when Awake found no KnackManager on the hub's object.
float GameManager::GetSingleKnackScore(Constants::KNACK_CATEGORIES category) const {
    return knackManager ? knackManager->GetIndividualCategoryScore(category) : 0.0f;
}

float GameManager::GetAggregateKnackScore(const std::vector<Constants::KNACK_CATEGORIES>& categories) const {
    return knackManager ? knackManager->GetAggregateCategoryScore(categories) : 0.0f;
}

// ---- navigation ----

bool GameManager::IsWiping() const { return wipeRoutine && platform::IsRoutineRunning(wipeRoutine); }

// The operation name is used for the log line alone. Methods that clean up before a wipe ask here
// first, because StartBasicWipe would refuse the wipe only after the cleanup had been done.
bool GameManager::NavigationAllowed(const char* operation) const {
    if (!IsWiping()) return true;
    platform::Log::Info(std::string(operation) + " ignored: a scene change is already running");
    return false;
}

void GameManager::ClearGameFlowListeners() {
    if (activeBook) activeBook->ClearEventListeners();
    if (activeController) activeController->CleanupEventListeners();
}

void GameManager::StartGoToGames() { StartBasicWipe("SceneGame", nullptr, "#77ff77"); }

void GameManager::StartGoToStickers() { StartBasicWipe("SceneStickerBook", nullptr, "#77ff77"); }

void GameManager::StartGoToBadges() { StartBasicWipe("SceneBadges", nullptr, "#77ff77"); }

// The order matters: the check comes before anything is torn down, and KillAll comes before
// StartBasicWipe, since the wipe starts tweens of its own, the button fade among them, that would
// be killed with the rest.
void GameManager::StartReturnToSplash() {
    if (!NavigationAllowed("StartReturnToSplash")) return;
    ClearGameFlowListeners();
    if (EventManager* events = EventManager::instance()) events->TriggerHandleGameQuit();
    platform::Tweens::KillAll(false);
    StartBasicWipe("SceneSplash", nullptr, "#ffff77");
}

void GameManager::StartGoToTopics() {
    if (!NavigationAllowed("StartGoToTopics")) return;
    platform::Log::Info("GO TO TOPICS");
    ClearActiveCategory();
    // The way back must not depend on a game that fails while it is being stopped.
    try {
        StopPlay();
    } catch (const std::exception& e) {
        platform::Log::Warning(std::string("Stopping play before the topics failed: ") + e.what());
    }
    ClearGameFlowListeners();
    if (EventManager* events = EventManager::instance()) events->TriggerHandleGameQuit();
    platform::Tweens::KillAll(false);
    SilenceMusic();
    StartBasicWipe("SceneGame", nullptr, "#777777");
}

void GameManager::OpenParentMenu() {
    // The lambda holds its own Ref and tests it, because it runs later, when the wipe has covered
    // the screen, and the gate may be gone by then.
    platform::Ref<AgeChecker> gate = ageChecker;
    StartBasicWipe(
        "SceneSettings",
        [gate] {
            if (gate) gate->CloseAgeChecker();
        },
        "#ff7777");
}

// The check comes before DisabledTutorialMode, so that a press during a running wipe changes
// nothing. backTarget then decides the way: any value other than SceneSplash leads to the topics.
void GameManager::StartHomeButtonClicked() {
    if (!NavigationAllowed("StartHomeButtonClicked")) return;
    DisabledTutorialMode();
    if (backTarget == "SceneSplash") {
        HideBackButton();
        StartReturnToSplash();
    } else {
        StartGoToTopics();
    }
}

void GameManager::ShowParentMenu() {
    ShowAgeChecker(platform::BoundTo(this, &GameManager::OpenParentMenu),
                   "You must be 18+ to access accounts.");
}

void GameManager::ShowAgeChecker(Callback correctCallback, const std::string& instructs) {
    // Without a gate the callback is dropped rather than run, so what lies behind it, such as
    // OpenParentMenu, stays closed.
    if (!ageChecker) {
        platform::Log::Warning("GameManager has no age gate to open");
        return;
    }
    ageChecker->OpenAgeChecker(std::move(correctCallback), instructs);
}

void GameManager::StartBasicWipe(const std::string& targetScene, Callback callback,
                                 const std::string& wipeColor) {
    if (!NavigationAllowed("DoBasicWipe")) return;
    // IsWiping looks at the routine stored here, which is what makes further scene changes be
    // refused until this one has finished uncovering.
    wipeRoutine = StartRoutine(DoBasicWipe(targetScene, std::move(callback), wipeColor));
}

void GameManager::FadeBackButtonFor(const std::string& sceneName) {
    HomeButton* button = backButton.get();
    if (!button) return;
    // The tween callbacks work through a Ref, as the button may be destroyed while the fade runs;
    // a lost button reads as alpha 0 and ignores writes.
    platform::Ref<HomeButton> ref(button);
    platform::Tweens::Kill(button);  // an earlier fade must not hide the button after this one
    auto getAlpha = [ref] { return ref ? ref->PictureAlpha() : 0.0f; };
    auto setAlpha = [ref](float a) {
        if (ref) ref->SetPictureAlpha(a);
    };
    if (SceneShowsBackButton(sceneName)) {
        // The object is switched on before it fades in. On the way out it is switched off when the
        // fade has finished, so the fade can be seen.
        button->gameObject()->SetActive(true);
        platform::Tween::To<float>(getAlpha, setAlpha, 1.0f, kBackButtonFadeSeconds).SetTarget(button);
    } else {
        platform::Tween::To<float>(getAlpha, setAlpha, 0.0f, kBackButtonFadeSeconds)
            .SetTarget(button)
            .OnComplete([ref] {
                if (ref) ref->gameObject()->SetActive(false);
            });
    }
}

// The parameters are taken by value because the routine continues after StartBasicWipe has
// returned, when references to the caller's arguments could dangle. It starts the button fade and
// the cover, waits, loads the scene, lets the cover finish and then uncovers.
platform::Routine GameManager::DoBasicWipe(std::string targetScene, Callback callback,
                                           std::string wipeColor) {
    FadeBackButtonFor(targetScene);
    platform::Tween cover;
    if (loader) {
        cover = loader->DOSettingsWipeEnter(callback);
        if (!wipeColor.empty()) loader->SetColor(wipeColor);
    } else if (callback) {
        callback();  // nothing to cover the screen with: it counts as covered now
    }
    co_await platform::Wait(kCoveredWaitSeconds);

    // Uncovering replaces the cover fade, so the cover must have ended (and called back) before
    // either uncover below starts.
    auto load = platform::SceneManager::LoadSceneAsync(targetScene);
    if (!load) {
        // The screen under the wipe stays; uncover it as it was, without announcing a new scene.
        const std::string current = platform::SceneManager::ActiveSceneName();
        platform::Log::Error("Scene change to " + targetScene + " failed; staying on " + current);
        // The button was already faded for the target scene, so it is faded again for the one that
        // stays. If a change from SceneGame to SceneSettings fails, the button was on its way out
        // and returns to alpha 1.
        FadeBackButtonFor(current);
        if (cover.IsActive()) co_await cover.WaitForCompletion();
        if (loader) co_await loader->DoSettingsWipeExit(false).WaitForCompletion();
        co_return;
    }
    // The scene change itself releases what only the old scene held.
    while (!load->isDone()) co_await platform::NextFrame();
    // The load may finish before or after the cover; in the second case there is nothing left to
    // wait for.
    if (cover.IsActive()) co_await cover.WaitForCompletion();
    // The wipe counts as running until it has uncovered, so a new one cannot cut its fade short.
    if (loader) co_await loader->DoSettingsWipeExit().WaitForCompletion();
}

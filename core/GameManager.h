#pragma once
// The always-alive hub: registry of what is active right now (controller, game, character, sticker
// book), the shared screen pieces, the per-topic tables, the flags the game flow and the sticker book
// share, knack-score queries, the drag-finger watch and every scene change, each behind the same wipe.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/GenericDictionary.h"
#include "core/Singleton.h"
#include "platform/math/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class AgeChecker;
namespace kit {
class Game;
}
class GameController;
class GameQueue;
class GameSplash;
class GenConfirmationWindow;
class HomeButton;
class KnackManager;
class LoadWipeAnimator;
class MonkeyController;
class StickerBook;

class GameManager : public Singleton<GameManager> {
public:
    using TemplateKey = std::string;  // key of a registered template
    using Callback = std::function<void()>;

    static constexpr float kNarrowContentScale = 0.65f;
    static constexpr float kNarrowOrthographicSize = 11.0f;

    platform::Ref<platform::GameObject> backTutorial;
    platform::Ref<HomeButton> backButton;
    platform::Ref<AgeChecker> ageChecker;
    platform::Ref<AgeChecker> ageCheckerGoogle;
    platform::Ref<LoadWipeAnimator> loader;
    platform::Ref<GameController> activeController;
    platform::Ref<StickerBook> activeBook;
    platform::Ref<kit::Game> activeGame;
    platform::Ref<MonkeyController> activeMonkey;
    platform::Ref<KnackManager> knackManager;
    platform::Ref<GameSplash> splashScreen;
    platform::Vector3 monkeyStartPos;
    GenericDictionary<Constants::GAME_CATEGORIES, TemplateKey> monkeyPrefabs;
    GenericDictionary<Constants::GAME_CATEGORIES, TemplateKey> gameBgs;
    GenericDictionary<Constants::GAME_CATEGORIES, std::shared_ptr<platform::Sprite>> overlayTile;
    GenericDictionary<Constants::GAME_CATEGORIES, platform::Vector2> overlayTilePositions;
    GenericDictionary<Constants::GAME_CATEGORIES, platform::Vector2> overlayTileScales;
    TemplateKey paperBG;
    bool testingQueue = false;
    bool testingDemo = false;
    float touchTimer = 0.0f;
    float nextScreenDelay = 0.0f;
    bool newSticker = false;
    TemplateKey stickerBookEntrance;
    bool newStickerDragDisabled = false;
    bool disableFirstPlayQueue = false;
    int maxStickersPerPage = 30;
    std::string backTarget = "SceneSplash";
    platform::Ref<GenConfirmationWindow> alertWindow;
    bool playStarted = false;
    bool inTutorialMode = true;
    // Scale of game content; smaller on screens narrower than 1.7, where the camera shows more.
    float gameContentScale = 1.0f;

    // The character's x offset for the current screen shape (wider screens: further left).
    float RefreshContentScale();

    Constants::GAME_CATEGORIES GetActiveCategory() const;
    void ClearActiveCategory();
    void SetActiveCategory(Constants::GAME_CATEGORIES category);
    void SelectGameType(Constants::GAME_CATEGORIES selectedCat);
    void SetDemoQueue();
    GameQueue* GetGameQueue() const;

    void HideBackButton();
    void ShowBackButton();

    // Index of the touch that owns the one drag of the app; -1 for none.
    int GetActiveFinger() const;
    void SetActiveFinger(int i);

    float GetSingleKnackScore(Constants::KNACK_CATEGORIES category) const;
    float GetAggregateKnackScore(const std::vector<Constants::KNACK_CATEGORIES>& categories) const;

    // Navigation. Each starts one wipe and returns at once; asked for while a wipe runs, it is ignored.
    void StartGoToGames();
    void StartGoToStickers();
    void StartGoToBadges();
    void StartReturnToSplash();
    void StartGoToTopics();
    void OpenParentMenu();
    void StartHomeButtonClicked();
    void ShowParentMenu();
    void ShowAgeChecker(Callback correctCallback, const std::string& instructs);

    // The back-button hint of the sticker book: the voice asks for the back button, then the button
    // bounces every 2 s (doBounce) or the hand taps it once.
    void DoBackTutorial(bool doBounce);
    void SetTutorialMode();
    platform::Routine TutorialModeCo();
    void DisabledTutorialMode();

    // The one scene change: covers, loads `targetScene`, uncovers. Ignored while another runs.
    void StartBasicWipe(const std::string& targetScene, Callback callback, const std::string& wipeColor);
    bool IsWiping() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    platform::Routine DoBasicWipe(std::string targetScene, Callback callback, std::string wipeColor);
    // Refuses a navigation while a wipe runs, so two scene loads never overlap.
    bool NavigationAllowed(const char* operation) const;
    // Back button shown for screens that lead back, faded away and hidden for the others.
    void FadeBackButtonFor(const std::string& sceneName);
    // Clears what listens on the game flow's events before the scene goes.
    void ClearGameFlowListeners();
    // Halts the character and the running game before leaving for the topics.
    void StopPlay();
    void SilenceMusic();

    platform::RoutineHandle wipeRoutine;

    // The back-button hint keeps one rest pose of the button, whatever a bounce is doing when the
    // next one starts, and one bounce loop at a time.
    void RememberBackButtonRest();
    void RestoreBackButtonRest();
    void BounceBackButton(float initialScale);
    void StartTutorialLoop();
    platform::RoutineHandle tutorialLoop;
    bool tutorialLoopWindingDown = false;
    bool backButtonRestKnown = false;
    platform::Vector2 backButtonRestPosition;
    platform::Vector3 backButtonRestScale{1.0f, 1.0f, 1.0f};
};

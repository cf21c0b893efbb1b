#pragma once
// The game scene's controller: shows the topic screen, starts the run of games of the topic the child
// opens, creates each game from its template, hands each ended game over to the next one through the
// slide transition, and brings in the sticker-book step after the last game. It also owns the two pieces
// of scenery that travel from screen to screen: the tinted paper and the topic's overlay tile.

#include <functional>
#include <memory>
#include <string>

#include "core/Constants.h"
#include "core/GenericDictionary.h"
#include "platform/math/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Await.h"
#include "platform/time/Routine.h"
#include "shell/GameBg.h"

namespace kit {
class Game;
}
class GameQueue;
class MonkeyController;

class GameController : public platform::Component {
public:
    using Callback = std::function<void()>;

    static constexpr float kLaterGameX = 29.0f;  // plus watercolorEdgeBleed: off screen on every shape
    static constexpr float kWalkTargetX = 4.95f;
    static constexpr float kDropInDuration = 1.1f;
    static constexpr float kDropInDelay = 2.0f;
    static constexpr float kPrefadeSeconds = 1.0f;
    static constexpr float kPrepDelay = 0.4f;
    static constexpr float kNextGameWait = 1.0f;
    static constexpr float kStickerBookWait = 3.0f;
    static constexpr float kFadeOutSeconds = 0.125f;
    static constexpr float kWinMessageDelay = 0.7f;
    static constexpr float kWalkSplit = 0.39f;

    // The template key of a game: the name of its id ("MEMORY", "FIND_BALLOONS", ...).
    static std::string GameTemplateKey(Constants::GAMES id);

    // ---- scene values
    float initialStartDelay = 0.6f;
    float monkeyTransitionAnimOffset = 0.0f;
    float transitionAnimDurationHorizontal = 1.5f;
    // 0: both slides keep pace, so no gap opens between the two backgrounds.
    float newScreenAnimExtraDuration = 0.0f;
    platform::Ref<platform::SpriteRenderer> gameOverlay;
    std::string overlayPrefab;
    platform::Ref<platform::SpriteRenderer> gameBG;
    std::string winMessagePrefab;
    GenericDictionary<Constants::GAMES, std::string> gamePrefabs;  // game id to template key
    float watercolorEdgeBleed = 1.0f;
    float gameTransitionStartDelay = 0.25f;
    std::shared_ptr<platform::Sprite> standardPaperSprite;
    std::shared_ptr<platform::Sprite> texturePaperSprite;
    platform::Ref<platform::GameObject> selectBG;
    platform::Ref<platform::GameObject> currentGame;  // set in the scene to the topic screen

    // ---- run-time values
    platform::Ref<GameQueue> activeQueue;
    platform::Ref<MonkeyController> monkeyAnimator;
    platform::Vector3 monkeyStartPos;
    platform::Ref<platform::GameObject> prevGameTmp;
    GameBg::BgSet usedBGs;
    int bgInSequence = 0;
    bool doingCategoryHandoff = false;
    bool gameSceneReady = false;
    bool gameSceneStarted = false;

    // ---- event handlers
    void GameSceneReady();
    void HandlePrepNextTopic();
    void HandleNextTopic(platform::GameObject* selectGameScreen);
    void HandleGameEnd(platform::GameObject* endedGame, bool doCategoryHandoff);

    // Leaving the scene: the current game's listeners and the controller's own handlers go.
    void CleanupEventListeners();
    // Template key of the next game of the run; empty once the run is over.
    std::string SetNextGame();
    void SetFirstGame();
    void HandleGameSceneReady();
    // The topic opening, from the notebook's first move to the first game's start.
    platform::Routine HandlePrepNextTopicDelay();
    // The topic's drawings dim; a second later the first game takes over the topic screen's scenery.
    platform::Routine callSetGameAndPrefade(platform::Ref<kit::Game> prev, platform::Ref<kit::Game> next);
    void SetGameAfterTransition(kit::Game* prev, kit::Game* next);
    void HandleComplete();

    // ---- the transition between two screens
    // Fade, celebration, background, slide: ends when the next screen has started (or the book drops).
    // The screens are read only before the first wait; after it the transition holds its own references.
    platform::Routine StartGameTransition(kit::Game* prev, kit::Game* next, platform::Vector2 nextDirection,
                                          platform::Vector2 monkeyTarget,
                                          Constants::MONKEY_ANIMATIONS monkeyAnim,
                                          float transitionAnimDuration, bool doingSelect);
    void ShowWinMessage(platform::Transform* parentTransform, float delay);
    // Loads the current screen's drawn background; `callback` once it has loaded (at once when the topic
    // has no background to load). Nothing happens while no topic is active.
    void SetGameBG(Callback callback, bool doingSelect);

    // Applies the topic's colour and paper picture, and the paper's size for this screen.
    void ApplyPaperRule(platform::SpriteRenderer* paper) const;
    void ApplyPaperSize(platform::SpriteRenderer* paper) const;

protected:
    void Awake() override;
    void Start() override;

private:
    // The praise banner on screen: the next screen comes in (or the book drops) once it has gone, so
    // that nothing of the next screen passes under it.
    platform::Ref<platform::GameObject> shownBanner;

    struct Transition {
        platform::Ref<kit::Game> prev;
        platform::Ref<kit::Game> next;
        platform::Ref<platform::GameObject> currentOverlay;
        platform::Ref<platform::GameObject> nextOverlay;
        platform::Ref<platform::GameObject> nextBG;
        platform::Vector2 nextDirection;
        platform::Vector2 monkeyTarget;
        Constants::MONKEY_ANIMATIONS monkeyAnim = Constants::MONKEY_ANIMATIONS::WALK;
        float duration = 0.0f;
        bool toStickerBook = false;
    };

    platform::Routine GameSceneReadyCo();
    // The character drops in to its resting place; the wait ends once it has landed.
    platform::Awaiting<bool> DropIn(MonkeyController* monkey);
    // After a game's end: the next game is made and the transition hands over to it.
    platform::Routine NextGameCo(std::string key);
    // After the last game: the sticker book's entrance is made and the transition leads into it.
    platform::Routine StickerBookStepCo();
    platform::Routine TransitionStepTwo(float delay, Transition t);
    platform::Routine TransitionStepTwoStickerBook(float delay, Transition t);
    platform::Routine SlideStep(Transition t);
    // False when the ended screen is gone: the transition stops there.
    bool CelebrationStep(const Transition& t);
    void RemoveEndedScreen(const Transition& t);
    void StartNextScreen(const Transition& t);
    // The run has no sticker book to show: back to the topic screen.
    void LeaveForTopicsWithoutBook();
    platform::GameObject* CopyPaper(platform::Transform* parent) const;
    platform::GameObject* MakeOverlay(platform::Transform* parent) const;
    float ScreenWidth() const;
    Constants::GAME_CATEGORIES ActiveTopic() const;
};

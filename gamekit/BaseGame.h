#pragma once
// The base every mini-game, the topic screen and the sticker-book step are written on; what the game
// flow sees of them (kit::Game) is in Game.h, so code that only runs games need not include this. The base
// registers the game as the active one, sets its difficulty from the player's knack score, moves the
// knack scores and the wrong-answer streak on every answer, watches for idleness, speaks and shows the
// question, bounces the answer set, shows hints with the hand, slides the game in and out, and at the
// end adds the play time, saves and, a moment later, tells the game flow that the game is over.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/GenericDictionary.h"
#include "gamekit/Game.h"
#include "gamekit/QuestionPrompt.h"
#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"

class GameTile;
class QuestionPromptArea;
class TutorialHand;

class BaseGame : public kit::Game {
public:
    BaseGame();
    ~BaseGame() override;

    using Callback = std::function<void()>;

    static constexpr const char* kTutorialHandTemplate = "TutorialHand";

    // ---- fields (templates set the ones marked "template"; controlTrackingType, questionPromptArea,
    // checkForIdle and answerSetObjects are on kit::Game, where solvers read them)
    float gameEndDelay = 0.5f;          // between GameEnd and the end-of-game event
    float touchAnimRepeatDelay = 0.0f;  // template: extra pause between two hops of the answer set
    Constants::KNACK_CATEGORIES secondaryTrackingType = Constants::KNACK_CATEGORIES::NONE;  // template
    int knackPositiveValue = 0;  // template; valid above 0
    int knackNegativeValue = 0;  // template; valid below 0
    GenericDictionary<Constants::GAME_CATEGORIES, QuestionPrompt> promptsByCategory;  // template
    float currentTimeIdle = 0.0f;
    float controlKnackScore = 0.0f;
    int wrongAnswerTotal = 0;             // never reset
    int wrongAnswerSinceLastCorrect = 0;  // the streak
    int wrongForTutorial = 3;
    std::string tutorialHandPrefab = kTutorialHandTemplate;  // template key of the hint hand
    platform::Ref<TutorialHand> tutorialHand;                // made on first need

    // ---- virtual operations, in their order (the per-frame, creation and first-frame steps are the
    // engine's Update, Awake and Start below)
    void HandleIdle() override;
    void ClearEventListeners() override;
    void GameInit() override;
    void GameStartFromDropIn() override;
    void GameStart() override;
    void HandlePuzzlePop() override;
    void GameEntrancesComplete() override;
    void GameEnd() override;
    platform::Routine GameEndDelayed() override;
    virtual void HandleResponse(bool isCorrect, GameTile* tile);
    // Fires the idle handler once the streak has reached wrongForTutorial; true when it did.
    virtual bool CheckForTutorialTrigger();
    virtual void HandleKnackResponse(bool isCorrect);

protected:
    virtual void DoCorrect(GameTile* /*tile*/) {}
    virtual void DoWrong(GameTile* /*tile*/) {}

public:
    virtual void PlayQuestionPrompt();
    platform::Tween DoSlideIn(platform::Vector2 pos, platform::Vector2 direction, float duration,
                              float delay) override;
    platform::Tween DoSlideOut(platform::Vector2 pos, platform::Vector2 direction, float duration,
                               float delay) override;
    virtual void LoadAnswerSet(const std::vector<platform::GameObject*>& answers);
    virtual void AnimateAnswerSet(float initialDelay);
    virtual void StopAnimateAnswerSet();
    // Whether a hop of the answer set is waiting or playing.
    bool AnswerSetBouncing() const;
    void ResetIdleTime() override;
    virtual void ResetTutorialAll();
    virtual void ShowTut();
    virtual void EndTut();
    void ExitGameFromButton() override;

    // ---- the rest
    void CalcAndSetDifficulty();
    void UpdateKnackValues(bool positive);
    void SetGameBG(platform::GameObject* g) override;

    // Pass the targets as a std::vector: a braced pair of literals would read as a text.
    void SetQuestionPrompt(const std::string& promptSingleString);
    void SetQuestionPrompt(const std::vector<std::string>& questionTargets);
    void HideQuestionPrompt() override;
    void ClearQuestionPromptClips();
    void AddQuestionPromptClip(const std::string& name, float delayBefore, float delayAfter);

    void LoadTutorial();
    // Returns the seconds of the move to the target.
    float TutorialHandTap(platform::Vector3 targetLocation, float delay, bool hideAfter, bool stayDown,
                          Callback callback = nullptr, bool dontResetPos = false);
    void TutorialHandDrag(platform::Vector3 targetLocation1, platform::Vector3 targetLocation2, float delay,
                          bool enableInteractionAfter, Callback callback = nullptr);
    float TutorialHandBasicEntrance(platform::Vector3 targetLocation1, float delay);
    float TutorialHandMove(platform::Vector3 targetLocation1, platform::Vector3 targetLocation2, float delay,
                           Callback onStart = nullptr);

    platform::Tween DoFadeOut(float duration) override;
    void HideContent() override;

    // Just below the bottom edge of the view, in the middle: where every hand gesture starts.
    static platform::Vector3 HandStartPoint();

protected:
    void Update() override;
    void Awake() override;
    void Start() override;

    // Turns the game's own input gate on or off.
    void SetInputEnabled(bool enabled);

private:
    // The play clock, the spoken prompt targets and the answer-set hops: bookkeeping no game reads,
    // kept in BaseGame.cpp.
    struct Bookkeeping;
    std::unique_ptr<Bookkeeping> book_;
};

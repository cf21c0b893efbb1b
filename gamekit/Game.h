#pragma once
// What the game flow, the play harness and the solvers see of a game: its life cycle, its difficulty,
// the current correct tile and whether it has ended. Games are written on BaseGame, which fills it in;
// code that only starts, moves, ends or watches a game includes this header alone.

#include <vector>

#include "core/Constants.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"

class GameTile;
class QuestionPromptArea;

namespace kit {

// In the kit's namespace: the plain name belongs to an entry of a topic's game list.
class Game : public platform::Component {
public:
    // Knack scores below these give difficulty 1, then 2; from the second on, 3.
    static constexpr float kDifficulty2Score = 10.0f;
    static constexpr float kDifficulty3Score = 20.0f;

    // ---- the state the flow reads and sets
    platform::Ref<GameTile> solution;  // the current correct tile, for the games that have one
    bool gameStarted = false;
    bool gameEndTriggered = false;
    bool monkeyArrivedViaDropIn = false;
    float delayBeforeGameReveal = 1.0f;
    int difficulty = 1;                               // 1, 2 or 3
    platform::Ref<platform::GameObject> gameContent;  // template: parent of the hand, target of fades
    platform::Ref<platform::GameObject> activeBG;     // set by the game flow
    // ---- what a player meets of it: the skill its answers move, the banner that asks, whether it waits
    // for an answer (the idle timer runs) and what hops to show where to answer
    Constants::KNACK_CATEGORIES controlTrackingType = Constants::KNACK_CATEGORIES::NONE;  // template
    platform::Ref<QuestionPromptArea> questionPromptArea;                                 // template
    bool checkForIdle = false;
    float timeForIdle = 15.0f;                                          // seconds of waiting before the hint
    std::vector<platform::Ref<platform::GameObject>> answerSetObjects;  // filled by the games

    int GetDifficulty() const { return difficulty; }
    void SetBG(platform::GameObject* bg) { activeBG = bg; }

    // ---- the life cycle, in its order
    virtual void GameInit() = 0;
    virtual void GameStartFromDropIn() = 0;
    virtual void GameStart() = 0;
    virtual void HandlePuzzlePop() = 0;
    virtual void GameEntrancesComplete() = 0;
    virtual void HandleIdle() = 0;
    // Runs once per game: play time, input off, save, then the end routine.
    virtual void GameEnd() = 0;
    // Waits gameEndDelay, then raises GameEnd(this game's object, false).
    virtual platform::Routine GameEndDelayed() = 0;
    virtual void ClearEventListeners() = 0;
    // Stops every routine of the game (a pending end routine too); tweens go on.
    virtual void ExitGameFromButton() = 0;

    // A touch that plays restarts the idle timer.
    virtual void ResetIdleTime() = 0;

    // ---- moving between games
    virtual platform::Tween DoSlideIn(platform::Vector2 pos, platform::Vector2 direction, float duration,
                                      float delay) = 0;
    virtual platform::Tween DoSlideOut(platform::Vector2 pos, platform::Vector2 direction, float duration,
                                       float delay) = 0;
    virtual platform::Tween DoFadeOut(float duration) = 0;
    virtual void HideContent() = 0;
    // Takes the question banner away, as the flow does when a run's last game has ended.
    virtual void HideQuestionPrompt() = 0;
    virtual void SetGameBG(platform::GameObject* g) = 0;
};

}  // namespace kit

#pragma once
// The engine of the find games: picks a goal for the topic (a number, a letter, a word, a shape, a colour
// or a matching picture), keeps targets coming that show one option each, judges every tap, sends a
// star to the board for each right one and runs the variant's end once the last star has landed.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "gamekit/BaseGame.h"
#include "games/find/FindGameView.h"
#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class GameTile;
class ScoreBoard;
class Touchable;

// The star board, the targets on screen and the end flag are on FindGameView.
class FindGame : public BaseGame, public FindGameView {
public:
    enum class FIND_GOALS { NOT_SET, LETTERS, WORDS, SHAPES, COLORS, SETS, NUMBERS };

    static constexpr const char* kLastMiscTypeKey = "lastFindMiscType";
    // Waits for a goal picture give up after this long: a thousand frames.
    static constexpr float kLoadWaitSeconds = 1000.0f / 60.0f;
    static constexpr float kUnpauseDelay = 0.5f;
    static constexpr float kTileSoundGap = 3.0f;     // seconds between two spoken tile values
    static constexpr float kGoalPictureSize = 2.0f;  // world units of the goal tile's own picture

    // ---- fields, in their order; "template" marks what the game's template sets
    bool gameSupportsWordAnswers = false;  // template
    std::string particlePrefab;            // template key of the burst where a right target was; may be empty
    std::vector<int> mathOptions;
    std::vector<std::string> literacyOptions;
    std::vector<Constants::SHAPES> shapeOptions;
    std::vector<std::string> setOptions;
    std::vector<int> availNumbersEasy{1, 2, 3, 4};
    std::vector<int> availNumbersMedium{1, 2, 3, 4, 5, 6, 7};
    std::vector<int> availNumbersHard{2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::string availLettersEasy = "abcdef";
    std::string availLettersMedium = "abcdefghijklmnopqrstuvwxyz";
    std::string availLettersHard = "abcdefghijklmnopqrstuvwxyz";
    std::vector<Constants::SHAPES> availShapesEasy;
    std::vector<Constants::SHAPES> availShapesMedium;
    std::vector<Constants::SHAPES> availShapesHard;
    std::vector<std::string> availColorsFull{"red", "yellow", "blue", "orange", "pink", "purple"};
    std::vector<std::string> availColorsEasy{"red", "yellow", "blue"};
    bool prewarm_animations = false;  // template: targets from the start, not after the board's entrance
    FIND_GOALS activeGoal = FIND_GOALS::NOT_SET;
    std::vector<std::vector<std::string>> SetGroups;
    int numWordsLimit = 5;
    float findTargetDelay = 0.5f;     // template may change it: base pause between two targets
    float delayMaxRandOffset = 0.0f;  // template: random extra pause between targets
    bool gameEnded = false;
    // Template keys of the four targets: a number or letter tile, a shape, a picture, a colour.
    std::string animTargetText, animTargetShape, animTargetSet, animTargetColor;
    float moveSpeedMultiplier = 1.0f;
    int targetsSinceCorrect = 0;
    int maxTargetsBeforeCorrect = 3;
    bool loopPaused = false;
    platform::Ref<platform::GameObject> newTarget;
    std::vector<platform::Ref<platform::GameObject>> newTargets;
    int nextOptionIndex = 0;
    int nextNumOption = 0;
    std::string nextStringOption;
    int baseRandSelection = 0;  // template
    bool lastTouchCorrect = false;
    std::string dynamicQuestionPromptText;
    bool forceSetsOnly = false;  // template
    float lastTileSoundTimeStamp = -1.0f;
    bool allowColors = true;

    // Where the targets live: under gameContent, scaled so the variant's play box fits the screen
    // beside the character. Targets are placed in its local space.
    platform::Ref<platform::GameObject> targetArea;  // template

    // One row per goal: where its options are, how a target shows one, how a tap is judged, and how
    // prompts name the answer. Every goal-dependent step reads the active goal's row.
    struct GoalRow {
        FIND_GOALS goal;
        const char* name;
        std::string FindGame::*targetTemplate;  // the template its targets are made from; null: none
        size_t (*optionCount)(const FindGame&);
        // An option as text (numbers in digits, shapes by their enumeration name): two options are
        // equal when their texts are.
        std::string (*optionText)(const FindGame&, size_t index);
        // Takes the option at `index` into nextNumOption or nextStringOption.
        void (*pick)(FindGame&, size_t index);
        // Puts the option picked last on a target.
        void (*show)(FindGame&, platform::GameObject* target);
        // Whether a tile shows the answer (option 0).
        bool (*judge)(const FindGame&, GameTile* tile);
        // The answer's voice key (empty: it has none) and its name in a banner.
        std::string (*voiceKey)(const FindGame&);
        std::string (*promptWord)(const FindGame&);
    };
    static const GoalRow& RowOf(FIND_GOALS goal);
    const GoalRow& ActiveGoalRow() const { return RowOf(activeGoal); }

    FindGame();

    // ---- virtual operations added here, in their order
    virtual void GenerateSetOptions();
    virtual void HandleTouch(Touchable* tile);
    virtual void PlayEncourage();
    virtual platform::Routine ScoreboardRevealCo(float dly);
    virtual platform::Routine GameRevealCo(float dly);
    virtual platform::Routine GameEndAnims();
    virtual void PauseAnims();
    virtual void UnpauseAnims();
    virtual void DoStarFill(platform::Vector3 startPos);
    virtual void AddAndAnimTarget(bool forceCorrect, int numToAdd);
    virtual platform::Routine RunFindLoop();

    // ---- BaseGame operations replaced here
    void HandleIdle() override {}
    void ClearEventListeners() override;
    void GameInit() override;
    void GameStart() override;
    void GameEntrancesComplete() override;
    void GameEnd() override;
    bool CheckForTutorialTrigger() override { return false; }
    void ShowTut() override {}
    void ExitGameFromButton() override;

    void GenerateMathOptions();
    void GenerateLetterOptions();
    void GenerateWordOptions();
    void GenerateShapeOptions();
    void GenerateColorOptions();

    // True when the tile shows the goal, judged as the goal compares its values.
    virtual bool TileShowsGoal(GameTile* tile) const;
    // The target among activeItems that `go` is (or lies under), when it is still on screen.
    platform::GameObject* LiveTargetOf(platform::GameObject* go) const;
    // Number of options of the active goal.
    int OptionCount() const;

protected:
    void Awake() override;

    // A tap the game takes: on a live target, before the last star, at most one per frame.
    bool AcceptsTouch(Touchable* tile) const;
    // The rule that forces the answer: option 0 after maxTargetsBeforeCorrect targets in a row without
    // it, otherwise a random index from baseRandSelection; `isAnswer` says whether an index shows it.
    int PickOptionIndex(int count, const std::function<bool(int)>& isAnswer);
    // Pause (resume) everything that moves on the targets on screen; true when there was one.
    bool PauseTargets();
    bool ResumeTargets();
    // Drops a target from activeItems (by identity) and destroys it.
    void RemoveTarget(platform::GameObject* target);
    // Scales and places targetArea so that design x from minX to maxX fits the screen right of the
    // character; returns half the view's height in the area's units (0 without a camera).
    float FitTargetArea(float minX, float maxX);
    platform::Transform* TargetParent() const;

private:
    void ChooseGoal();
    void ChooseMiscGoal();
    // The difficulty the player's score in `category` gives.
    int DifficultyFromKnack(Constants::KNACK_CATEGORIES category) const;
    platform::GameObject* MakeHiddenTarget(const std::string& key);
    void SetGoalSprite(platform::GameObject* source, float scale, platform::Color color);
    void HideGoalText();
    void StartFindLoop();

    platform::Routine ShapeGoalTileCo(platform::Ref<platform::GameObject> instance, Constants::SHAPES shape);
    platform::Routine ColorSwatchCo();
    platform::Routine SetPictureCo();

    platform::RoutineHandle findLoop;
    bool findLoopStarted = false;
    int lastTouchFrame = -1;
    int correctWithoutBoard = 0;
};

std::string ToString(FindGame::FIND_GOALS goal);

#pragma once
// Big and little letters: a letter stands in one case, three or five tiles below it show letters in the
// other case, and the child drags the one that matches into the box. Three questions make a game; in nine
// games out of ten the target is a capital and the choices are small letters.

#include <string>
#include <vector>

#include "gamekit/BaseGame.h"
#include "games/words/CapitalLowercaseGameView.h"
#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/time/Routine.h"

class Draggable;
class GameAnswerArea;
class GameTile;
class GameTileLetter;

class CapitalLowercaseGame : public BaseGame, public CapitalLowercaseGameView {
public:
    static constexpr const char* kPromptClip = "v_inst_biglittle_letters";
    static constexpr const char* kEndPraise = "v_praise_you_matched_them_all";
    // Tries at an order of the choices that reads as no offensive word; a handful always suffices,
    // the bound only keeps a pathological letter list from looping for ever.
    static constexpr int kMaxOrderTries = 50;

    // ---- fields (template values marked "template")
    std::vector<std::string> availableEasyLetters;
    std::vector<std::string> availableMediumLetters;
    std::vector<std::string> availableHardLetters;
    std::string solutionTilePrefab;                                      // template
    std::string letterTilesPrefab;                                       // template
    platform::Ref<platform::Transform> animationContainer;               // template
    std::vector<platform::Ref<platform::Transform>> animationPositions;  // template: five columns
    std::vector<platform::Ref<platform::Transform>> answerSlots;         // template: indexes 1 to 3 used
    std::vector<platform::Ref<platform::Transform>> answerSlotsHard;     // template: five
    platform::Ref<platform::Transform> solutionAnimSlot;                 // template
    platform::Ref<platform::Transform> solutionPositionSlot;             // template

    std::vector<std::string> availableLetters;
    int lettersUsed = 0;
    bool upperAnswers = false;
    int targetsMin = 1;
    int targetsMax = 3;
    bool useHardSlots = false;

    CapitalLowercaseGame();

    // ---- BaseGame operations replaced here, in slot order
    void HandleIdle() override;
    void ClearEventListeners() override;
    void GameInit() override;
    void GameStart() override;
    void GameEnd() override;

protected:
    void DoCorrect(GameTile* tile) override;
    void DoWrong(GameTile* tile) override;

public:
    void ShowTut() override;

    // ---- own operations
    void SetNextQuestion(bool firstSet);
    platform::Routine RevealPuzzle(float dly, bool firstSet);
    void OnDragStart(Draggable* tile);
    void OnDragRelease(Draggable* tile);
    platform::Routine DoCorrectCo(platform::Ref<GameTile> tile);
    platform::Routine ClearAnswers(platform::Ref<GameTile> tile);

    // The letters of the current choices as they stand on screen, left to right.
    std::string ChoicesLeftToRight() const;
    // The choice tile showing the target's letter (the last such one), or null.
    GameTileLetter* MatchingChoice() const;

private:
    // The next letter of the game's list; past the end it starts the list again, with a warning.
    std::string TakeLetter();
    const std::vector<platform::Ref<platform::Transform>>& ChoiceSlots() const;
    std::string Cased(const std::string& letter, bool upper) const;
    void Listen(bool on);
    bool listening = false;
};

#pragma once
// The number-blocks game: the character thinks of a number from 1 to 5, rows of block groups of 1 to 5
// wait below an empty tray whose first slots are lit, and the child drags the group of that many blocks
// into the tray. Three numbers are asked, each once.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamekit/BaseGame.h"
#include "games/numbers/AnimBlocks.h"
#include "games/numbers/NumberBlockGroup.h"
#include "games/numbers/NumberBlocksGameView.h"
#include "platform/math/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class DotBounce;
class Draggable;
class DrawnLine;

class NumberBlocksGame : public BaseGame, public NumberBlocksGameView {
public:
    static constexpr const char* kTemplate = "NUMBER_BLOCKS";
    static constexpr const char* kSlotTemplate = "NumberBlocksTraySlot";
    static constexpr int kTraySlots = 10;
    static constexpr int kRowWidth = 10;  // block widths a row may hold

    // ---- template values
    std::shared_ptr<platform::Sprite> startBlock, innerBlock, endBlock;  // first, middle, last lit slot
    float startBlockOffset = 1.0f, innerBlockOffset = 1.0f, endBlockOffset = 1.0f;
    std::string blockPrefab = kSlotTemplate;
    platform::Ref<platform::GameObject> finalResult;  // the number label
    std::vector<std::string> answerBlockPrefabs;      // group templates of sizes 1 to 5, in that order
    platform::Vector2 blockStart;
    float blockYSpace = 3.0f;
    platform::Ref<DrawnLine> divider;
    platform::Ref<AnimBlocks> introAnim;
    float numSteps = 3;
    float solutionEnterDuration = 0.125f;
    float blocksEnterDuration = 1.25f;

    // ---- run-time state
    std::vector<int> availableNumbers{1, 2, 3, 4, 5};
    std::vector<int> availableValues;
    std::vector<platform::Ref<NumberBlockGroup>> inputSolutions;
    std::vector<platform::Ref<platform::SpriteRenderer>> spritesToFade;
    float currRowCount = 0;
    int currRow = 0;
    bool endIntro = false;
    int blocksEnteredCount = 0;

    void GameInit() override;
    void GameStart() override;
    void HandleIdle() override;
    void ShowTut() override;
    void GameEnd() override;
    void ClearEventListeners() override;

    void OnDragStart(Draggable* tile);
    void OnDragRelease(Draggable* tile);

    // Pair removal over `sizes` (in place): takes out one group of each pair that adds up to `target`,
    // each of the two with even chance, and never the group of the target's own size; returns the removed
    // indices of the original list in removal order. The board is built from what is left.
    static std::vector<int> RemovePairs(std::vector<int>& sizes, int target);

    // The x step from tray slot i - 1 to slot i for target t.
    float SlotStep(int i, int t) const;

protected:
    void DoCorrect(GameTile* tile) override;
    void DoWrong(GameTile* tile) override;

private:
    platform::Routine IntroCoroutine();
    void ReadyToStartTriggered();
    void SetFirstQuestion();
    void SetNextQuestion();
    void SetQuestion(bool first);
    void BuildTray();
    void LayOutGroups();
    void StartIntroFlight();
    void OnGroupEntered(bool first);
    void MoveIntoTray(NumberBlockGroup* group, std::function<void()> onArrival);
    void HandleShowResponseComplete(platform::Ref<NumberBlockGroup> group);
    platform::Routine NextQuestionDelay();
    platform::Routine DelayedGameEnd(float delay);
    NumberBlockGroup* GroupOf(Draggable* tile) const;

    bool IntroBouncesStopped() const;

    bool listening = false;
    std::vector<platform::Ref<DotBounce>> introBouncers;
    int introStopped = 0;
    float introEndAsked = 0.0f;
};

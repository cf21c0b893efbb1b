#pragma once
// The pattern game: six tiles in a row repeat a pattern of two or three items, the sixth hidden under a
// drop box; the child drags the answer tile that continues the pattern. Three rounds, each ending with
// the last repetition lifted out, enlarged and spoken; the topic decides the material (consonants,
// digits, shapes or pictures).

#include <string>
#include <vector>

#include "core/Constants.h"
#include "gamekit/BaseGame.h"
#include "games/numbers/SequenceGameView.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class Draggable;
class GameAnswerArea;
class GameTile;
class PathAnimation;
class Touchable;
class UtilLayoutGroup;

class SequenceGame : public BaseGame, public SequenceGameView {
public:
    enum class SEQUENCE_TYPE { NOT_SET, LETTERS, NUMBERS, SHAPES, SETS };

    static constexpr const char* kLastMiscKey = "SequenceLastMisc";
    static constexpr int kLastMiscShapes = 1;
    static constexpr int kLastMiscPictures = 2;
    static constexpr float kRowTileLift = 1.8f;  // a row tile stands this far above its marker
    static constexpr float kDropHeight = 7.0f;   // tiles fall into the row from this far above
    static constexpr int kSequenceLength = 6;

    // ---- template
    std::string tilePrefabChar;   // a GameTileText
    std::string tilePrefabShape;  // a GameTileShape
    std::string tilePrefabSet;    // a GameTileSet
    platform::Ref<UtilLayoutGroup> answerTileLayoutObject;
    std::vector<platform::Ref<platform::GameObject>> sequenceSlots;  // six markers, left to right
    std::vector<platform::Ref<platform::TextMesh>> resolveLabels;    // at least three
    std::vector<platform::Ref<PathAnimation>> idlepath;              // at least three

    // ---- constructor values
    std::vector<std::vector<int>> seqEasy{{0, 1}};
    std::vector<std::vector<int>> seqMed{{0, 1}, {0, 1, 2}, {0, 1, 1}};
    std::vector<std::vector<int>> seqHard{{0, 1, 2}, {0, 1, 1}, {0, 0, 1}};

    // ---- run time
    SEQUENCE_TYPE activeGoal = SEQUENCE_TYPE::NOT_SET;
    std::string activeTilePrefab;
    int answerTileCount = 4;
    std::vector<int> activePattern;
    std::vector<std::string> activeSequence = std::vector<std::string>(kSequenceLength);
    platform::Ref<platform::GameObject> correctAnswerTile;
    platform::Ref<platform::AudioSource> whirlLoop;
    // The round's shuffled material without repeats: items A, B, C first, then the distractors.
    std::vector<std::string> shuffledMaterial;
    bool initComplete = false;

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
    void ExitGameFromButton() override;

    // ---- own operations
    platform::Routine CompleteInit();
    platform::Routine startWhirlLoop();
    void PickNextSequence();
    void DoIdle(platform::GameObject* seqTile, PathAnimation* path);
    platform::Routine RevealPuzzle();
    platform::Routine CountOff();
    platform::Routine LoadNextRound(float delay);
    platform::Routine GameEndDelayed(float delay);
    void OnTouch(Touchable* tile);
    void OnDragStart(Draggable* tile);
    void OnDragRelease(Draggable* tile);

    // The material list of a goal, in its table order.
    static std::vector<std::string> MaterialFor(SEQUENCE_TYPE goal);
    // The pattern table of a difficulty (1 easy, 2 medium, anything else hard).
    const std::vector<std::vector<int>>& PatternsFor(int level) const;
    // The six values of `pattern` repeated over items `items` (A, B, C).
    static std::vector<std::string> BuildSequence(const std::vector<int>& pattern,
                                                  const std::vector<std::string>& items);
    // A copy of `material` with every repeat after the first left out, order kept.
    static std::vector<std::string> WithoutRepeats(const std::vector<std::string>& material);

private:
    void ChooseMaterial();
    GameTile* AnswerTileOf(platform::GameObject* go) const;
    bool IsOwnTile(platform::GameObject* go) const;
    void SetRowTileAlpha(GameTile* tile, float alpha, float duration, float delay);
    void ListenForAnswers(bool on);
    void ReturnHome(GameTile* tile);

    // Round 0 only: the answer tiles' homes are taken from the layout once.
    bool homesRecorded = false;
};

std::string ToString(SequenceGame::SEQUENCE_TYPE goal);

#pragma once
// The sorting game: a wobbling jar gives way to two buckets, each with a goal (a number, a letter or a
// shape by topic); six to eight tiles fly out and the child drags each into the bucket whose goal it
// shows. The game ends when every tile is sorted.

#include <string>
#include <vector>

#include "core/Constants.h"
#include "gamekit/BaseGame.h"
#include "games/shapes/SortBucketGameView.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class Draggable;
class GameTile;
class SortBucket;

class SortBucketGame : public BaseGame, public SortBucketGameView {
public:
    static constexpr float kTileLaunchHeight = 12.0f;  // tiles fly out from this far above the jar
    // Heights above a bucket, shrunk by one factor to this scene's units: a judged drop's lift of 12 would
    // leave the screen and a wrong tile shake out of sight, so it hops over the rim (2.6), and the hint
    // hand points just above the bucket's mouth (5 by the same factor).
    static constexpr float kBucketLiftScale = 2.6f / 12.0f;
    static constexpr float kDropLift = 12.0f * kBucketLiftScale;
    static constexpr float kHintLift = 5.0f * kBucketLiftScale;
    static constexpr float kBucketSplit = 5.8f;  // each bucket jumps this far from the jar

    // ---- template
    std::vector<platform::Ref<platform::GameObject>> answerLocations;  // at least eight
    platform::Ref<SortBucket> introBucket;
    std::string prefabGameTileText = "GameTileNumber";
    std::string prefabGameTileShape = "GameTileShape";
    platform::Ref<GameTile> activeDragTile;

    // ---- goal tables
    static const std::vector<std::string>& availNumbersEasy();
    static const std::vector<std::string>& availNumbersMedium();
    static const std::vector<std::string>& availNumbersHard();
    static const std::vector<std::string>& availLettersEasy();
    static const std::vector<std::string>& availLettersMedium();
    static const std::vector<std::string>& availLettersHard();
    static const std::vector<Constants::SHAPES>& availShapesEasy();
    static const std::vector<Constants::SHAPES>& availShapesMedium();
    static const std::vector<Constants::SHAPES>& availShapesHard();

    platform::Ref<platform::AudioSource> idleSoundLoop;

    // ---- BaseGame operations replaced here, in slot order
    void HandleIdle() override;
    void ClearEventListeners() override;
    void GameInit() override;
    void GameStart() override;
    void GameEnd() override;
    void ShowTut() override;
    void ExitGameFromButton() override;

    // ---- own operations
    void PickQuestion();
    void GenerateMathOptions();
    void GenerateLetterOptions();
    void GenerateShapeOptions();
    platform::Routine DoIdleCycle();
    platform::Routine DoRevealCo(float delay);
    platform::Routine CorrectCo(GameTile* tile, SortBucket* bucket);
    platform::Routine WrongCo(GameTile* tile, SortBucket* bucket);
    void OnDragStart(Draggable* tile);
    void OnDragRelease(Draggable* tile);
    void HintShowCallback();

    // Tiles per difficulty: 6, 7, then 8.
    static int TileCountFor(int difficulty);
    // Difficulty from a knack score: below 10 easy, below 20 medium, otherwise hard.
    static int DifficultyForScore(float score);
    // The bucket a tile belongs to (the left one when it matches the left goal), else null.
    SortBucket* BucketOf(GameTile* tile) const;
    // The bucket a released tile touches; one touching both counts for the left.
    SortBucket* BucketTouching(GameTile* tile) const;
    bool ShapesTopic() const;

protected:
    void Awake() override;

private:
    GameTile* OwnTile(platform::GameObject* go) const;
    void Listen(bool on);
    void ReturnHome(GameTile* tile);
    bool topicServed_ = false;
};

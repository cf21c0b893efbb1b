#pragma once
// The word search: a square grid of letter tiles hides the words the character holds in its thought
// bubble. A finger on a word's first letter drags right along the row or down the column; every letter
// under it is spoken. A found word keeps its line and is struck through in the list; when all are found
// the game ends. While the grid is being made (a batch of candidates per frame) the tiles shimmer and an
// intro loop plays. The game reads the touch screen itself rather than using drag components.

#include <memory>
#include <string>
#include <vector>

#include "core/UtilLayoutGroup.h"
#include "gamekit/BaseGame.h"
#include "gamekit/DoubledLine.h"
#include "gamekit/GameFrameBox.h"
#include "gamekit/ParticlesGameTile.h"
#include "games/words/WordGridPuzzle.h"
#include "games/words/WordSearchGameView.h"
#include "games/words/WordSearchTile.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Math.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class WordSearchGame : public BaseGame, public WordSearchGameView {
public:
    static constexpr const char* kTemplate = "SPELLING_WORD_SEARCH";
    // Backtracking past the last selected tile by this much lets it go.
    static constexpr float kBacktrackDistance = 1.5f;
    static constexpr float kLetterLandStep = 0.07f;
    static constexpr float kSpeakMinimum = 0.4f;
    static constexpr float kSpeakTick = 0.1f;

    // ---- fields, in their order; "template" marks what the template sets
    platform::Ref<UtilLayoutGroup> letterLayoutGroup;      // template
    std::string letterPrefab = WordSearchTile::kTemplate;  // template
    std::string linePrefab = DoubledLine::kTemplate;       // template
    platform::Ref<platform::TextMesh> wordListText;        // template
    platform::Ref<DoubledLine> activeConnector;
    std::vector<platform::Ref<DoubledLine>> connectors;
    std::vector<platform::Ref<WordSearchTile>> activeTiles;
    int fingerIndex = -1;
    bool isDragging = false;
    platform::Vector2 dragDirection;  // zero, right (1, 0) or down (0, -1)
    float lockValue = 0.0f;
    bool puzzleGenComplete = false;
    bool gameStartCalled = false;
    platform::Vector3 lineYOffset{0.0f, 0.2f, 0.0f};
    float scaleFactor = 1.0f;
    platform::Ref<GameFrameBox> puzzleFrame;         // template
    platform::Ref<ParticlesGameTile> dragParticles;  // template, optional
    std::vector<std::string> localAudioQueue;
    platform::RoutineHandle audioQueueCo;
    platform::Vector2 lineExtents;
    platform::Ref<platform::AudioSource> introLoop;
    int attemptCount = 0;
    bool puzzleFound = false;

    // ---- BaseGame operations replaced here
    void GameInit() override;
    void GameStart() override;
    void HandleIdle() override;
    void ShowTut() override;
    void GameEnd() override;
    void ExitGameFromButton() override;

    // ---- routines
    platform::Routine GeneratePuzzles();
    platform::Routine startIntroLoop();
    platform::Routine RevealPuzzle();
    platform::Routine GameEndCo();
    platform::Routine AudioPlayerCoroutine();
    platform::Routine DelayLetterSet(float delay, platform::Ref<WordSearchTile> tile, std::string letter);

    void RevealPuzzleCheck();
    void DragStart(platform::Vector3 p);
    void DragMove(platform::Vector3 p);
    void DragEnd();
    // A touch that was cancelled or vanished: the drag ends without an answer and its line goes.
    void CancelDrag();
    WordSearchTile* CheckForTile(platform::Vector2 pos) const;
    void checkEndAndUpdateWordList();
    void queueAudio(const std::string& audioName);
    void resetAudio();

    // The tile at [column, row], or null.

protected:
    void Awake() override;
    void Update() override;
    void DoCorrect(GameTile* tile) override;
    void DoWrong(GameTile* tile) override;

private:
    void PollTouches();
    void ReleaseFinger();
    // Highlights off, the line gone, the selection emptied.
    void ClearSelection();
    void GiveUpOnThePuzzle();

    bool gameEndStarted = false;
};

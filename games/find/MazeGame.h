#pragma once
// The maze: a grid of letters, digits or shapes in which the target runs along a fixed path from the
// critter in the top-left corner to its goal in the bottom-right one. The child taps the path's cells
// one after another, each next to the last one taken; when only the finish is left, the path glows,
// the critter runs to its goal and the game ends.

#include <functional>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/UtilLayoutGroup.h"
#include "gamekit/BaseGame.h"
#include "gamekit/WhirlwindAnim.h"
#include "games/find/MazeCritterGroup.h"
#include "games/find/MazeGameView.h"
#include "games/find/MazeGrid.h"
#include "games/find/MazePath.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class MazeTile;
class Touchable;

class MazeGame : public BaseGame, public MazeGameView {
public:
    static constexpr const char* kLastDifficultyKey = "LastMazeDifficulty";
    static constexpr const char* kLastIndexKey = "LastMazeIdx";
    static constexpr float kSolutionScale = 1.75f;
    static constexpr float kEndMoveSeconds = 0.33f;

    // ---- template
    std::string textBlockPrefab;
    std::string shapeBlockPrefab;
    platform::Ref<UtilLayoutGroup> layoutGrid;
    platform::Ref<platform::GameObject> mazeStartGraphic;
    platform::Ref<platform::GameObject> mazeFinishGraphic;
    std::vector<MazeCritterGroup> critterOptions;
    platform::Ref<WhirlwindAnim> entranceAnim;
    platform::Ref<platform::GameObject> introCritterContainer;
    platform::Ref<platform::GameObject> introTargetContainer;
    std::vector<MazePath> easyPaths;
    std::vector<MazePath> medPaths;
    std::vector<MazePath> hardPaths;
    platform::Ref<platform::GameObject> starGlow;
    std::string gameEndParticle;
    platform::Ref<platform::ParticleSystem> hearts;

    // ---- run time
    MazeGrid grid;
    MazePath activePath;
    int activeNode = 1;
    std::vector<platform::Ref<platform::GameObject>> pathPositions;
    platform::Ref<MazeTile> lastTile;
    MazeCritterGroup critterChoice;
    platform::Ref<platform::GameObject> critter;
    platform::Ref<platform::GameObject> target;
    platform::Ref<platform::AudioSource> whirlLoop;

    void HandleIdle() override;
    void ClearEventListeners() override;
    void GameInit() override;
    void GameStart() override;
    void GameEntrancesComplete() override;
    void GameEnd() override;
    void ShowTut() override;
    void ExitGameFromButton() override;

    platform::Routine GeneratePuzzles();
    platform::Routine startWhirlLoop();
    platform::Routine GameRevealCo();
    void HandleTouch(Touchable* t);
    bool IsTileNext(MazeTile* t2) const;
    platform::Routine GameEndAnim();

    // The topic whose values fill the cells: the run's, or letters outside the three topics.
    Constants::GAME_CATEGORIES MazeTopic() const;
    // The tile at a cell, or null off the grid.
    MazeTile* TileAt(int column, int row) const;

protected:
    // A maze that goes before its reveal must not leave the whirl playing.
    void OnDestroy() override;
    void DoCorrect(GameTile* tile) override;
    void DoWrong(GameTile* tile) override;

private:
    // The difficulty's paths as they were checked at load, and the index drawn from them.
    const std::vector<MazePath>& PathsOfDifficulty() const;
    int DrawPathIndex(int count);
    void BuildTiles();
    void LayOutTiles();
    void StopWhirlLoop();
    void RevealFlight(platform::GameObject* object, float scale, platform::Vector3 goal,
                      std::function<void()> atGoal, std::function<void()> closing);
    void PopInBoard();

    bool revealDone_ = false;
};

#pragma once
// The shape-matching game: coloured shape tiles with faces and outlines of the same shapes and sizes
// stand in a layout; the child drags each tile onto the outline of its shape and size. Three rounds whose
// pairs, shapes and small duplicates follow the difficulty; before the first a face tile morphs between
// circle, square and triangle until the game is revealed.

#include <map>
#include <vector>

#include "core/Constants.h"
#include "gamekit/BaseGame.h"
#include "games/shapes/ShapePlaceGameView.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class Draggable;
class ShapePlaceTile;
class ShapeTarget;

class ShapePlaceGame : public BaseGame, public ShapePlaceGameView {
public:
    using Action = std::function<void()>;

    static constexpr int kRounds = 3;
    static constexpr const char* kPromptTarget = "Match the Shapes";

    // ---- fields, in their order
    platform::Ref<ShapePlaceTile> activeDragTile;
    std::vector<platform::Ref<platform::GameObject>> answerSets;  // template: k + 2 pairs in entry k
    int answerCount = 0;
    platform::Ref<ShapePlaceTile> introTile;  // template
    bool idleRunning = false;
    std::vector<platform::Ref<ShapePlaceTile>> tilesToFade;

    // ---- BaseGame operations replaced here
    void HandleIdle() override;
    void ClearEventListeners() override;
    void GameInit() override;
    void GameStart() override;
    void GameEnd() override;
    void HandleResponse(bool isCorrect, GameTile* tile) override;
    void ShowTut() override;

    // ---- own operations
    void PickQuestion();
    platform::Routine DoIdleCycle(Action onStop);
    platform::Routine GameStartDelay();
    void StartReveal();
    platform::Routine DoRevealCo();
    void OnDragStart(Draggable* d);
    void OnDragRelease(Draggable* d);
    platform::Routine CorrectCo(platform::Ref<ShapePlaceTile> tile);
    platform::Routine WrongCo(platform::Ref<ShapePlaceTile> tile);
    void HintShowCallback();

    // The round's pool and pair counts by difficulty (1 to 3; others are read as the nearest).
    static std::vector<Constants::SHAPES> ShapePool(int difficulty);
    static std::vector<SIZES> SizePool(int difficulty);
    static int PairsIn(int difficulty, int round);
    static int DuplicatesIn(int difficulty, int round);

protected:
    void DoCorrect(GameTile* tile) override;
    void DoWrong(GameTile* tile) override;
};

std::string ToString(ShapePlaceGame::SIZES size);

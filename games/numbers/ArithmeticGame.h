#pragma once
// Adding and subtracting: an equation stands in a row with a drop box in the result's place, and the
// child drags the tile that shows the result. Three chained equations: each result jumps into the next
// equation's left place, whose operation and right operand are drawn anew.

#include <vector>

#include "gamekit/BaseGame.h"
#include "games/numbers/ArithmeticGameView.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class DrawnLine;
class Draggable;
class GameAnswerArea;
class GameTile;
class GameTileNumber;
class GameTileText;
class Touchable;

class ArithmeticGame : public BaseGame, public ArithmeticGameView {
public:
    enum class AnswerLocation { LEFT, RIGHT, RESULT };

    static constexpr int kEquations = 3;

    // ---- template
    platform::Ref<GameTileText> equalsTile;
    platform::Ref<GameTileNumber> equationResult;  // marks the result's place; stays hidden
    platform::Ref<GameTileNumber> carryOverTile;
    platform::Ref<DrawnLine> equationDivider;

    // ---- run time
    int leftValue = 0;
    int rightValue = 0;
    int resultValue = 0;
    int operatorValue = 1;  // +1 adds, -1 subtracts
    platform::Ref<GameTileNumber> correctTile;
    platform::Ref<platform::AudioSource> introLoop;
    AnswerLocation answerLocation = AnswerLocation::RESULT;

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
    platform::Tween DoSlideIn(platform::Vector2 pos, platform::Vector2 direction, float duration,
                              float delay) override;
    platform::Tween DoSlideOut(platform::Vector2 pos, platform::Vector2 direction, float duration,
                               float delay) override;
    void ShowTut() override;
    void ExitGameFromButton() override;

    // ---- own operations
    // -1 for the first equation, else the previous result.
    void PickNextEquation(int useValue);
    void SetUpAnswerTiles();
    void AddIdleAnim(platform::GameObject* tile, platform::Vector3 homePos);
    void BuildAnswerSet();
    platform::Routine startIntroLoop();
    platform::Routine RevealPuzzle();
    platform::Routine LoadNextRound(float delay);
    platform::Routine GameEndDelayed(float delay);
    void OnTouch(Touchable* tile);
    void OnDragStart(Draggable* tile);
    void OnDragRelease(Draggable* tile);

private:
    void Listen(bool on);
    GameTileNumber* AnswerTileOf(platform::GameObject* go) const;
    void ReturnHome(GameTile* tile);
    void SpeakAfter(platform::Sequence& pop, const std::string& voiceKey);

    bool firstReveal = true;
};

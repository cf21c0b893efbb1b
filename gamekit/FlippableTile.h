#pragma once
// A two-sided card of the memory and picture-categories games: a back, a face (front) and a shadow,
// with one content tile (a picture, a text or a shape) mounted on the face. It turns by narrowing
// the side that shows while the other widens, may lift off the table as it turns, flips by itself
// while idle and pops away with a burst when matched.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "gamekit/GameTile.h"
#include "gamekit/Word.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"

class Touchable;

class FlippableTile : public platform::Component {
public:
    enum class STATE { FACING_UP = 0, FACING_DOWN = 1, FLIPPING = 2 };
    using Callback = std::function<void()>;

    // Templates registered next to this class.
    static constexpr const char* kCardTemplate = "FlippableTile";
    static constexpr const char* kImageContentTemplate = "FlippableTileImage";
    static constexpr const char* kTextContentTemplate = "FlippableTileText";
    static constexpr const char* kShapeContentTemplate = "FlippableTileShape";

    static constexpr float kLiftSeconds = 0.141f;  // the lift settles before the turn begins
    static constexpr float kIdleHoldSeconds = 1.5f;
    static constexpr float kPictureContentScale = 0.89f;

    platform::Ref<platform::GameObject> tileBack;
    platform::Ref<platform::GameObject> tileFront;
    platform::Ref<platform::GameObject> shadow;
    std::string prefabGameTileImage = kImageContentTemplate;
    std::string prefabGameTileText = kTextContentTemplate;
    std::string prefabGameTileShape = kShapeContentTemplate;
    bool hasContent = false;
    platform::Ref<GameTile> gameTile;
    float baseScaleContent = 1.0f;
    float baseScaleTiles = 1.25f;
    int pair = -1;
    platform::RoutineHandle idleFlipCoroutine;
    bool isIdle = true;
    float baseImageScale = 0.89f;  // template data; not read here
    STATE currentState = STATE::FLIPPING;
    float shadowScale = 1.0f;  // template data; not read here

    // ---- content; a card that still holds content drops it first
    void LoadTileText(const std::string& text, int pairID);
    void LoadTileShape(Constants::SHAPES shape, int pairID);
    void LoadTileImage(const WordPtr& word, int pairID);
    void LoadTileSprite(std::shared_ptr<platform::Sprite> sprite);
    void UnloadTile();

    // ---- turning. A card already facing that way does nothing (and calls nothing back). A flip
    // ends when every side has finished turning; a flip started while another turns takes over from
    // where the card stands, and the earlier one ends there without calling back.
    void FlipUp(bool doFast, bool AddLift, Callback onComplete = nullptr);
    void FlipDown(bool doFast, bool AddLift);

    void DoIdle(float delay);
    void StopIdle();
    void DoPop();
    void ResetAfterPop();
    void ForceBaseScaleContent(float scale) { baseScaleContent = scale; }

    // ---- building blocks
    platform::Sequence FlipObjectOn(platform::GameObject* t, float finalScale, bool doFast);
    platform::Sequence FlipObjectOff(platform::GameObject* t, bool doFast);
    void Lift();
    void Drop();
    void InitAfterLoad();

private:
    struct FlipRun {
        bool up = true;
        bool lifted = false;
        int pending = 0;
        Callback onComplete;
        std::vector<platform::Sequence> sequences;
    };

    platform::GameObject* Content() const;
    Touchable* Touch() const;
    GameTile* MakeContent(const std::string& templateKey);
    void ScaleContent(float factor);
    void BeginFlip(bool up, bool doFast, bool addLift, Callback onComplete);
    platform::Routine FlipCo(std::shared_ptr<FlipRun> run, bool doFast);
    void StartTurn(const std::shared_ptr<FlipRun>& run, bool doFast);
    void SideTurned(const std::shared_ptr<FlipRun>& run);
    void FinishFlip(const std::shared_ptr<FlipRun>& run);
    void AbandonFlip();
    platform::Routine IdleFlipCo(float delay);
    platform::Routine PopCo();

    std::shared_ptr<FlipRun> flip_;  // the flip under way
    platform::RoutineHandle flipRoutine_;
};

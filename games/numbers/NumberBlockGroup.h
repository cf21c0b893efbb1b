#pragma once
// A row of N face blocks standing for the number N: the piece the child drags in the number-blocks
// game. It owns every animation of the row: its entrance, the idle looks, the landing in the tray, the
// disappointment and the way home, the flight to the middle, the number label and the exit.

#include <array>
#include <functional>
#include <vector>

#include "games/numbers/NumberBlock.h"
#include "platform/math/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"

class GameTile;

class NumberBlockGroup : public platform::Component {
public:
    using Callback = std::function<void()>;

    // Template key of the group of `size` blocks (1 to 5).
    static std::string TemplateKey(int size);

    std::vector<platform::Ref<NumberBlock>> children;  // in hierarchy order; their count is the number
    float singleBlockSize = 1.0f;                      // template: one block's width in local units
    std::array<float, 5> popValues{0.0f, 0.1f, 0.125f, 0.175f, 0.2f};

    int Size() const { return static_cast<int>(children.size()); }
    GameTile* Tile() const;

    void SetInitialState();
    platform::Routine InitialPopin(float baseDelay, Callback OnStart, Callback OnComplete, bool popInFirst);
    void StaggeredReset(float delay);
    void ResetChildren();
    void DoBlockPlaced();
    void DoWin(bool doSound);
    void DoDisappointed(Callback completeCallback, float delay, Callback shakeCompleteCallback = nullptr);
    void DoIncorrectReturn(Callback completeCallback);
    // Shows the label over the group; returns the seconds after which it has settled.
    float SetNumber(float initialDelay, platform::GameObject* number);
    void AnimateToCenter(platform::Vector2 centerPos, float duration, float delay,
                         const std::vector<platform::Ref<platform::SpriteRenderer>>& spritesToFade,
                         const std::vector<platform::Ref<NumberBlockGroup>>& blocks, Callback OnComplete);
    void FadeOut(float duration, float delay);
    void HideAndDestroy(float delay, Callback OnComplete);
    void PlayTileSound();
    void PopIn(float baseDelay);
    platform::Routine DelayedSound(float dly);

protected:
    void Awake() override;
    void Start() override;

private:
    void FindChildren();
    platform::Routine LookAroundLater(platform::Ref<NumberBlock> block, float delay);
};

#pragma once
// The character's thought bubble: a chain of small bubbles rising to a big one that holds the target of
// the game (a tile, a picture). The character makes, fills and starts it; the games ask for the big
// bubble, skip the target's pop, or fade the whole bubble away.

#include <functional>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/time/Routine.h"

class ThoughtBubble : public platform::Component {
public:
    // The chain, smallest first; the last one holds the target.
    std::vector<platform::Ref<platform::Transform>> bubbles;
    float singlenimationDuration = 0.3f;  // each bubble's pop
    float bubbleOffset = 0.2f;            // delay step between the pops
    float bubbleBaseScale = 0.75f;        // the first small bubble's final scale; each next one 0.15 more
    platform::Ref<platform::GameObject> targetTile;
    platform::Vector3 targetTileScale;  // the target's local scale when it was placed
    platform::Ref<platform::Transform> bubbleTall;
    bool targetSkipPopIn = false;
    bool isTall = false;

    // Uses the tall big bubble from now on.
    void SetTallBubble();
    void PlaceOnBubble(platform::GameObject* targetObject);
    // Hides the target at its own scale and leaves its showing to the game.
    void SkipTargetPopAnim();
    // Pops the chain and the target; onComplete runs only when the target's pop completes. Returns the
    // summed time of the pops.
    float AnimateBubbles(std::function<void()> onComplete);
    platform::Transform* GetTargetBubble() const;
    void RemoveThoughtBubble();

protected:
    // The held object's local scale on the big bubble: `natural`, shrunk to fit inside the cloud.
    platform::Vector3 FittedScale(platform::Transform* big, platform::GameObject* target,
                                  platform::Vector3 natural) const;

    void Awake() override;
    void Update() override;

private:
    platform::Routine PopHeldTarget(float delay, std::function<void()> onComplete);

    platform::Vector3 heldNaturalScale{1, 1, 1};  // the held object's own scale, before any fitting
    float restScaleX = 0.0f;                      // the x scale it was last sent to rest at
    bool heldPopPending = false;                  // its pop waits for its turn
};

#pragma once
// A target of the stampede: a pony carrying a value card that hops across the screen, eighteen hops of
// half a second, with a bounce sound that two ponies hopping together make once.

#include <functional>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

class StampedeTile : public platform::Component {
public:
    static constexpr int kHops = 18;
    static constexpr float kHopSeconds = 0.5f;
    static constexpr float kBounceGap = 0.8f;

    platform::Sequence hopSequence;
    static inline float lastBounceTimeStamp = -1.0f;  // shared by every stampede tile
    platform::Ref<platform::SpriteRenderer> facing;   // template: drawn facing right, turned to the hop's way

    // `scaleDownAdjustAmount` is 0 at the front of the lanes and 1 at the back.
    void DoHopAnim(std::function<void(platform::GameObject*)> CompleteCallback, float startX, float endX,
                   float xStartOffset, float randStartY, float scaleDownAdjustAmount);
    void ToggleHopPause(bool doPause);
    void KillSequence();
};

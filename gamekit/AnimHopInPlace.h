#pragma once
// A letter hopping on the spot, looping until stopped; by itself after start unless the template
// turns that off.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"

class AnimHopInPlace : public platform::Component {
public:
    platform::Sequence seq;
    float initialDelayOffset = 0.1f;
    float jumpHeightBase = 2.5f;
    bool startDefault = true;

    AnimHopInPlace();

    // A hop still running is ended first and its piece put back where that hop began, so two hops
    // never fight over the piece and the new one does not start from mid-air.
    void StartHop(bool playSounds = false);
    // After initialDelayOffset, a hop with sounds.
    void StartHopDelayed();
    void Stop();

protected:
    void Start() override;

private:
    platform::Routine StartHopDelayedCo();

    platform::Vector3 hopPosition;  // where the running hop began
    platform::Vector3 hopScale{1, 1, 1};
};

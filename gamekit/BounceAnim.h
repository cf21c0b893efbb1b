#pragma once
// The letter bounce of the spelling games: like DotBounce, but it starts by itself after `delay`,
// jumps `peakHeight`, stretches at the top of the jump and rests 1 s between hops.

#include <functional>

#include "platform/scene/Component.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"

class BounceAnim : public platform::Component {
public:
    using Callback = std::function<void()>;

    float peakHeight = 5.0f;
    float delay = 0.0f;
    bool autoplay = true;  // template data; the bounce starts either way
    platform::Sequence seq;
    bool markedForKill = false;
    Callback killCallback;

    platform::Routine StartBounce(float initialDelay, bool withHorizontal, int startHorizontalDirection);
    // Ends at the next check point with the letter at rest; a callback stored earlier still runs.
    void EndBounce();
    void EndBounce(Callback endedCallback);

protected:
    void Start() override;

private:
    void KillCheck();
};

#pragma once
// A squash-and-jump bounce of a dot, block or letter, looping until ended. The caller starts the
// routine of StartBounce (each piece with its own delay so they bounce out of step) and counts the
// callbacks of EndBounce to know when every piece is back at rest.

#include <functional>

#include "platform/scene/Component.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"

class DotBounce : public platform::Component {
public:
    using Callback = std::function<void()>;

    static constexpr float kJumpHeight = 5.0f;

    platform::Sequence seq;
    bool markedForKill = false;
    Callback killCallback;

    // Waits initialDelay, then loops the bounce; sideways pieces hop by startHorizontalDirection
    // units and back.
    platform::Routine StartBounce(float initialDelay, bool withHorizontal, int startHorizontalDirection);
    // The bounce stops at its next check point with the piece at rest; then endedCallback runs once.
    void EndBounce(Callback endedCallback);

private:
    void KillCheck();
};

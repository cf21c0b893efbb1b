// The template path of a drifting tile.

#include "gamekit/PathAnimation.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenShortcuts.h"

void PathAnimation::DOPlay() {
    // A tween still alive is only resumed, so onPlay runs just when a new path is built.
    if (tween.IsActive()) {
        tween.Play();
        return;
    }
    if (waypoints.empty()) {
        platform::Log::Warning("PathAnimation on " + gameObject()->name + " has no waypoints");
        return;
    }
    tween = platform::DOLocalPath(transform(), waypoints, duration, pathType).SetLoops(loops, loopType);
    if (onPlay) onPlay();
}

void PathAnimation::DOKill() { tween.Kill(); }

void PathAnimation::SetDuration(float seconds) {
    // The field serves the next tween DOPlay builds, the call below the one already running.
    duration = seconds;
    tween.SetDuration(seconds);
}

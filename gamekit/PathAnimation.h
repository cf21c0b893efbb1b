#pragma once
// Plays a tween along a path set in a template (local waypoints), with the few controls a drifting
// tile needs: play, kill and a new lap duration while it runs. `onPlay` lets the template hang its
// own step on the start of the path (the drift's fade steps start there).

#include <functional>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

class PathAnimation : public platform::Component {
public:
    std::vector<platform::Vector3> waypoints;  // local positions
    float duration = 1.0f;                     // seconds per lap
    platform::PathType pathType = platform::PathType::CatmullRom;
    int loops = -1;
    platform::LoopType loopType = platform::LoopType::Yoyo;
    std::function<void()> onPlay;
    platform::Tween tween;

    // Starts the path from where the object stands, or resumes a paused one.
    void DOPlay();
    void DOKill();
    // Keeps the share of the lap already travelled.
    void SetDuration(float seconds);
};

#pragma once
// Drifts an equation tile along its template path while its text fades in and out at random, then
// snaps it back to its place with a little pop. The tile carries a PathAnimation.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

class TileMoverAnimPath : public platform::Component {
public:
    // The lap time every fade step gives the path.
    static constexpr float kDriftLapSeconds = 3.0f;
    // Units per second, inverted: the snap back takes this long per unit of distance.
    static constexpr float kSnapSecondsPerUnit = 0.05f;

    platform::Bounds localMovementArea;  // template data; not read here
    platform::Vector2 finalTargetPosition;
    bool isAnimating = false;
    platform::Color baseColor = platform::Color::White();
    int staggerOrder = 0;  // template data; not read here
    platform::Sequence seq;
    float baseScale = 1.0f;
    float fadedist = 0.0f;

    void AnimateOnPath(platform::Vector3 startPosition);
    // One fade step; it starts the next when it ends, for as long as the drift goes on.
    void DoRandoFade();
    // Seconds the caller should wait for the tile to be back and settled.
    float SnapToStartPosition(float snapTimeMult);

protected:
    void Awake() override;

private:
    void RefreshBaseColorFromSetter();
};

#pragma once
// The game clock. Stepped by the engine once per frame; nothing else reads the wall clock.

#include <cstdint>

namespace platform {

namespace Time {
float deltaTime();          // scaled seconds of this frame
float unscaledDeltaTime();  // real seconds of this frame
float time();               // scaled seconds since start
double timeAsDouble();
float unscaledTime();
float realtimeSinceStartup();
double realtimeAsDouble();
float timeScale();
void SetTimeScale(float scale);  // negative values are clamped to 0
int64_t frameCount();
// Largest scaled step one frame may take, so a stall does not teleport animations.
float maximumDeltaTime();
void SetMaximumDeltaTime(float seconds);
}  // namespace Time

namespace detail {
// Engine use: advance the clock by one frame.
void AdvanceClock(float unscaledDt, float realDt);
void ResetClock();
}  // namespace detail

}  // namespace platform

/*
 * Keeps one clock that AdvanceClock moves on and the getters read. Game, unscaled and real time
 * are summed separately in double; the float getters narrow those sums.
 */
#include "platform/time/Time.h"

#include <algorithm>

namespace platform {

namespace {
struct Clock {
    float delta = 0, unscaledDelta = 0, scale = 1, maxDelta = 1.0f / 3.0f;
    double time = 0, unscaled = 0, real = 0;
    int64_t frame = 0;
};
Clock clock_;
}  // namespace

namespace Time {
float deltaTime() { return clock_.delta; }
float unscaledDeltaTime() { return clock_.unscaledDelta; }
float time() { return static_cast<float>(clock_.time); }
double timeAsDouble() { return clock_.time; }
float unscaledTime() { return static_cast<float>(clock_.unscaled); }
float realtimeSinceStartup() { return static_cast<float>(clock_.real); }
double realtimeAsDouble() { return clock_.real; }
float timeScale() { return clock_.scale; }
void SetTimeScale(float scale) { clock_.scale = std::max(0.0f, scale); }
int64_t frameCount() { return clock_.frame; }
float maximumDeltaTime() { return clock_.maxDelta; }
void SetMaximumDeltaTime(float seconds) { clock_.maxDelta = std::max(0.001f, seconds); }
}  // namespace Time

namespace detail {
void AdvanceClock(float unscaledDt, float realDt) {
    // Cut before it is scaled: with the default maximum, a 2 second stall adds a third of a second
    // to unscaled time, and a sixth to game time at scale 0.5. Real time below is not cut.
    unscaledDt = std::clamp(unscaledDt, 0.0f, clock_.maxDelta);
    clock_.unscaledDelta = unscaledDt;
    clock_.delta = unscaledDt * clock_.scale;
    clock_.time += clock_.delta;
    clock_.unscaled += unscaledDt;
    clock_.real += std::max(0.0f, realDt);
    ++clock_.frame;
}
// Also puts the time scale and maximum delta back to their defaults.
void ResetClock() { clock_ = Clock{}; }
}  // namespace detail

}  // namespace platform

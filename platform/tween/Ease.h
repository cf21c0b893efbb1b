#pragma once
// Easing curves of the tweening layer: progress 0..1 in, eased progress out (may overshoot).

#include <functional>

namespace platform {

enum class Ease {
    Unset,  // take the system-wide default when the tween is made
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Custom,  // a caller's curve, see Tween::SetEase(EaseFunction)
};

// A caller's curve: progress 0..1 to eased progress; should give 0 at 0 and 1 at 1.
using EaseFunction = std::function<float(float)>;

const char* ToString(Ease ease);

namespace Easing {
inline constexpr float kDefaultOvershoot = 1.70158f;  // Back: about 10 % past the end
inline constexpr float kDefaultAmplitude = 1.0f;      // Elastic
inline constexpr float kDefaultPeriod = 0.3f;         // Elastic, as a share of the duration

// `param1` is the overshoot (Back) or the amplitude (Elastic), `param2` the period (Elastic);
// a negative value takes the default. Custom is not handled here and gives t.
float Evaluate(Ease ease, float t, float param1 = -1.0f, float param2 = -1.0f);
}  // namespace Easing

}  // namespace platform

// The easing curves, each a few lines of the usual closed forms.
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Math.h"

namespace platform {

namespace {
// Turns a tween's progress into eased progress by picking a closed-form curve from an Ease value.
// Evaluate is the way in: simple curves are computed in its switch, while bounce and elastic go to
// the helpers above it. It also swaps out-of-range shape parameters for the defaults before they
// reach a formula. Nothing is stored between calls, so the result depends on the arguments alone.
// ToString is separate and serves messages.
constexpr float kHalfPi = Mathf::PI * 0.5f;
constexpr float kTwoPi = Mathf::PI * 2.0f;

// Four parabolas joined end to end, with t shifted so that each later one is centred on its own
// low point. Neighbours meet at 1: at t = 1/2.75 the first gives 7.5625/7.5625 = 1 and the second
// gives 0.25 + 0.75 = 1. Changing one offset without its matching constant makes the curve jump.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Phase shift that makes an elastic curve start at 0 with the given amplitude.
float ElasticShift(float& amplitude, float period) {
    // asin accepts at most 1, so a smaller amplitude is raised to 1 in the caller's variable too,
    // keeping wave and shift in step. The shift is then a quarter period, for example 0.3 / 4 =
    // 0.075.
    if (amplitude < 1.0f) {
        amplitude = 1.0f;
        return period / 4.0f;
    }
    return period / kTwoPi * std::asin(1.0f / amplitude);
}

float InElastic(float t, float amplitude, float period) {
    // The decay term never quite reaches zero (2^-10 is about 0.001 at the start), so the ends are
    // returned exactly instead of computed. Progress outside 0..1 passes through unchanged.
    if (t <= 0.0f || t >= 1.0f) return t;
    float s = ElasticShift(amplitude, period);
    t -= 1.0f;
    return -(amplitude * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / period));
}

float OutElastic(float t, float amplitude, float period) {
    if (t <= 0.0f || t >= 1.0f) return t;
    float s = ElasticShift(amplitude, period);
    return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / period) + 1.0f;
}

float InOutElastic(float t, float amplitude, float period) {
    if (t <= 0.0f || t >= 1.0f) return t;
    float s = ElasticShift(amplitude, period);
    // Maps progress to -1..1 so that one wave serves both halves, growing before 0 and fading
    // after it. At the middle the second formula gives -0.5 + 1 = 0.5.
    t = t * 2.0f - 1.0f;
    float wave = std::sin((t - s) * kTwoPi / period);
    if (t < 0.0f) return -0.5f * amplitude * std::pow(2.0f, 10.0f * t) * wave;
    return 0.5f * amplitude * std::pow(2.0f, -10.0f * t) * wave + 1.0f;
}
}  // namespace

const char* ToString(Ease ease) {
    // Indexed by the enum's numeric value, so the order must match Ease exactly; an entry inserted
    // in just one of the two shifts the names after it.
    static constexpr const char* names[] = {
        "Unset",      "Linear",       "InSine",    "OutSine",    "InOutSine",   "InQuad",    "OutQuad",
        "InOutQuad",  "InCubic",      "OutCubic",  "InOutCubic", "InQuart",     "OutQuart",  "InOutQuart",
        "InCirc",     "OutCirc",      "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic",
        "OutElastic", "InOutElastic", "InBounce",  "OutBounce",  "InOutBounce", "Custom"};
    // A negative value becomes a huge unsigned index, so the single upper bound check also catches
    // it and gives "?".
    auto i = static_cast<size_t>(ease);
    return i < sizeof(names) / sizeof(names[0]) ? names[i] : "?";
}

namespace Easing {

float Evaluate(Ease ease, float t, float param1, float param2) {
    switch (ease) {
        case Ease::Unset:
        case Ease::Custom:
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(Mathf::PI * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad: {
            if (t < 0.5f) return 2.0f * t * t;
            // The second half mirrors the first through u, which runs from 1 to 0. At t = 0.75, u
            // is 0.5 and the result 0.875, matching 0.125 at t = 0.25.
            float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * 0.5f;
        }
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * u * 0.5f;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = 1.0f - t;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            float u = -2.0f * t + 2.0f;
            return 1.0f - u * u * u * u * 0.5f;
        }
        case Ease::InCirc:
            // Clamping keeps sqrt from returning NaN when t lies slightly beyond 1.
            return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::OutCirc: {
            float u = t - 1.0f;
            return std::sqrt(std::max(0.0f, 1.0f - u * u));
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t)));
            float u = -2.0f * t + 2.0f;
            return 0.5f * (std::sqrt(std::max(0.0f, 1.0f - u * u)) + 1.0f);
        }
        case Ease::InBack: {
            // Zero is a valid overshoot and leaves a plain cubic. With the default, the result is
            // below 0 until t reaches s / (s + 1), about 0.63.
            float s = param1 < 0.0f ? kDefaultOvershoot : param1;
            return t * t * ((s + 1.0f) * t - s);
        }
        case Ease::OutBack: {
            float s = param1 < 0.0f ? kDefaultOvershoot : param1;
            float u = t - 1.0f;
            return u * u * ((s + 1.0f) * u + s) + 1.0f;
        }
        case Ease::InOutBack: {
            float s = (param1 < 0.0f ? kDefaultOvershoot : param1) * 1.525f;
            float u = t * 2.0f;
            if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
            u -= 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case Ease::InElastic:
            // The period is a divisor, so zero also takes the default, whereas an amplitude of 0
            // is passed on and raised to 1 by ElasticShift.
            return InElastic(t, param1 < 0.0f ? kDefaultAmplitude : param1,
                             param2 <= 0.0f ? kDefaultPeriod : param2);
        case Ease::OutElastic:
            return OutElastic(t, param1 < 0.0f ? kDefaultAmplitude : param1,
                              param2 <= 0.0f ? kDefaultPeriod : param2);
        case Ease::InOutElastic:
            // The two halves each take half the time, so the default period is stretched to match.
            return InOutElastic(t, param1 < 0.0f ? kDefaultAmplitude : param1,
                                param2 <= 0.0f ? kDefaultPeriod * 1.5f : param2);
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
    }
    return t;
}

}  // namespace Easing
}  // namespace platform

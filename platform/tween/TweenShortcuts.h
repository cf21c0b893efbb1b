#pragma once
// Ready-made tweens of a transform (moves, jumps, scales, turns, punches, shakes, paths) and of
// anything with a colour or an alpha. Each returns a playing Tween whose target is the object, so it
// dies with it; a null object gives a warning and an empty handle.

#include <concepts>
#include <type_traits>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"

namespace platform {

class Transform;

// Moves. World moves read and write the world position; an axis move touches only that axis, so an
// x move and a y move can run together on one object.
Tween DOMove(Transform* t, Vector3 end, float duration);
Tween DOMoveX(Transform* t, float end, float duration);
Tween DOMoveY(Transform* t, float end, float duration);
Tween DOMoveZ(Transform* t, float end, float duration);
Tween DOLocalMove(Transform* t, Vector3 end, float duration);
Tween DOLocalMoveX(Transform* t, float end, float duration);
Tween DOLocalMoveY(Transform* t, float end, float duration);
Tween DOLocalMoveZ(Transform* t, float end, float duration);
// By an offset from wherever the object is when the move starts (same as SetRelative()).
Tween DOMoveBy(Transform* t, Vector3 offset, float duration);
Tween DOLocalMoveBy(Transform* t, Vector3 offset, float duration);

// `numJumps` hops of height `power` above the straight line from the start to `end`.
Tween DOJump(Transform* t, Vector3 end, float power, int numJumps, float duration);
Tween DOLocalJump(Transform* t, Vector3 end, float power, int numJumps, float duration);

Tween DOScale(Transform* t, float uniformEnd, float duration);
Tween DOScale(Transform* t, Vector3 end, float duration);
Tween DOScaleX(Transform* t, float end, float duration);
Tween DOScaleY(Transform* t, float end, float duration);

// Euler angles in degrees; in a 2D scene usually (0, 0, z).
Tween DORotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);

// Out by `punch` and back to the start, swinging `vibrato` times a second; `elasticity` 0..1 is how
// far each swing goes past the start (0: never, 1: as far as it went out).
Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
// Random jolts (platform::Random, drawn when the shake starts) of up to `strength`, `vibrato` a
// second, each within `randomness` degrees of the reverse of the last; fades out unless told not to.
// A float strength shakes the local position in x and y, the rotation about z.
Tween DOShakePosition(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeRotation(Transform* t, float duration, float strength = 90.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);

// Along the waypoints from wherever the object is when the tween starts, at an even speed;
// `duration` is one lap. SetDuration changes the speed while it plays.
Tween DOPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear);
Tween DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration,
                  PathType type = PathType::Linear);

// Colour and alpha of anything with color() / SetColor(Color) (sprites, texts, materials, UI
// pictures), or alpha() / SetAlpha(float) (canvas groups). A fade changes only the alpha; a colour
// tween changes all four channels.
template <class T>
concept HasTweenColor = requires(T& t, Color c) {
    { t.color() } -> std::convertible_to<Color>;
    t.SetColor(c);
};
template <class T>
concept HasTweenAlpha = requires(T& t, float a) {
    { t.alpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};

namespace detail {
void WarnNoObject(const char* what);
template <class T>
Tween WithTarget(Tween tween, T* object) {
    if constexpr (std::is_base_of_v<Object, T>) tween.SetTarget(object);
    return tween;
}
}  // namespace detail

template <HasTweenColor T>
Tween DOColor(T* object, Color end, float duration) {
    if (!object) {
        detail::WarnNoObject("DOColor");
        return Tween{};
    }
    return detail::WithTarget(Tween::To<Color>([object] { return Color(object->color()); },
                                               [object](Color c) { object->SetColor(c); }, end, duration),
                              object);
}

template <class T>
requires HasTweenColor<T> || HasTweenAlpha<T> Tween DOFade(T* object, float endAlpha, float duration) {
    if (!object) {
        detail::WarnNoObject("DOFade");
        return Tween{};
    }
    if constexpr (HasTweenColor<T>) {
        return detail::WithTarget(Tween::To<float>([object] { return Color(object->color()).a; },
                                                   [object](float a) {
                                                       Color c = object->color();
                                                       c.a = a;
                                                       object->SetColor(c);
                                                   },
                                                   endAlpha, duration),
                                  object);
    } else {
        return detail::WithTarget(
            Tween::To<float>([object] { return static_cast<float>(object->alpha()); },
                             [object](float a) { object->SetAlpha(a); }, endAlpha, duration),
            object);
    }
}

}  // namespace platform

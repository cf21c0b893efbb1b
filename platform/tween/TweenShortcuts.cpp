// Tweens of a transform's position, scale and rotation, jumps, punches, shakes and paths.
#include "platform/tween/TweenShortcuts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenCore.h"

namespace platform {

using detail::TweenerCore;
using detail::TweenManager;

namespace detail {
// Builds tweens that drive one property of a transform, and picks the core class that computes its
// values. The public functions choose a property, an axis mask and a name for warnings, then go
// through Value, Jump, Vibrate or Path, which turn away a null transform before Start registers
// the core and sets its target. Each core works in two steps: ReadStart captures the start and
// derives what the motion needs, then Apply turns eased progress into a value. ReadStart has to
// come before Apply, unless a From call has already fixed the start. Reads and writes of the
// transform go through the shared Read and Write, with rotations handled as Euler angles.
void WarnNoObject(const char* what) {
    Log::Warning(std::string("Tween: ") + what + " without an object; nothing is tweened");
}
}  // namespace detail

namespace {

// Chooses which getter and setter pair Read and Write use; the two rotation entries also switch
// the value tween to angle arithmetic.
enum class Prop { LocalPosition, Position, LocalScale, LocalRotation, Rotation };
// One bit per axis, so kAll is 1 + 2 + 4 = 7. Write compares against kAll to skip the extra read,
// so a new bit must be added there too.
constexpr unsigned kX = 1, kY = 2, kZ = 4, kAll = 7;

bool IsRotation(Prop p) { return p == Prop::LocalRotation || p == Prop::Rotation; }

Vector3 Masked(Vector3 v, unsigned mask) {
    return {(mask & kX) ? v.x : 0.0f, (mask & kY) ? v.y : 0.0f, (mask & kZ) ? v.z : 0.0f};
}

// `v` in the masked axes, `base` elsewhere.
Vector3 Merge(Vector3 base, Vector3 v, unsigned mask) {
    return {(mask & kX) ? v.x : base.x, (mask & kY) ? v.y : base.y, (mask & kZ) ? v.z : base.z};
}

// The base of every transform tween: reads and writes one property, only in the masked axes.
class TransformTween : public TweenerCore {
public:
    TransformTween(Transform* t, Prop prop, unsigned mask) : transform_(t), prop_(prop), mask_(mask) {}

    // The default refuses From, and jumps, punches, shakes and paths inherit it.
    // TransformValueTween overrides both From methods because it alone can swap its start and end.
    bool SetFromEnd() override {
        Log::Warning("Tween: this tween cannot run from a value; From is ignored");
        return false;
    }
    bool SetFrom(const float*, int, bool) override { return SetFromEnd(); }

protected:
    Vector3 Read() const {
        switch (prop_) {
            case Prop::LocalPosition:
                return transform_->localPosition();
            case Prop::Position:
                return transform_->position();
            case Prop::LocalScale:
                return transform_->localScale();
            case Prop::LocalRotation:
                return transform_->localEulerAngles();
            case Prop::Rotation:
                return transform_->eulerAngles();
        }
        // Reached only if prop_ holds none of the listed values; a new Prop needs a case both here
        // and in Write.
        return {};
    }

    // With a partial mask the other axes are read afresh at every write, not remembered from the
    // start. If an x tween computes 5 while something else has just moved y to 3, the result has x
    // 5 and y 3; a stored y would undo that other change.
    void Write(Vector3 v) const {
        if (mask_ != kAll) v = Merge(Read(), v, mask_);
        switch (prop_) {
            case Prop::LocalPosition:
                transform_->SetLocalPosition(v);
                break;
            case Prop::Position:
                transform_->SetPosition(v);
                break;
            case Prop::LocalScale:
                transform_->SetLocalScale(v);
                break;
            case Prop::LocalRotation:
                transform_->SetLocalRotation(Quaternion::Euler(v));
                break;
            case Prop::Rotation:
                transform_->SetRotation(Quaternion::Euler(v));
                break;
        }
    }

    // A from value given as 1 to 3 numbers: one number fills every masked axis.
    bool FromValue(const float* values, int count, Vector3 current, Vector3& out) const {
        // The single number goes into all three components and the caller's Merge drops the
        // unwanted ones: 4 on a y tween becomes (4, 4, 4) here and changes only y. Two numbers
        // leave z at its current value.
        if (count == 1)
            out = {values[0], values[0], values[0]};
        else if (count == 2)
            out = {values[0], values[1], current.z};
        else if (count == 3)
            out = {values[0], values[1], values[2]};
        else {
            // Any count other than 1 to 3 lands here, leaves `out` untouched and makes SetFrom
            // return false before anything is written.
            Log::Warning("Tween: From with a colour on a transform tween is ignored");
            return false;
        }
        return true;
    }

    Transform* transform_;
    Prop prop_;
    unsigned mask_;
};

// Position, scale or rotation from a start to an end.
class TransformValueTween final : public TransformTween {
public:
    TransformValueTween(Transform* t, Prop prop, unsigned mask, Vector3 end,
                        RotateMode mode = RotateMode::Fast)
        : TransformTween(t, prop, mask), end_(end), mode_(mode) {}

    // Swaps the direction: the end becomes the start and the value the transform has now becomes
    // the destination. With x at 2 and an end of 10, the tween starts at 10 with a change of -8.
    // For a relative tween the start is the current value plus the offset.
    bool SetFromEnd() override {
        Vector3 current = Read();
        Vector3 from = Merge(current, relative ? current + end_ : end_, mask_);
        FixFrom(from, current);
        return true;
    }
    // Takes an explicit start and still finishes at the value the transform has at the time of
    // this call, not at end_.
    bool SetFrom(const float* values, int count, bool rel) override {
        Vector3 current = Read();
        Vector3 v;
        if (!FromValue(values, count, current, v)) return false;
        FixFrom(Merge(current, rel ? current + v : v, mask_), current);
        return true;
    }

protected:
    // After a From call start_ and change_ are already fixed, and reading again would replace them
    // with the wrong pair. Otherwise the start is whatever the transform holds now.
    bool ReadStart() override {
        if (fromSet) return true;
        start_ = Read();
        if (IsRotation(prop_)) {
            // Here end_ is an amount to turn, taken as it is, so 720 makes two full turns instead
            // of shrinking to the shortest way, which would be 0.
            if (relative || mode_ == RotateMode::LocalAxisAdd)
                change_ = end_;
            else
                change_ = Change(start_, end_);
        } else {
            if (relative) end_ = start_ + end_;
            // Single-axis moves pass 0 for the axes they don't use; without the mask, change_
            // would hold a move towards 0 on those axes.
            change_ = Masked(end_ - start_, mask_);
        }
        return true;
    }
    // Each incremental pass adds one whole change_: with a change of 10, e = 0.5 in pass 2 gives
    // the start plus 25. e is not clamped, so an ease that overshoots carries the value past the
    // end.
    void Apply(float e, int64_t incrementalPass) override {
        Write(start_ + change_ * (e + static_cast<float>(incrementalPass)));
    }

private:
    // Fast turns each angle the short way, so 350 to 10 is +20. The other modes keep the plain
    // difference, here -340, which allows turns longer than half a circle.
    Vector3 Change(Vector3 from, Vector3 to) const {
        if (!IsRotation(prop_)) return Masked(to - from, mask_);
        if (mode_ == RotateMode::Fast)
            return {Mathf::DeltaAngle(from.x, to.x), Mathf::DeltaAngle(from.y, to.y),
                    Mathf::DeltaAngle(from.z, to.z)};
        return to - from;
    }
    // Writes the start value at once, so the object jumps there during the From call and not at
    // the first Apply. fromSet then keeps ReadStart from overwriting the pair.
    void FixFrom(Vector3 from, Vector3 current) {
        start_ = from;
        change_ = Change(from, current);
        fromSet = true;
        Write(from);
    }

    // change_ is what one full pass adds to start_. end_ holds a target or, for a relative tween,
    // an offset.
    Vector3 start_, end_, change_;
    RotateMode mode_;
};

// Hops along the straight line from the start to the end.
class JumpTween final : public TransformTween {
public:
    // At least one jump is kept, so a count of 0 or less still hops once. All axes are masked in
    // because the hop changes y as well as the line to the end.
    JumpTween(Transform* t, Prop prop, Vector3 end, float power, int jumps)
        : TransformTween(t, prop, kAll), end_(end), power_(power), jumps_(std::max(1, jumps)) {}

protected:
    bool ReadStart() override {
        start_ = Read();
        if (relative) end_ = start_ + end_;
        change_ = end_ - start_;
        return true;
    }
    void Apply(float e, int64_t incrementalPass) override {
        Vector3 p = start_ + change_ * (e + static_cast<float>(incrementalPass));
        // Outside this range the hop is left out, so an ease that overshoots slides along the
        // extended line without starting another hop.
        if (e > 0.0f && e < 1.0f) {
            // Splits the progress into equal hops and keeps the fraction of the current one. With
            // 2 jumps, e = 0.25 gives u = 0.5, the top of the first hop, and e = 0.5 gives u = 0,
            // the landing between them.
            float u = e * static_cast<float>(jumps_);
            u -= std::floor(u);
            // The parabola 4u(1 - u) is 0 at both ends of a hop and 1 in the middle, so the peak
            // is exactly power_ above the line, along y of the space being tweened.
            p.y += power_ * 4.0f * u * (1.0f - u);
        }
        Write(p);
    }

private:
    Vector3 start_, end_, change_;
    float power_;
    int jumps_;
};

// Punches and shakes: offsets from the start through a row of keys, back to the start at the end.
class VibrateTween final : public TransformTween {
public:
    enum class Kind { Punch, ShakePosition, ShakeRotation };
    // vibrato is raised to at least 1. The one shape value is read as elasticity by a punch and as
    // degrees of randomness by a shake.
    VibrateTween(Transform* t, Prop prop, Kind kind, Vector3 strength, int vibrato,
                 float elasticityOrRandomness, bool fadeOut)
        : TransformTween(t, prop, kAll),
          kind_(kind),
          strength_(strength),
          vibrato_(std::max(1, vibrato)),
          shape_(elasticityOrRandomness),
          fadeOut_(fadeOut) {}

protected:
    // The keys depend on duration, which Start sets before registering the core, and the random
    // numbers are drawn here, so a playing shake replays a fixed row of keys.
    bool ReadStart() override {
        start_ = Read();
        BuildKeys();
        return true;
    }
    // Clamps e because it selects keys by index. The pass number is ignored: the keys end at zero
    // offset, so each pass starts from the same place.
    void Apply(float e, int64_t /*incrementalPass*/) override {
        e = Mathf::Clamp01(e);
        const int segments = static_cast<int>(keys_.size()) - 1;
        float f = e * static_cast<float>(segments);
        // At e = 1, f equals segments, and keys_[i + 1] would lie past the end; the cap gives the
        // last segment with u = 1 instead.
        int i = std::min(static_cast<int>(f), segments - 1);
        float u = f - static_cast<float>(i);
        if (kind_ == Kind::Punch) u = 0.5f - 0.5f * std::cos(u * Mathf::PI);  // swings ease in and out
        Write(start_ + Vector3::LerpUnclamped(keys_[i], keys_[i + 1], u));
    }

private:
    // Makes n segments with n + 1 keys and fills only keys 1 to n - 1, so the first and last stay
    // zero and the motion begins and ends at start_. A vibrato of 10 over 0.5 seconds gives n = 5
    // and four filled keys. The minimum of 2 leaves one filled key even for a very short duration.
    void BuildKeys() {
        const int n = std::max(2, static_cast<int>(static_cast<float>(vibrato_) * duration));
        keys_.assign(static_cast<size_t>(n) + 1, Vector3{});
        float angle = kind_ == Kind::ShakePosition ? Random::Range(0.0f, 360.0f) : 0.0f;
        const float spread = Mathf::Clamp(shape_, 0.0f, 180.0f);
        for (int i = 1; i < n; ++i) {
            const bool odd = i % 2 == 1;
            switch (kind_) {
                case Kind::Punch: {
                    // Fades from full strength at the first key: for n = 5 the factors are 1,
                    // 0.75, 0.5 and 0.25. Even keys swing to the opposite side, scaled by
                    // elasticity; at 0 they rest at the start. n is at least 2, so the divisor
                    // can't be 0.
                    float m = static_cast<float>(n - i) / static_cast<float>(n - 1);
                    keys_[i] = strength_ * (m * (odd ? 1.0f : -Mathf::Clamp01(shape_)));
                    break;
                }
                case Kind::ShakePosition: {
                    // For n = 5 the fading factors are 0.8, 0.6, 0.4 and 0.2. Without the fade
                    // they stay at 1, and the return to the start happens within the last segment.
                    float m = fadeOut_ ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
                    // The first jolt keeps the random starting angle; each later one turns back by
                    // 180 degrees, give or take spread. A spread of 0 gives a straight back and
                    // forth.
                    if (i > 1) angle += 180.0f + Random::Range(-spread, spread);
                    float rad = angle * Mathf::Deg2Rad;
                    // z is drawn separately from the angle, which only covers x and y; a zero z
                    // strength draws no random number.
                    float z = strength_.z != 0.0f ? Random::Range(-1.0f, 1.0f) * strength_.z : 0.0f;
                    keys_[i] = Vector3{std::cos(rad) * strength_.x, std::sin(rad) * strength_.y, z} * m;
                    break;
                }
                case Kind::ShakeRotation: {
                    float m = fadeOut_ ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
                    // More randomness allows weaker jolts: 90 draws from 0.5 to 1, 180 from 0 to
                    // 1, and 0 keeps full strength. The direction is not random here, as odd and
                    // even keys alternate along strength_.
                    float jitter = Random::Range(1.0f - spread / 180.0f, 1.0f);
                    keys_[i] = strength_ * ((odd ? 1.0f : -1.0f) * jitter * m);
                    break;
                }
            }
        }
    }

    Kind kind_;
    Vector3 strength_;
    int vibrato_;
    float shape_;  // elasticity of a punch, randomness of a shake
    bool fadeOut_;
    Vector3 start_;
    std::vector<Vector3> keys_;
};

// Along a polyline or a Catmull-Rom curve through the start and the waypoints, at an even speed.
class PathTween final : public TransformTween {
public:
    PathTween(Transform* t, Prop prop, std::vector<Vector3> waypoints, PathType type)
        : TransformTween(t, prop, kAll), waypoints_(std::move(waypoints)), type_(type) {}

protected:
    // Rebuilds the points from scratch with the current position in front. points_ therefore has
    // at least one entry, which Apply and BuildTable rely on when they call front() and back().
    bool ReadStart() override {
        points_.clear();
        points_.push_back(Read());
        points_.insert(points_.end(), waypoints_.begin(), waypoints_.end());
        BuildTable();
        return true;
    }
    void Apply(float e, int64_t incrementalPass) override {
        // The vector from the first point to the last, added once per incremental pass so that a
        // lap begins where the previous one ended. A lap reaching 10 along x is shifted by 20 in
        // pass 2.
        Vector3 lap = points_.back() - points_.front();
        Write(PointAt(Mathf::Clamp01(e)) + lap * static_cast<float>(incrementalPass));
    }

private:
    // Ties a place on the path, as a segment and its local t, to the length travelled from the
    // start up to there.
    struct Sample {
        int segment;
        float t;
        float distance;
    };

    // A Catmull-Rom segment passes through p1 at t = 0 and p2 at t = 1, with the neighbours p0 and
    // p3 shaping the bend. At either end of the path the missing neighbour is replaced by the end
    // point itself, which keeps the indices in range.
    Vector3 SegmentPoint(int seg, float t) const {
        const int last = static_cast<int>(points_.size()) - 1;
        const Vector3& p1 = points_[seg];
        const Vector3& p2 = points_[std::min(seg + 1, last)];
        if (type_ == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, t);
        const Vector3& p0 = points_[std::max(seg - 1, 0)];
        const Vector3& p3 = points_[std::min(seg + 2, last)];
        float t2 = t * t, t3 = t2 * t;
        return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
               0.5f;
    }

    // Adds up chord lengths so that PointAt can look up a place by distance. Straight points at x
    // = 0, 3 and 10 give samples at distances 0, 3 and 10.
    void BuildTable() {
        samples_.assign(1, Sample{0, 0.0f, 0.0f});
        const int segments = static_cast<int>(points_.size()) - 1;
        // A straight segment is measured exactly by one chord; a curve is approximated by 16, so
        // its speed is even only to that precision.
        const int perSegment = type_ == PathType::Linear ? 1 : 16;
        float distance = 0.0f;
        Vector3 prev = points_.front();
        for (int seg = 0; seg < segments; ++seg) {
            for (int k = 1; k <= perSegment; ++k) {
                float t = static_cast<float>(k) / static_cast<float>(perSegment);
                Vector3 p = SegmentPoint(seg, t);
                distance += (p - prev).Magnitude();
                prev = p;
                samples_.push_back({seg, t, distance});
            }
        }
    }

    // Turns a share of the total length into a point. With sample distances 0, 3 and 10, e = 0.5
    // means d = 5, which lies 2/7 of the way through the second segment.
    Vector3 PointAt(float e) const {
        const float total = samples_.back().distance;
        // Without waypoints, or with all points in one spot, there is no length to divide up, so
        // the object stays at the last point.
        if (samples_.size() < 2 || total <= 0.0f) return points_.back();
        const float d = e * total;
        // The search starts at the second sample so that `it - 1` exists even when d is 0.
        auto it = std::lower_bound(samples_.begin() + 1, samples_.end(), d,
                                   [](const Sample& s, float v) { return s.distance < v; });
        if (it == samples_.end()) return points_.back();
        const Sample& b = *it;
        const Sample& a = *(it - 1);
        // At the first sample of a new segment, the previous sample's t of 1 belongs to the
        // segment before; this one has to count from 0.
        float prevT = a.segment == b.segment ? a.t : 0.0f;
        float span = b.distance - a.distance;
        // The span can be 0 at the very start, when the first waypoint coincides with the starting
        // point; the sample itself is then used instead of dividing by 0.
        float u = span > 0.0f ? (d - a.distance) / span : 1.0f;
        return SegmentPoint(b.segment, prevT + (b.t - prevT) * u);
    }

    std::vector<Vector3> waypoints_;
    PathType type_;
    std::vector<Vector3> points_;
    std::vector<Sample> samples_;
};

// A negative, infinite or NaN duration becomes 0. It has to be set before Register, because the
// core is moved away there and ReadStart of a punch or shake needs it.
Tween Start(Transform* t, std::unique_ptr<TransformTween> core, float duration) {
    core->duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    Tween tween(TweenManager::Get().Register(std::move(core)));
    tween.SetTarget(t);
    return tween;
}

// `what` is only the caller's name for the warning. The null check comes first since the core
// keeps the raw pointer and reads through it without checking.
Tween Value(const char* what, Transform* t, Prop prop, unsigned mask, Vector3 end, float duration,
            RotateMode mode = RotateMode::Fast) {
    if (!t) {
        detail::WarnNoObject(what);
        return Tween{};
    }
    return Start(t, std::make_unique<TransformValueTween>(t, prop, mask, end, mode), duration);
}

Tween Vibrate(const char* what, Transform* t, Prop prop, VibrateTween::Kind kind, Vector3 strength,
              float duration, int vibrato, float shape, bool fadeOut) {
    if (!t) {
        detail::WarnNoObject(what);
        return Tween{};
    }
    return Start(t, std::make_unique<VibrateTween>(t, prop, kind, strength, vibrato, shape, fadeOut),
                 duration);
}

Tween Jump(const char* what, Transform* t, Prop prop, Vector3 end, float power, int jumps, float duration) {
    if (!t) {
        detail::WarnNoObject(what);
        return Tween{};
    }
    return Start(t, std::make_unique<JumpTween>(t, prop, end, power, jumps), duration);
}

Tween Path(const char* what, Transform* t, Prop prop, std::vector<Vector3> waypoints, float duration,
           PathType type) {
    if (!t) {
        detail::WarnNoObject(what);
        return Tween{};
    }
    // Only a warning: the tween is still created and plays for its duration, writing the starting
    // position.
    if (waypoints.empty())
        Log::Warning(std::string("Tween: ") + what + " without waypoints stays where it is");
    return Start(t, std::make_unique<PathTween>(t, prop, std::move(waypoints), type), duration);
}

}  // namespace

Tween DOMove(Transform* t, Vector3 end, float duration) {
    return Value("DOMove", t, Prop::Position, kAll, end, duration);
}
// The zeros for y and z are placeholders that the kX mask discards, not targets; the other
// single-axis functions work the same way.
Tween DOMoveX(Transform* t, float end, float duration) {
    return Value("DOMoveX", t, Prop::Position, kX, {end, 0, 0}, duration);
}
Tween DOMoveY(Transform* t, float end, float duration) {
    return Value("DOMoveY", t, Prop::Position, kY, {0, end, 0}, duration);
}
Tween DOMoveZ(Transform* t, float end, float duration) {
    return Value("DOMoveZ", t, Prop::Position, kZ, {0, 0, end}, duration);
}
Tween DOLocalMove(Transform* t, Vector3 end, float duration) {
    return Value("DOLocalMove", t, Prop::LocalPosition, kAll, end, duration);
}
Tween DOLocalMoveX(Transform* t, float end, float duration) {
    return Value("DOLocalMoveX", t, Prop::LocalPosition, kX, {end, 0, 0}, duration);
}
Tween DOLocalMoveY(Transform* t, float end, float duration) {
    return Value("DOLocalMoveY", t, Prop::LocalPosition, kY, {0, end, 0}, duration);
}
Tween DOLocalMoveZ(Transform* t, float end, float duration) {
    return Value("DOLocalMoveZ", t, Prop::LocalPosition, kZ, {0, 0, end}, duration);
}
Tween DOMoveBy(Transform* t, Vector3 offset, float duration) {
    // SetRelative has to take effect before ReadStart runs, because that is where the offset is
    // added to the start.
    return Value("DOMoveBy", t, Prop::Position, kAll, offset, duration).SetRelative();
}
Tween DOLocalMoveBy(Transform* t, Vector3 offset, float duration) {
    return Value("DOLocalMoveBy", t, Prop::LocalPosition, kAll, offset, duration).SetRelative();
}

Tween DOJump(Transform* t, Vector3 end, float power, int numJumps, float duration) {
    return Jump("DOJump", t, Prop::Position, end, power, numJumps, duration);
}
Tween DOLocalJump(Transform* t, Vector3 end, float power, int numJumps, float duration) {
    return Jump("DOLocalJump", t, Prop::LocalPosition, end, power, numJumps, duration);
}

Tween DOScale(Transform* t, float uniformEnd, float duration) {
    return Value("DOScale", t, Prop::LocalScale, kAll, {uniformEnd, uniformEnd, uniformEnd}, duration);
}
Tween DOScale(Transform* t, Vector3 end, float duration) {
    return Value("DOScale", t, Prop::LocalScale, kAll, end, duration);
}
Tween DOScaleX(Transform* t, float end, float duration) {
    return Value("DOScaleX", t, Prop::LocalScale, kX, {end, 0, 0}, duration);
}
Tween DOScaleY(Transform* t, float end, float duration) {
    return Value("DOScaleY", t, Prop::LocalScale, kY, {0, end, 0}, duration);
}

// The mode decides the way round as well as the amount: LocalAxisAdd treats endEuler as degrees to
// add to the current Euler angles rather than as a target.
Tween DORotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
    return Value("DORotate", t, Prop::Rotation, kAll, endEuler, duration, mode);
}
Tween DOLocalRotate(Transform* t, Vector3 endEuler, float duration, RotateMode mode) {
    return Value("DOLocalRotate", t, Prop::LocalRotation, kAll, endEuler, duration, mode);
}

// The final true fills the fadeOut parameter, which the punch keys don't read; a punch fades in
// any case.
Tween DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Vibrate("DOPunchScale", t, Prop::LocalScale, VibrateTween::Kind::Punch, punch, duration, vibrato,
                   elasticity, true);
}
Tween DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Vibrate("DOPunchPosition", t, Prop::LocalPosition, VibrateTween::Kind::Punch, punch, duration,
                   vibrato, elasticity, true);
}
// The zero z strength keeps the shake flat, leaving local z at its starting value.
Tween DOShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    return DOShakePosition(t, duration, Vector3{strength, strength, 0.0f}, vibrato, randomness, fadeOut);
}
Tween DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                      bool fadeOut) {
    return Vibrate("DOShakePosition", t, Prop::LocalPosition, VibrateTween::Kind::ShakePosition, strength,
                   duration, vibrato, randomness, fadeOut);
}
Tween DOShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    return DOShakeRotation(t, duration, Vector3{0.0f, 0.0f, strength}, vibrato, randomness, fadeOut);
}
// Strength is a set of Euler angles swung to and fro as a whole, so the axes keep their
// proportions in every jolt.
Tween DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                      bool fadeOut) {
    return Vibrate("DOShakeRotation", t, Prop::LocalRotation, VibrateTween::Kind::ShakeRotation, strength,
                   duration, vibrato, randomness, fadeOut);
}

// Waypoints are world positions here and parent-space positions in DOLocalPath. The list is moved
// through to the core, which keeps it to rebuild the points in ReadStart.
Tween DOPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type) {
    return Path("DOPath", t, Prop::Position, std::move(waypoints), duration, type);
}
Tween DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type) {
    return Path("DOLocalPath", t, Prop::LocalPosition, std::move(waypoints), duration, type);
}

}  // namespace platform

#pragma once
// Tweens and sequences. A `Tween` or `Sequence` is a small handle (slot + generation) that stays safe
// to use after its tween has died: every call on a dead handle does nothing and queries read "not
// active". Tweens advance once per frame after the per-frame steps and routines (FramePhase::PostUpdate).
//
// Timing rules
// - A tween made during a frame first advances on the next frame, so after building at time 0 and
//   stepping n frames of dt its elapsed time is n * dt. Tweens play as soon as they are made
//   (SetAutoPlay(false) or Pause() right after building keeps one waiting for Play()).
// - Start values are read when a tween starts (after its delay; in a sequence, when the play head
//   reaches the step), not when it is built. A from-tween reads its end (the current value) and puts
//   the object at the from value at once, at the call. A tween of no length completes on its first
//   advance.
// - Sequence placement: Append starts at the sequence's current end; Join starts where whatever was
//   added just before it starts (a step, an interval or a callback), Insert at a given time; each
//   of these adds the step's own delay. Prepend and PrependInterval shift everything already in the
//   sequence. A step added to a sequence belongs to it: its delay is folded into its start and it
//   can no longer be played, paused or killed on its own.
// - Loops: a count, or -1 for ever. Restart jumps back to the start values each pass; Yoyo plays odd
//   passes backwards (time mirrored, so the ease is mirrored too); Incremental (tweens only) moves
//   start and end on by the change each pass. A sequence asked for Incremental restarts.
// - Callbacks: OnStart when the tween first plays after its delay (again after Restart); OnUpdate
//   after each advance; OnStepComplete at the end of every pass, backward yoyo passes included;
//   OnComplete once all passes are done; OnKill when it dies (also after completing, or when its
//   target is destroyed). Inside a sequence, a step's OnStart and OnComplete fire each time the play
//   head passes them moving forwards (every pass of a looping sequence), never on backward yoyo
//   passes; callbacks placed in the sequence (AppendCallback etc.) fire whenever the play head
//   crosses them in either direction, once per crossing (a callback at the very start fires when the
//   sequence first starts and at the start of every restart pass).
// - Complete() jumps to the end and fires the callbacks passed over; Complete(false) fires none.
//   On an endless loop it finishes the pass under way as if it were the last (end values on a
//   forward pass, start values on a backward yoyo pass) and completes.
// - Kill() leaves the object where it stands; Kill(true) completes first.
// - A tween whose target (SetTarget, or the transform of a shortcut) is destroyed is killed before it
//   touches it, paused or complete ones on the next frame; a step inside a sequence whose target
//   dies is skipped and the sequence goes on.
// - By-id and by-target operations (Tweens::Kill(x) etc.) reach top-level tweens and sequences whose
//   id or target is x, or that hold a step whose id or target is x; they act on the whole sequence.
// - Callbacks may build, kill, pause or complete any tween, their own sequence included. An
//   exception escaping a callback is logged and play goes on; one escaping a getter, setter or
//   custom ease is logged and kills that tween (or the sequence holding it).

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math/Math.h"
#include "platform/time/Routine.h"
#include "platform/tween/Ease.h"

namespace platform {

class Object;

enum class LoopType { Restart, Yoyo, Incremental };
// Fast: each axis the shortest way (never more than 180 degrees); FastBeyond360: from the current
// angles to the given ones literally (0 to 360 is a full turn); LocalAxisAdd: adds the angles.
enum class RotateMode { Fast, FastBeyond360, LocalAxisAdd };
enum class PathType { Linear, CatmullRom };

using TweenCallback = std::function<void()>;

// An id for group operations: a text, a number, or an object's address (which also matches tweens
// whose target is that object).
class TweenId {
public:
    enum class Kind { None, Text, Number, Pointer };
    TweenId() = default;
    TweenId(std::nullptr_t) {}                                                 // NOLINT
    TweenId(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}  // NOLINT
    TweenId(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}   // NOLINT
    template <class I, class = std::enable_if_t<std::is_integral_v<I>>>
    TweenId(I number) : kind_(Kind::Number), number_(static_cast<int64_t>(number)) {}                // NOLINT
    TweenId(const Object* object) : kind_(object ? Kind::Pointer : Kind::None), pointer_(object) {}  // NOLINT
    TweenId(const void* pointer)
        : kind_(pointer ? Kind::Pointer : Kind::None), pointer_(pointer) {}  // NOLINT

    Kind kind() const { return kind_; }
    bool empty() const { return kind_ == Kind::None; }
    const void* pointer() const { return kind_ == Kind::Pointer ? pointer_ : nullptr; }
    bool operator==(const TweenId& o) const;
    std::string ToString() const;

private:
    Kind kind_ = Kind::None;
    std::string text_;
    int64_t number_ = 0;
    const void* pointer_ = nullptr;
};

namespace detail {
struct TweenHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: empty
    bool operator==(const TweenHandle&) const = default;
};
}  // namespace detail

// Options, controls and queries shared by tweens and sequences. Options return the handle so they
// chain; on a dead handle everything is a no-op.
template <class Self>
class TweenBase {
public:
    // --- options
    Self& SetDelay(float seconds);  // before the first start; also after Restart
    Self& SetEase(Ease ease);       // tweens only; sequences play linear time
    Self& SetEase(Ease ease, float overshootOrAmplitude);
    Self& SetEase(Ease ease, float amplitude, float period);
    Self& SetEase(EaseFunction curve);
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: for ever; before it starts
    Self& SetTimeScale(float scale);        // this tween's own speed (top-level tweens)
    Self& SetUpdate(bool ignoreTimeScale);  // true: runs on unscaled time
    Self& SetId(TweenId id);
    Self& SetTarget(Object* target);   // killed when the target is destroyed
    Self& SetAutoKill(bool autoKill);  // false: stays alive when complete (Restart works)
    Self& SetAutoPlay(bool autoPlay);  // false: waits for Play()
    Self& OnStart(TweenCallback callback);
    Self& OnUpdate(TweenCallback callback);
    Self& OnStepComplete(TweenCallback callback);
    Self& OnComplete(TweenCallback callback);
    Self& OnKill(TweenCallback callback);

    // --- controls
    void Play() const;
    void Pause() const;
    void Restart(bool includeDelay = true) const;
    void Complete(bool withCallbacks = true) const;
    void Kill(bool complete = false) const;

    // --- queries
    bool IsActive() const;   // alive (not killed, not auto-killed after completing)
    bool IsPlaying() const;  // active, not paused, not complete
    bool IsComplete() const;
    float Elapsed(bool includeLoops = true) const;   // seconds played, delay excluded
    float Duration(bool includeLoops = true) const;  // infinity for an endless loop
    int CompletedLoops() const;
    const TweenId& id() const;

    // co_await tween.WaitForCompletion(): resumes on the first frame after the tween has completed or
    // died. The awaiting routine holds only this handle, so stopping it leaves the tween untouched.
    Until WaitForCompletion() const;

    explicit operator bool() const { return IsActive(); }
    detail::TweenHandle handle() const { return handle_; }

protected:
    TweenBase() = default;
    explicit TweenBase(detail::TweenHandle h) : handle_(h) {}
    Self& self() { return static_cast<Self&>(*this); }

    detail::TweenHandle handle_;
};

// The values a generic tween can carry.
template <class T>
concept TweenValue = std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
    std::is_same_v<T, Color>;

class Tween : public TweenBase<Tween> {
public:
    Tween() = default;
    explicit Tween(detail::TweenHandle h) : TweenBase(h) {}
    bool operator==(const Tween& o) const { return handle_ == o.handle_; }

    // A value reached through a getter and a setter, e.g. a sprite's colour or a canvas element's
    // anchored position. Give the owner with SetTarget so the tween dies with it.
    template <TweenValue T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T end, float duration);
    // A free-standing value from `from` to `to`, handed to `onValue` on every advance.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
    static Tween Value(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> onValue);

    // Tween options (a warning and no effect on a sequence).
    Tween& SetRelative(bool relative = true);  // end = start + the given end, read at the start
    Tween& From();                             // from the given end to the current value
    // From `from` (or the current value + `from`) to the current value; the end given when the
    // tween was made is dropped. One number fills every axis an axis or uniform tween moves.
    Tween& From(float from, bool relative = false);
    Tween& From(Vector2 from, bool relative = false);
    Tween& From(Vector3 from, bool relative = false);
    Tween& From(Color from, bool relative = false);
    // Per pass. While playing, the share of the pass already played is kept (a path slows down or
    // speeds up where it is). Not for steps inside a sequence.
    Tween& SetDuration(float seconds);
};

class Sequence : public TweenBase<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(detail::TweenHandle h) : TweenBase(h) {}
    static Sequence Create();

    operator Tween() const { return Tween(handle_); }  // NOLINT: a sequence is a tween
    bool operator==(const Sequence& o) const { return handle_ == o.handle_; }

    // Building works until the sequence first advances; a step must be a fresh top-level tween.
    Sequence& Append(const Tween& step);
    Sequence& Join(const Tween& step);
    Sequence& Insert(float atSeconds, const Tween& step);
    Sequence& Prepend(const Tween& step);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& PrependCallback(TweenCallback callback);
    Sequence& InsertCallback(float atSeconds, TweenCallback callback);
};

extern template class TweenBase<Tween>;
extern template class TweenBase<Sequence>;

// Group operations and settings. Each by-id operation returns how many tweens it reached.
namespace Tweens {
int Kill(const TweenId& idOrTarget, bool complete = false);
int Pause(const TweenId& idOrTarget);
int Play(const TweenId& idOrTarget);
int Complete(const TweenId& idOrTarget, bool withCallbacks = true);
int KillAll(bool complete = false);
bool IsTweening(const TweenId& idOrTarget);  // a matching tween is alive and playing
// Live top-level tweens and sequences whose id or target, or a step's, is an object `owns` accepts
// (say, any object of a subtree), as they stand now.
std::vector<Tween> OwnedBy(const std::function<bool(const void* object)>& owns);
int ActiveCount();  // live top-level tweens and sequences

// The ease of tweens that are not given one; read when a tween is made. OutQuad unless changed.
void SetDefaultEase(Ease ease);
Ease DefaultEase();
}  // namespace Tweens

}  // namespace platform

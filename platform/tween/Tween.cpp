// The tween and sequence handles, generic value tweens and the group operations.
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/log/Log.h"
#include "platform/tween/TweenCore.h"

namespace platform {

using detail::SequenceCore;
using detail::TweenCore;
using detail::TweenerCore;
using detail::TweenManager;

namespace {

// Implements the public tween handles as thin fronts over cores held by TweenManager. A call looks
// its handle up again, so a dead handle yields null and the call falls through harmlessly; setters
// then write straight into the core's fields. Value tweens are built as ValueCore objects,
// registered, and handed back as slot and generation. Sequence methods first check that the
// sequence may still be built and that the step is free to be taken, then pass start times to
// SequenceCore. The group operations in Tweens work on lists of cores that the manager returns.
TweenCore* Live(detail::TweenHandle h) { return TweenManager::Get().Find(h); }

void Warn(const std::string& text) { Log::Warning("Tween: " + text); }

// The isSequence flag is what makes the downcast valid, so callers needing tweener fields go
// through here. A dead handle gives null silently, while a sequence gives null with a warning that
// names the call.
TweenerCore* LiveTweener(detail::TweenHandle h, const char* what) {
    TweenCore* c = Live(h);
    if (!c) return nullptr;
    if (c->isSequence) {
        Warn(std::string(what) + " is for tweens, not sequences; ignored");
        return nullptr;
    }
    return static_cast<TweenerCore*>(c);
}

// The primary template covers float; the specialisations give the number of floats in the other
// value types. SetFrom compares this with the count it receives.
template <class T>
constexpr int kComponents = 1;
template <>
constexpr int kComponents<Vector2> = 2;
template <>
constexpr int kComponents<Vector3> = 3;
template <>
constexpr int kComponents<Color> = 4;

// Rebuilds a typed value from a flat float array, since SetFrom is virtual and cannot be a
// template. The branch is chosen at compile time, and too short an array gives the fallback.
template <class T>
T FromComponents(const float* v, int count, T fallback) {
    if constexpr (std::is_same_v<T, float>) {
        return count >= 1 ? v[0] : fallback;
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return count >= 2 ? Vector2{v[0], v[1]} : fallback;
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return count >= 3 ? Vector3{v[0], v[1], v[2]} : fallback;
    } else {
        return count >= 4 ? Color{v[0], v[1], v[2], v[3]} : fallback;
    }
}

// A value reached through a getter and a setter.
template <class T>
class ValueCore final : public TweenerCore {
public:
    // Here end_ holds the end as the caller gave it, absolute or relative. ReadStart or FixFrom
    // later settles it.
    ValueCore(std::function<T()> g, std::function<void(T)> s, T endValue)
        : getter_(std::move(g)), setter_(std::move(s)), end_(endValue) {}

    // Swaps the roles: the given end becomes the start and the current value the end. With a
    // current value of 10 and a given end of 4, the tween runs 4 to 10, or 14 to 10 when relative.
    bool SetFromEnd() override {
        T current = getter_();
        T from = relative ? current + end_ : end_;
        return FixFrom(from, current);
    }
    bool SetFrom(const float* values, int count, bool rel) override {
        // A mismatch, such as a Vector3 for a float tween, is refused before the getter runs,
        // leaving the tween as it was.
        if (count != kComponents<T>) {
            Warn("From with a value of another kind than the tween's is ignored");
            return false;
        }
        T current = getter_();
        T value = FromComponents<T>(values, count, current);
        return FixFrom(rel ? current + value : value, current);
    }

protected:
    // Samples the start through the getter and derives the change. With a start of 10 and a
    // relative end of 5, the end becomes 15 and the change 5.
    bool ReadStart() override {
        // FixFrom has already settled start, end and change; reading the getter again would
        // overwrite the chosen from value.
        if (fromSet) return true;
        start_ = getter_();
        if (relative) end_ = start_ + end_;
        change_ = end_ - start_;
        return true;
    }
    // Extrapolates for overshooting eases, since e is not clamped. Incremental passes add whole
    // changes: start 0, change 10, pass 2 and e = 0.5 give 25.
    void Apply(float e, int64_t incrementalPass) override {
        setter_(start_ + change_ * (e + static_cast<float>(incrementalPass)));
    }

private:
    // Both From paths end here. The fields are settled and fromSet raised before the setter puts
    // the object at the from value, so a later ReadStart keeps them.
    bool FixFrom(T from, T current) {
        start_ = from;
        end_ = current;
        change_ = end_ - start_;
        fromSet = true;
        setter_(from);
        return true;
    }

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_{};
    T change_{};
};

// Builds the core, gives its ownership to the manager and returns a handle. A negative duration
// becomes 0.
template <class T>
Tween MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    // Calling an empty std::function throws, so the request is refused here and the caller gets an
    // empty handle on which further chained calls do nothing.
    if (!getter || !setter) {
        Warn("To needs a getter and a setter; nothing is tweened");
        return Tween{};
    }
    auto core = std::make_unique<ValueCore<T>>(std::move(getter), std::move(setter), end);
    core->duration = std::max(0.0f, duration);
    return Tween(TweenManager::Get().Register(std::move(core)));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TweenId

bool TweenId::operator==(const TweenId& o) const {
    // Kinds must agree before values are compared, so the number 5 and the text "5" differ. Two
    // empty ids are equal.
    if (kind_ != o.kind_) return false;
    switch (kind_) {
        case Kind::None:
            return true;
        case Kind::Text:
            return text_ == o.text_;
        case Kind::Number:
            return number_ == o.number_;
        case Kind::Pointer:
            return pointer_ == o.pointer_;
    }
    return false;
}

std::string TweenId::ToString() const {
    switch (kind_) {
        case Kind::None:
            return "(none)";
        case Kind::Text:
            return "\"" + text_ + "\"";
        case Kind::Number:
            return std::to_string(number_);
        case Kind::Pointer:
            return "object";
    }
    return "?";
}

// ---------------------------------------------------------------------------------------------
// TweenBase

template <class Self>
Self& TweenBase<Self>::SetDelay(float seconds) {
    if (TweenCore* c = Live(handle_)) {
        if (c->parent)
            Warn("SetDelay on a step already inside a sequence is ignored; set it before adding the step");
        else
            c->delay = std::max(0.0f, seconds);
    }
    return self();
}

// The shorter overloads pass -1 for what was not given, which Easing::Evaluate reads as "use the
// default".
template <class Self>
Self& TweenBase<Self>::SetEase(Ease ease) {
    return SetEase(ease, -1.0f, -1.0f);
}

template <class Self>
Self& TweenBase<Self>::SetEase(Ease ease, float overshootOrAmplitude) {
    return SetEase(ease, overshootOrAmplitude, -1.0f);
}

template <class Self>
Self& TweenBase<Self>::SetEase(Ease ease, float amplitude, float period) {
    if (TweenerCore* c = LiveTweener(handle_, "SetEase")) {
        // A curve set earlier stays in customEase when another ease is chosen, so Ease::Custom can
        // select it again; without one there is nothing to call.
        if (ease == Ease::Custom && !c->customEase) {
            Warn("Ease::Custom needs a curve (SetEase(EaseFunction)); linear is used");
            ease = Ease::Linear;
        }
        // Unset is resolved now, so changing the default ease later does not affect this tween.
        c->ease = ease == Ease::Unset ? TweenManager::Get().defaultEase : ease;
        c->easeParam1 = amplitude;
        c->easeParam2 = period;
    }
    return self();
}

template <class Self>
Self& TweenBase<Self>::SetEase(EaseFunction curve) {
    if (TweenerCore* c = LiveTweener(handle_, "SetEase")) {
        if (!curve) {
            Warn("SetEase with an empty curve is ignored");
        } else {
            c->ease = Ease::Custom;
            c->customEase = std::move(curve);
        }
    }
    return self();
}

template <class Self>
Self& TweenBase<Self>::SetLoops(int loops, LoopType type) {
    if (TweenCore* c = Live(handle_)) {
        // The loop count is part of the length a sequence reserves for its step, and of the
        // progress of a running tween, so it is fixed from then on.
        if (c->parent || c->startedOnce) {
            Warn("SetLoops on a tween that has started or sits inside a sequence is ignored");
            return self();
        }
        if (c->isSequence && type == LoopType::Incremental) {
            Warn("a sequence cannot loop incrementally; it restarts instead");
            type = LoopType::Restart;
        }
        // Any negative count means endless and is stored as -1, while 0 becomes 1. Both fields are
        // written together, as in Prepend.
        c->loops = c->requestedLoops = loops < 0 ? -1 : std::max(1, loops);
        c->loopType = type;
    }
    return self();
}

template <class Self>
Self& TweenBase<Self>::SetTimeScale(float scale) {
    // Infinity and NaN fall back to normal speed, and negative values become 0.
    if (TweenCore* c = Live(handle_)) c->timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f;
    return self();
}

template <class Self>
Self& TweenBase<Self>::SetUpdate(bool ignoreTimeScale) {
    if (TweenCore* c = Live(handle_)) c->ignoreTimeScale = ignoreTimeScale;
    return self();
}

template <class Self>
Self& TweenBase<Self>::SetId(TweenId id) {
    if (TweenCore* c = Live(handle_)) c->id = std::move(id);
    return self();
}

template <class Self>
Self& TweenBase<Self>::SetTarget(Object* target) {
    if (TweenCore* c = Live(handle_)) {
        // Passing null clears hasTarget as well, so the tween no longer counts as having a target.
        c->target = target;
        c->hasTarget = target != nullptr;
    }
    return self();
}

template <class Self>
Self& TweenBase<Self>::SetAutoKill(bool autoKill) {
    if (TweenCore* c = Live(handle_)) c->autoKill = autoKill;
    return self();
}

template <class Self>
Self& TweenBase<Self>::SetAutoPlay(bool autoPlay) {
    // There is no separate auto-play setting: this writes the same flag as Play and Pause, so
    // false also halts a tween that is already running.
    if (TweenCore* c = Live(handle_)) c->playing = autoPlay;
    return self();
}

template <class Self>
Self& TweenBase<Self>::OnStart(TweenCallback callback) {
    // There is one slot per event, so a second call replaces the earlier callback and an empty one
    // removes it. The other On methods work the same way.
    if (TweenCore* c = Live(handle_)) c->Callbacks().onStart = std::move(callback);
    return self();
}

template <class Self>
Self& TweenBase<Self>::OnUpdate(TweenCallback callback) {
    if (TweenCore* c = Live(handle_)) c->Callbacks().onUpdate = std::move(callback);
    return self();
}

template <class Self>
Self& TweenBase<Self>::OnStepComplete(TweenCallback callback) {
    if (TweenCore* c = Live(handle_)) c->Callbacks().onStepComplete = std::move(callback);
    return self();
}

template <class Self>
Self& TweenBase<Self>::OnComplete(TweenCallback callback) {
    if (TweenCore* c = Live(handle_)) c->Callbacks().onComplete = std::move(callback);
    return self();
}

template <class Self>
Self& TweenBase<Self>::OnKill(TweenCallback callback) {
    if (TweenCore* c = Live(handle_)) c->Callbacks().onKill = std::move(callback);
    return self();
}

template <class Self>
void TweenBase<Self>::Play() const {
    if (TweenCore* c = Live(handle_)) {
        if (c->parent)
            Warn("Play on a step inside a sequence is ignored; play the sequence");
        else
            c->playing = true;
    }
}

template <class Self>
void TweenBase<Self>::Pause() const {
    if (TweenCore* c = Live(handle_)) {
        if (c->parent)
            Warn("Pause on a step inside a sequence is ignored; pause the sequence");
        else
            c->playing = false;
    }
}

template <class Self>
void TweenBase<Self>::Restart(bool includeDelay) const {
    TweenManager::Get().Restart(Live(handle_), includeDelay);
}

template <class Self>
void TweenBase<Self>::Complete(bool withCallbacks) const {
    TweenManager::Get().Complete(Live(handle_), withCallbacks);
}

// With complete set, the tween is completed first, so its end values and callbacks are delivered
// before it dies. A step is refused because its sequence owns its lifetime.
template <class Self>
void TweenBase<Self>::Kill(bool complete) const {
    TweenCore* c = Live(handle_);
    if (!c) return;
    if (c->parent) {
        Warn("Kill on a step inside a sequence is ignored; kill the sequence");
        return;
    }
    TweenManager& mgr = TweenManager::Get();
    if (complete) {
        if (c->busy) {
            // Inside its own callback: complete once the advance under way has finished, then die.
            c->autoKill = true;
            mgr.Complete(c, true);
            return;
        }
        mgr.Complete(c, true);
    }
    mgr.Kill(c);
}

template <class Self>
bool TweenBase<Self>::IsActive() const {
    return Live(handle_) != nullptr;
}

// A finished step reads false even while its sequence goes on. Otherwise the outermost sequence
// decides, because a step's own playing flag has no say once it has a parent.
template <class Self>
bool TweenBase<Self>::IsPlaying() const {
    TweenCore* c = Live(handle_);
    if (!c || c->complete) return false;
    while (c->parent) c = c->parent;
    return c->playing && !c->complete;
}

template <class Self>
bool TweenBase<Self>::IsComplete() const {
    TweenCore* c = Live(handle_);
    return c && c->complete;
}

template <class Self>
float TweenBase<Self>::Elapsed(bool includeLoops) const {
    TweenCore* c = Live(handle_);
    if (!c) return 0.0f;
    if (includeLoops) return static_cast<float>(c->position);
    // The position runs on across passes, so finished passes are subtracted: duration 2, position
    // 5 and pass 2 leave 1 second. The subtraction is done in double to keep precision in long
    // loops.
    return static_cast<float>(c->position - static_cast<double>(c->pass) * c->duration);
}

template <class Self>
float TweenBase<Self>::Duration(bool includeLoops) const {
    TweenCore* c = Live(handle_);
    if (!c) return 0.0f;
    return includeLoops ? static_cast<float>(c->FullDuration()) : c->duration;
}

template <class Self>
int TweenBase<Self>::CompletedLoops() const {
    TweenCore* c = Live(handle_);
    if (!c) return 0;
    // Once completion has fired, the full loop count is reported instead of the index of the
    // current pass.
    return static_cast<int>(c->completeFired ? c->loops : c->pass);
}

template <class Self>
const TweenId& TweenBase<Self>::id() const {
    // The result is a reference, so a dead handle needs an object that outlives the call. For a
    // live tween it refers into the core, so copy the id to keep it beyond the tween.
    static const TweenId none;
    TweenCore* c = Live(handle_);
    return c ? c->id : none;
}

template <class Self>
Until TweenBase<Self>::WaitForCompletion() const {
    // Captures a copy of the handle rather than this, because the handle object may be gone before
    // the wait ends. The lookup is repeated at each check, so a killed tween also ends the wait.
    return Until([h = handle_] {
        TweenCore* c = Live(h);
        return !c || c->complete;
    });
}

// The member bodies are in this source file and the header declares these instantiations extern,
// so other sources link against the two made here.
template class TweenBase<Tween>;
template class TweenBase<Sequence>;

// ---------------------------------------------------------------------------------------------
// Tween

template <TweenValue T>
Tween Tween::To(std::type_identity_t<std::function<T()>> getter,
                std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    return MakeValueTween<T>(std::move(getter), std::move(setter), end, duration);
}

// One instantiation per type allowed by TweenValue. Accepting another type means adding it here,
// to the concept, and to kComponents and FromComponents.
template Tween Tween::To<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween Tween::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float);
template Tween Tween::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float);
template Tween Tween::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

// The getter returns the fixed from value, so the start does not depend on when the tween begins.
// A missing onValue becomes a no-op, since MakeValueTween would refuse an empty setter; the tween
// can then serve as a plain timer.
Tween Tween::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    if (!onValue) onValue = [](float) {};
    return MakeValueTween<float>([from] { return from; }, std::move(onValue), to, duration);
}

Tween Tween::Value(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> onValue) {
    if (!onValue) onValue = [](Vector2) {};
    return MakeValueTween<Vector2>([from] { return from; }, std::move(onValue), to, duration);
}

Tween& Tween::SetRelative(bool rel) {
    if (TweenerCore* c = LiveTweener(handle_, "SetRelative")) {
        // From has already combined the values using the flag as it stood, so SetRelative must
        // come before From to count.
        if (c->startedOnce || c->fromSet)
            Warn("SetRelative after the tween started (or after From) is ignored");
        else
            c->relative = rel;
    }
    return *this;
}

namespace {
// Gate shared by the From overloads. A second From is refused because the first moved the object,
// so the getter would now report the from value as the current one. The target must be alive
// because SetFrom and SetFromEnd may touch it at once.
bool CanSetFrom(TweenerCore* c) {
    if (!c) return false;
    if (c->startedOnce || c->fromSet) {
        Warn("From on a tween that has started (or already has a from value) is ignored");
        return false;
    }
    if (!c->TargetAlive()) return false;
    return true;
}
}  // namespace

Tween& Tween::From() {
    TweenerCore* c = LiveTweener(handle_, "From");
    if (CanSetFrom(c)) c->SetFromEnd();
    return *this;
}

Tween& Tween::From(float from, bool rel) {
    TweenerCore* c = LiveTweener(handle_, "From");
    if (CanSetFrom(c)) c->SetFrom(&from, 1, rel);
    return *this;
}

// The components travel as an array with their count, which lets the core reject a value of the
// wrong kind. The Vector3 and Color overloads do the same.
Tween& Tween::From(Vector2 from, bool rel) {
    TweenerCore* c = LiveTweener(handle_, "From");
    float v[2] = {from.x, from.y};
    if (CanSetFrom(c)) c->SetFrom(v, 2, rel);
    return *this;
}

Tween& Tween::From(Vector3 from, bool rel) {
    TweenerCore* c = LiveTweener(handle_, "From");
    float v[3] = {from.x, from.y, from.z};
    if (CanSetFrom(c)) c->SetFrom(v, 3, rel);
    return *this;
}

Tween& Tween::From(Color from, bool rel) {
    TweenerCore* c = LiveTweener(handle_, "From");
    float v[4] = {from.r, from.g, from.b, from.a};
    if (CanSetFrom(c)) c->SetFrom(v, 4, rel);
    return *this;
}

Tween& Tween::SetDuration(float seconds) {
    TweenerCore* c = LiveTweener(handle_, "SetDuration");
    if (!c) return *this;
    if (c->parent) {
        Warn("SetDuration on a step inside a sequence is ignored");
        return *this;
    }
    seconds = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    // Must run before duration is overwritten. Going from 2 to 4 seconds at position 3 gives
    // position 6, still one and a half passes. A zero on either side skips the scaling, which
    // avoids dividing by zero and losing the position.
    if (c->startedOnce && c->duration > 0.0f && seconds > 0.0f)
        c->position *= static_cast<double>(seconds) / c->duration;  // keep the share already played
    c->duration = seconds;
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Sequence

namespace {
// Returns null for a dead handle or one that refers to a plain tween, and otherwise leaves the
// decision to CanBuild, which gets the name of the call.
SequenceCore* BuildableSequence(detail::TweenHandle h, const char* what) {
    TweenCore* c = Live(h);
    if (!c || !c->isSequence) return nullptr;
    auto* s = static_cast<SequenceCore*>(c);
    return s->CanBuild(what) ? s : nullptr;
}

// Decides whether a step may join a sequence: it must be live, not the sequence itself, not
// already owned, and not started. The self check is needed because a Sequence converts to a Tween
// and can be passed as its own step.
TweenCore* AdoptableStep(SequenceCore* seq, const Tween& step, const char* what) {
    TweenCore* c = Live(step.handle());
    if (!c) {
        Warn(std::string(what) + " of a tween that is not active is ignored");
        return nullptr;
    }
    if (c == seq) {
        Warn(std::string(what) + " of a sequence into itself is ignored");
        return nullptr;
    }
    if (c->parent) {
        Warn(std::string(what) + " of a tween that already sits in a sequence is ignored");
        return nullptr;
    }
    if (c->startedOnce) {
        Warn(std::string(what) + " of a tween that has already started is ignored");
        return nullptr;
    }
    return c;
}
}  // namespace

Sequence Sequence::Create() {
    return Sequence(TweenManager::Get().Register(std::make_unique<SequenceCore>()));
}

// The current duration serves as the start time. After steps of 2 and 3 seconds without delays,
// the next one starts at 5.
Sequence& Sequence::Append(const Tween& step) {
    if (SequenceCore* s = BuildableSequence(handle_, "Append"))
        if (TweenCore* c = AdoptableStep(s, step, "Append")) s->Insert(s->duration, c, false);
    return *this;
}

// Uses lastStart instead of the end, so after undelayed steps of 2 and 3 seconds a joined one
// starts at 2, beside the second.
Sequence& Sequence::Join(const Tween& step) {
    if (SequenceCore* s = BuildableSequence(handle_, "Join"))
        if (TweenCore* c = AdoptableStep(s, step, "Join")) s->Insert(s->lastStart, c, false);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& step) {
    if (SequenceCore* s = BuildableSequence(handle_, "Insert"))
        if (TweenCore* c = AdoptableStep(s, step, "Insert")) s->Insert(atSeconds, c, false);
    return *this;
}

Sequence& Sequence::Prepend(const Tween& step) {
    if (SequenceCore* s = BuildableSequence(handle_, "Prepend")) {
        if (TweenCore* c = AdoptableStep(s, step, "Prepend")) {
            // An endless step has infinite length, so it is cut to one pass before FullDuration is
            // used for the shift.
            if (c->loops < 0) c->loops = c->requestedLoops = 1;  // Insert warns about this too
            // Existing content moves first to make room for the whole step, delay and loops
            // included: delay 0.5 and two passes of 1 second shift it by 2.5. The step then goes
            // in at 0.
            s->Shift(c->delay + static_cast<float>(c->FullDuration()));
            s->Insert(0.0f, c, true);
        }
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (SequenceCore* s = BuildableSequence(handle_, "AppendInterval")) {
        // Taken before duration grows, so that a following Join starts with the gap and an Append
        // after it. With duration 2 and an interval of 1, those are 2 and 3.
        s->lastStart = s->duration;
        s->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (SequenceCore* s = BuildableSequence(handle_, "PrependInterval")) {
        s->Shift(std::max(0.0f, seconds));
        // The gap now counts as the latest addition, so a following Join starts at 0 rather than
        // at the shifted steps.
        s->lastStart = 0.0f;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (SequenceCore* s = BuildableSequence(handle_, "AppendCallback"))
        s->InsertCallback(s->duration, std::move(callback), false);
    return *this;
}

Sequence& Sequence::PrependCallback(TweenCallback callback) {
    if (SequenceCore* s = BuildableSequence(handle_, "PrependCallback"))
        s->InsertCallback(0.0f, std::move(callback), true);
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
    if (SequenceCore* s = BuildableSequence(handle_, "InsertCallback"))
        s->InsertCallback(atSeconds, std::move(callback), false);
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Tweens

namespace Tweens {

// Works on a list taken before any callback runs, so tweens built by completion callbacks are not
// included. The return value counts the matches, not those whose state changed.
int Kill(const TweenId& idOrTarget, bool complete) {
    TweenManager& mgr = TweenManager::Get();
    auto found = mgr.Matching(idOrTarget);
    for (TweenCore* c : found) {
        if (complete) mgr.Complete(c, true);
        mgr.Kill(c);
    }
    return static_cast<int>(found.size());
}

int Pause(const TweenId& idOrTarget) {
    auto found = TweenManager::Get().Matching(idOrTarget);
    for (TweenCore* c : found) c->playing = false;
    return static_cast<int>(found.size());
}

int Play(const TweenId& idOrTarget) {
    auto found = TweenManager::Get().Matching(idOrTarget);
    // Skips entries marked killed so they are not set playing again, though they still count in
    // the result.
    for (TweenCore* c : found)
        if (!c->killed) c->playing = true;
    return static_cast<int>(found.size());
}

int Complete(const TweenId& idOrTarget, bool withCallbacks) {
    TweenManager& mgr = TweenManager::Get();
    auto found = mgr.Matching(idOrTarget);
    for (TweenCore* c : found) mgr.Complete(c, withCallbacks);
    return static_cast<int>(found.size());
}

int KillAll(bool complete) {
    TweenManager& mgr = TweenManager::Get();
    auto all = mgr.TopLevel();
    for (TweenCore* c : all) {
        if (complete) mgr.Complete(c, true);
        mgr.Kill(c);
    }
    return static_cast<int>(all.size());
}

// Paused and completed matches do not count, so this can be false while a matching tween is still
// alive.
bool IsTweening(const TweenId& idOrTarget) {
    for (TweenCore* c : TweenManager::Get().Matching(idOrTarget))
        if (!c->killed && c->playing && !c->complete) return true;
    return false;
}

std::vector<Tween> OwnedBy(const std::function<bool(const void* object)>& owns) {
    std::vector<Tween> out;
    // Hands out slot and generation rather than core pointers, so the caller may keep the result
    // after some of these tweens have died.
    for (TweenCore* c : TweenManager::Get().MatchingWhere(owns))
        out.emplace_back(detail::TweenHandle{c->slot, c->generation});
    return out;
}

int ActiveCount() { return TweenManager::Get().LiveCount(); }

void SetDefaultEase(Ease ease) {
    // Unset would resolve to itself in SetEase, and Custom has no curve to go with it, so neither
    // can act as the default. The previous one stays.
    if (ease == Ease::Unset || ease == Ease::Custom) {
        Warn(std::string("the default ease cannot be ") + ToString(ease) + "; it stays " +
             ToString(TweenManager::Get().defaultEase));
        return;
    }
    TweenManager::Get().defaultEase = ease;
}

Ease DefaultEase() { return TweenManager::Get().defaultEase; }

}  // namespace Tweens
}  // namespace platform

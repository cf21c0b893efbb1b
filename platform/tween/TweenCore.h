#pragma once
// Inside of the tweening layer: the tween records the handles point at, the flat sequence timeline
// and the manager that owns them and advances them once per frame. Game code uses Tween.h.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace platform::detail {

class SequenceCore;

struct TweenCallbacks {
    TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;
};

// One tween or sequence. Its play head `position` counts seconds into all passes, delay excluded.
class TweenCore {
public:
    explicit TweenCore(bool sequence) : isSequence(sequence) {}
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Moves the play head to `full`, firing what it passes; `forward` is the direction time runs.
    void MoveTo(double full, bool forward);
    // Back to the start values of pass 0, no callbacks; a tween that never started is left alone.
    void Rewind();
    // Makes the current pass the last one (Complete on an endless loop).
    void EndAfterCurrentPass();

    double FullDuration() const;
    bool TargetAlive() const { return !hasTarget || target.get() != nullptr; }
    float EaseOf(float progress) const;
    // Target gone: a top-level tween is killed, a step inside a sequence is skipped from now on.
    void Die();

    // Hot state first: the per-frame pass reads little else.
    // --- state
    double position = 0.0;
    int64_t pass = 0;
    int64_t loops = 1;
    float duration = 0.0f;
    float delay = 0.0f;
    float elapsedDelay = 0.0f;
    float timeScale = 1.0f;
    Ease ease = Ease::Linear;
    float easeParam1 = -1.0f;
    float easeParam2 = -1.0f;
    LoopType loopType = LoopType::Restart;
    bool playing = true;
    bool killed = false;
    bool complete = false;
    bool startedOnce = false;    // start values have been read
    bool entered = false;        // OnStart fired for this play-through (or parent pass)
    bool completeFired = false;  // OnComplete fired for this play-through (or parent pass)
    bool inert = false;          // a step whose target died
    bool busy = false;           // a top-level tween being advanced or completed
    bool hasTarget = false;
    bool ignoreTimeScale = false;
    bool autoKill = true;
    const bool isSequence;
    SequenceCore* parent = nullptr;
    int64_t createdFrame = 0;
    Ref<Object> target;
    std::unique_ptr<TweenCallbacks> callbacks;  // only when one is set

    // --- identity and rarely read settings
    uint32_t slot = 0;
    uint32_t generation = 0;
    int64_t requestedLoops = 1;  // as set, kept so Restart undoes EndAfterCurrentPass
    bool pendingRestart = false;
    bool pendingRestartDelay = true;
    bool pendingComplete = false;
    bool pendingCompleteCallbacks = true;
    TweenId id;
    EaseFunction customEase;

    TweenCallbacks& Callbacks();
    void Notify(TweenCallback TweenCallbacks::*which) const;

protected:
    // Reads the start values; false when the target is gone.
    virtual bool Startup() = 0;
    // Puts the tween at `evalTime` seconds into a pass (already mirrored for backward yoyo passes);
    // `progress` is evalTime / duration, or for an instant tween 1 at its end and 0 at its start.
    virtual void Evaluate(float evalTime, float progress, int64_t passIndex, bool internalForward) = 0;
    // A new pass begins (`movingForward`: entered from its start rather than from its end).
    virtual void BeginPass(int64_t /*passIndex*/, bool /*movingForward*/) {}
    virtual void RewindValues() = 0;

private:
    bool PassForward(int64_t passIndex) const { return loopType != LoopType::Yoyo || passIndex % 2 == 0; }
    void EvaluateInPass(int64_t passIndex, double localTime, bool movingForward);
    void MoveInstant(bool forward);
};

// A tween of a value between a start and an end.
class TweenerCore : public TweenCore {
public:
    TweenerCore() : TweenCore(false) {}

    // Called before the tween starts. False (after a warning) when the tween cannot take the value.
    virtual bool SetFromEnd() = 0;
    // `count` values: 1 for a float, 2 for a Vector2, 3 for a Vector3, 4 for a Color (r, g, b, a).
    virtual bool SetFrom(const float* values, int count, bool relative) = 0;
    bool relative = false;
    bool fromSet = false;  // start values were fixed by From

protected:
    bool Startup() final;
    void Evaluate(float evalTime, float progress, int64_t passIndex, bool internalForward) final;
    void RewindValues() final;
    // Reads the start (unless a From fixed it) and works out the change.
    virtual bool ReadStart() = 0;
    // Writes the value at eased progress `e`; `incrementalPass` counts passes already added.
    virtual void Apply(float e, int64_t incrementalPass) = 0;
};

// A flat timeline of steps and callbacks evaluated from the sequence's own time.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() : TweenCore(true) {}

    struct Entry {
        float start = 0.0f;
        float span = 0.0f;          // full duration of the step, its loops included
        TweenCore* step = nullptr;  // owned by the manager; dies with this sequence
        TweenCallback callback;
    };

    bool CanBuild(const char* what) const;
    void Insert(float at, TweenCore* step, bool prepend);
    void InsertCallback(float at, TweenCallback callback, bool prepend);
    void Shift(float seconds);

    std::vector<Entry> entries;
    float lastStart = 0.0f;  // where the step added last starts, for Join

protected:
    bool Startup() override;
    void Evaluate(float evalTime, float progress, int64_t passIndex, bool internalForward) override;
    void BeginPass(int64_t passIndex, bool movingForward) override;
    void RewindValues() override;

private:
    float lastEval_ = 0.0f;
    bool fresh_ = true;
    bool includeStart_ = true;
};

// Owns every tween; hands out generation-checked handles.
class TweenManager {
public:
    static TweenManager& Get();

    TweenHandle Register(std::unique_ptr<TweenCore> core);
    TweenCore* Find(TweenHandle handle) const;

    // Once per frame: `dt` scaled, `unscaledDt` for tweens that ignore the time scale.
    void Update(float dt, float unscaledDt);
    void Kill(TweenCore* core);
    void Complete(TweenCore* core, bool withCallbacks);
    void Restart(TweenCore* core, bool includeDelay);
    void Shutdown();

    // Top-level tweens matching an id or target, as they stand now.
    std::vector<TweenCore*> Matching(const TweenId& idOrTarget) const;
    // Top-level tweens whose id or target, or a step's, is a pointer `owns` accepts.
    std::vector<TweenCore*> MatchingWhere(const std::function<bool(const void*)>& owns) const;
    std::vector<TweenCore*> TopLevel() const;
    int LiveCount() const;

    void Fire(const TweenCallback& callback);
    void StepAdopted() { activeDirty_ = true; }  // a top-level tween moved into a sequence
    bool callbacksSuppressed() const { return suppressCallbacks_ > 0; }

    Ease defaultEase = Ease::OutQuad;

private:
    struct Slot {
        std::unique_ptr<TweenCore> core;
        uint32_t generation = 1;
    };
    void Advance(TweenCore* core, float step);
    void MarkKilled(TweenCore* core, std::vector<TweenCore*>& killedNow);
    void FinishRequests(TweenCore* core);
    void Collect();

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<TweenCore*> active_;  // top-level, in creation order
    std::vector<uint32_t> dead_;      // slots to free at the next collection
    int suppressCallbacks_ = 0;
    int updating_ = 0;
    bool activeDirty_ = false;
};

}  // namespace platform::detail

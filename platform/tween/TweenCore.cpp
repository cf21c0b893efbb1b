// The tween records, the flat sequence timeline and the manager that advances them each frame.
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace platform::detail {

namespace {
// Passes crossed in one advance beyond this many are skipped, so a tiny looping tween after a long
// stall cannot hold up the frame.
constexpr int kMaxPassCrossings = 1000;

// Rethrows the exception being handled to find its type, so it may only be called from inside a
// catch block; with nothing in flight, the bare throw would end the program.
void LogEscaped(const char* where) {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e, where);
    } catch (...) {
        Log::Error(std::string("Something that is not a std::exception escaped ") + where);
    }
}

// A sequence matches when it or a step at any depth does. The id test skips unset ids, and entries
// without a step are plain callbacks with nothing to compare.
bool MatchesDeep(const TweenCore* c, const TweenId& x) {
    if (!c->id.empty() && c->id == x) return true;
    if (const void* p = x.pointer(); p && c->hasTarget && static_cast<const void*>(c->target.get()) == p)
        return true;
    if (c->isSequence) {
        for (const auto& e : static_cast<const SequenceCore*>(c)->entries)
            if (e.step && MatchesDeep(e.step, x)) return true;
    }
    return false;
}

// Same walk as MatchesDeep, but the caller's predicate decides on each pointer, whether it comes
// from the id or from a live target.
bool OwnedDeep(const TweenCore* c, const std::function<bool(const void*)>& owns) {
    if (const void* p = c->id.pointer(); p && owns(p)) return true;
    if (c->hasTarget) {
        if (const Object* t = c->target.get(); t && owns(t)) return true;
    }
    if (c->isSequence) {
        for (const auto& e : static_cast<const SequenceCore*>(c)->entries)
            if (e.step && OwnedDeep(e.step, owns)) return true;
    }
    return false;
}

// Tweens advance after the per-frame steps and routines; the engine's shutdown kills what is left.
const EngineModule kTweenModule("tween", [](Engine& engine) {
    engine.AddFrameHook(FramePhase::PostUpdate,
                        [] { TweenManager::Get().Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
    engine.AddShutdownHook([] { TweenManager::Get().Shutdown(); });
});
}  // namespace

// ---------------------------------------------------------------------------------------------
// TweenCore

double TweenCore::FullDuration() const {
    // Infinity lets the clamp and the end test in MoveTo work unchanged: no finite play head
    // reaches it, so an endless tween does not complete by itself.
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * static_cast<double>(loops);
}

float TweenCore::EaseOf(float progress) const {
    // With Custom set but no function stored, control falls through to Easing::Evaluate instead of
    // calling an empty function.
    if (ease == Ease::Custom && customEase) return customEase(progress);
    return Easing::Evaluate(ease, progress, easeParam1, easeParam2);
}

TweenCallbacks& TweenCore::Callbacks() {
    // Allocated on first use, so a tween without callbacks carries only a null pointer, which
    // Notify tests.
    if (!callbacks) callbacks = std::make_unique<TweenCallbacks>();
    return *callbacks;
}

void TweenCore::Notify(TweenCallback TweenCallbacks::*which) const {
    if (callbacks) TweenManager::Get().Fire(callbacks.get()->*which);
}

// A step is only flagged, because its sequence still holds a pointer to it and plays on with the
// others; MoveTo and Rewind return at once for an inert step.
void TweenCore::Die() {
    if (parent) {
        inert = true;
        return;
    }
    TweenManager::Get().Kill(this);
}

void TweenCore::EndAfterCurrentPass() {
    // With pass 4 running, loops becomes 5 and FullDuration turns finite. requestedLoops stays as
    // it was, so Restart can bring the endless loop back.
    if (loops < 0) loops = pass + 1;
}

// Maps time within a pass to the tween's own time, mirrored on odd yoyo passes. With duration 2,
// local time 0.5 in pass 1 gives evalTime 1.5 and progress 0.75. Moving forward there runs the
// inner time backwards, which is what the last argument reports. Needs a duration above zero,
// since it divides by it.
void TweenCore::EvaluateInPass(int64_t passIndex, double localTime, bool movingForward) {
    const bool passForward = PassForward(passIndex);
    const float lt = static_cast<float>(std::clamp(localTime, 0.0, static_cast<double>(duration)));
    const float evalTime = passForward ? lt : duration - lt;
    const float progress = std::clamp(evalTime / duration, 0.0f, 1.0f);
    Evaluate(evalTime, progress, passIndex, movingForward == passForward);
}

// The first call reads the start values; later calls walk pass by pass to the new position so that
// no pass end is missed. Callbacks and Evaluate may kill the tween, hence the repeated checks.
// Reading killed afterwards is valid because Kill only marks the record and Collect frees it
// later.
void TweenCore::MoveTo(double full, bool forward) {
    if (killed || inert) return;
    if (!startedOnce) {
        // Such a loop would have an infinite FullDuration without ever gaining time. Both counts
        // are changed, or Restart would bring the endless loop back.
        if (loops < 0 && duration <= 0.0f) {
            Log::Warning("Tween: an endless loop of no length plays once");
            loops = requestedLoops = 1;
        }
        if (!TargetAlive() || !Startup()) {
            if (!killed) Die();
            return;
        }
        startedOnce = true;
        pass = 0;
        position = 0.0;
        BeginPass(0, true);
    }
    const double end = FullDuration();
    full = std::clamp(full, 0.0, end);
    // Nothing to do when the head is already there, unless completion still has to fire going
    // forward or be undone going backward. An instant tween needs this exception, as its position
    // is 0 at both its start and its end.
    if (entered && full == position && (forward ? (completeFired || full < end) : !completeFired)) return;

    if (forward && !entered) {
        entered = true;
        Notify(&TweenCallbacks::onStart);
        if (killed) return;
    }
    if (duration <= 0.0f) {
        MoveInstant(forward);
        return;
    }

    // With duration 2 and 3 loops, 4.5 falls in pass 2. The full end, 6, would divide to pass 3,
    // which does not exist, so it maps to the last pass.
    int64_t newPass = full >= end ? loops - 1 : static_cast<int64_t>(std::floor(full / duration));
    if (loops >= 0) newPass = std::min(newPass, loops - 1);
    if (forward) {
        int crossings = 0;
        // Each pass left behind is first put at its exact end, so a long frame still shows the end
        // value and fires onStepComplete before the next pass begins.
        while (pass < newPass) {
            EvaluateInPass(pass, duration, true);
            if (killed || inert) return;
            Notify(&TweenCallbacks::onStepComplete);
            if (killed) return;
            // The first 1000 crossings move one pass at a time; the next one jumps straight to the
            // target pass, and the passes between get no evaluation and no callbacks.
            pass = ++crossings > kMaxPassCrossings ? newPass : pass + 1;
            BeginPass(pass, true);
            if (killed) return;
        }
        EvaluateInPass(pass, full - static_cast<double>(pass) * duration, true);
        if (killed || inert) return;
        // Stored before onUpdate so that the callback sees the new position.
        position = full;
        Notify(&TweenCallbacks::onUpdate);
        if (killed) return;
        // The loop above stops before the last pass, so that pass's onStepComplete fires here,
        // just ahead of onComplete. The flags are set first, so both callbacks already see the
        // tween as complete.
        if (full >= end && !completeFired) {
            completeFired = complete = true;
            Notify(&TweenCallbacks::onStepComplete);
            if (killed) return;
            Notify(&TweenCallbacks::onComplete);
        }
    } else {
        // Going backward, each pass is put at its start before the previous one is entered from
        // its end. No onStepComplete fires in this direction.
        while (pass > newPass) {
            EvaluateInPass(pass, 0.0, false);
            if (killed || inert) return;
            --pass;
            BeginPass(pass, false);
        }
        EvaluateInPass(pass, full - static_cast<double>(pass) * duration, false);
        if (killed || inert) return;
        position = full;
        // Leaving the end re-arms completion, and reaching 0 re-arms onStart, so a step played
        // again by a yoyo sequence fires both again.
        if (full < end) completeFired = complete = false;
        if (full <= 0.0) entered = false;
        Notify(&TweenCallbacks::onUpdate);
    }
}

// A tween of no length: reaching it moving forwards plays every pass at once.
void TweenCore::MoveInstant(bool forward) {
    // A loop count of 0 still plays one pass.
    const int64_t passes = std::max<int64_t>(1, loops);
    if (forward) {
        if (completeFired) return;
        for (;;) {
            const bool passForward = PassForward(pass);
            // With no length there is no time to divide, so progress is given directly: 1 at the
            // end of a forward pass, 0 at the end of a mirrored one. Two yoyo loops therefore
            // finish on the start value.
            Evaluate(0.0f, passForward ? 1.0f : 0.0f, pass, passForward);
            if (killed || inert) return;
            if (pass + 1 >= passes) break;
            Notify(&TweenCallbacks::onStepComplete);
            if (killed) return;
            // With more than 1000 passes left, the rest are skipped up to the last: 5000 loops
            // play pass 0 and then pass 4999.
            pass = passes - pass > kMaxPassCrossings ? passes - 1 : pass + 1;
            BeginPass(pass, true);
        }
        position = 0.0;
        Notify(&TweenCallbacks::onUpdate);
        if (killed) return;
        completeFired = complete = true;
        Notify(&TweenCallbacks::onStepComplete);
        if (killed) return;
        Notify(&TweenCallbacks::onComplete);
    } else {
        // Undoes the passes in reverse, leaving each at its own start, which for a mirrored pass
        // is progress 1.
        while (pass > 0) {
            const bool passForward = PassForward(pass);
            Evaluate(0.0f, passForward ? 0.0f : 1.0f, pass, !passForward);
            if (killed || inert) return;
            --pass;
            BeginPass(pass, false);
        }
        Evaluate(0.0f, 0.0f, 0, false);
        if (killed || inert) return;
        completeFired = complete = false;
        entered = false;
        Notify(&TweenCallbacks::onUpdate);
    }
}

// startedOnce stays set, so the next play reuses the start values already read. RewindValues runs
// first and may find the target gone, in which case the play state is left untouched.
void TweenCore::Rewind() {
    if (!startedOnce || inert || killed) return;
    RewindValues();
    if (killed || inert) return;
    pass = 0;
    position = 0.0;
    entered = false;
    completeFired = complete = false;
    BeginPass(0, true);
}

// ---------------------------------------------------------------------------------------------
// TweenerCore

bool TweenerCore::Startup() { return ReadStart(); }

void TweenerCore::Evaluate(float /*evalTime*/, float progress, int64_t passIndex, bool /*internalForward*/) {
    // Checked on every evaluation, not just once per frame, because a callback between two passes
    // may have destroyed the target.
    if (!TargetAlive()) {
        Die();
        return;
    }
    // Only incremental loops pass the index on, so that Apply can add the change of the earlier
    // passes; other loop types repeat the same range.
    Apply(EaseOf(progress), loopType == LoopType::Incremental ? passIndex : 0);
}

void TweenerCore::RewindValues() {
    if (!TargetAlive()) {
        Die();
        return;
    }
    Apply(EaseOf(0.0f), 0);
}

// ---------------------------------------------------------------------------------------------
// SequenceCore

bool SequenceCore::CanBuild(const char* what) const {
    if (killed) return false;
    // Entries are sorted once at the start, and a parent has already copied this sequence's length
    // into its entry's span, so later additions would break both.
    if (startedOnce || parent) {
        Log::Warning(std::string("Tween: ") + what +
                     " on a sequence that has started or sits inside another sequence is ignored");
        return false;
    }
    return true;
}

// The step stays owned by the manager and is only linked here. StepAdopted makes the next Collect
// drop it from the active list; until then, the parent pointer keeps Update from advancing it on
// its own.
void SequenceCore::Insert(float at, TweenCore* step, bool prepend) {
    TweenManager::Get().StepAdopted();
    // Its span would be infinite, and so would the length of the sequence.
    if (step->loops < 0) {
        Log::Warning("Tween: an endless loop inside a sequence plays once");
        step->loops = step->requestedLoops = 1;
    }
    // The delay becomes part of the start and is cleared only after being read. Inserted at 1 with
    // delay 0.5, duration 2 and 3 loops, a step starts at 1.5, spans 6 and stretches the sequence
    // to at least 7.5.
    const float start = std::max(0.0f, at) + step->delay;
    const float span = static_cast<float>(step->FullDuration());
    step->delay = 0.0f;
    step->elapsedDelay = 0.0f;
    step->parent = this;
    Entry e{start, span, step, {}};
    // The position in the list matters only between entries with equal starts, since Startup sorts
    // stably: a prepended entry then runs first.
    if (prepend)
        entries.insert(entries.begin(), std::move(e));
    else
        entries.push_back(std::move(e));
    duration = std::max(duration, start + span);
    lastStart = start;
}

void SequenceCore::InsertCallback(float at, TweenCallback callback, bool prepend) {
    at = std::max(0.0f, at);
    Entry e{at, 0.0f, nullptr, std::move(callback)};
    if (prepend)
        entries.insert(entries.begin(), std::move(e));
    else
        entries.push_back(std::move(e));
    // A callback behind the last step lengthens the sequence, so that the play head can reach it.
    duration = std::max(duration, at);
    lastStart = at;
}

void SequenceCore::Shift(float seconds) {
    for (auto& e : entries) e.start += seconds;
    duration += seconds;
}

bool SequenceCore::Startup() {
    // Evaluate stops at the first entry that starts after the current time, so it depends on this
    // order. The stable sort keeps entries with the same start in the order they were listed.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.start < b.start; });
    return true;
}

void SequenceCore::BeginPass(int64_t passIndex, bool movingForward) {
    const bool passForward = loopType != LoopType::Yoyo || passIndex % 2 == 0;
    // A restart pass begins from the start values; a yoyo pass goes on from where the last one ended.
    if (movingForward && passIndex > 0 && loopType != LoopType::Yoyo) RewindValues();
    fresh_ = true;
    // The inner time at which the pass is entered: 0 when inner time will run forwards, the full
    // duration when it will run backwards, as in an odd yoyo pass played forward.
    lastEval_ = movingForward == passForward ? 0.0f : duration;
    // At a yoyo turn the callbacks on the turning point already fired at the end of the last pass.
    includeStart_ = movingForward && (passIndex == 0 || loopType != LoopType::Yoyo);
}

void SequenceCore::RewindValues() {
    // Runs from last to first, so that when several steps drive the same value, the earliest one
    // writes its start value last. Steps that never started are left alone by Rewind.
    for (size_t i = entries.size(); i-- > 0;)
        if (entries[i].step) entries[i].step->Rewind();
}

// Works on the window between the last inner time and the new one. Callbacks fire if their start
// lies inside it, while overlapping steps are moved to their own local time. The killed check
// after each call is needed because any of them may end this sequence.
void SequenceCore::Evaluate(float evalTime, float /*progress*/, int64_t /*passIndex*/, bool internalForward) {
    if (!TargetAlive()) {
        Die();
        return;
    }
    TweenManager& mgr = TweenManager::Get();
    const float from = lastEval_;
    const float to = evalTime;
    const bool includeFrom = fresh_ && includeStart_;
    fresh_ = false;
    lastEval_ = to;
    if (internalForward) {
        for (size_t i = 0; i < entries.size(); ++i) {
            Entry& e = entries[i];
            if (e.start > to) break;
            if (!e.step) {
                // The old edge is normally excluded, as it fired last time: going from 1 to 2
                // fires a callback at 2 but not one at 1. Only the first window of a pass may
                // include it, or a callback at 0 would never fire.
                if (includeFrom ? e.start >= from : e.start > from) {
                    mgr.Fire(e.callback);
                    if (killed) return;
                }
                continue;
            }
            // Steps that ended before the window are finished. One that ends inside it gets a time
            // past its length, which MoveTo clamps, so it lands on its end and completes.
            if (e.start + e.span < from) continue;
            e.step->MoveTo(to - e.start, true);
            if (killed) return;
        }
    } else {
        for (size_t i = entries.size(); i-- > 0;) {
            Entry& e = entries[i];
            if (!e.step) {
                // The mirrored window: going back from 2 to 1 fires a callback at 1 but not one at
                // 2.
                if (e.start >= to && e.start < from) {
                    mgr.Fire(e.callback);
                    if (killed) return;
                }
                continue;
            }
            if (e.start + e.span < to || e.start > from) continue;
            // If time moved back beyond the step's start, the step is put exactly at that start.
            e.step->MoveTo(std::max(0.0f, to - e.start), false);
            if (killed) return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// TweenManager

TweenManager& TweenManager::Get() {
    static TweenManager manager;
    return manager;
}

// Takes ownership and returns a handle that holds until the tween is killed. The raw pointer in
// active_ survives the move into the slot, because only the owner changes.
TweenHandle TweenManager::Register(std::unique_ptr<TweenCore> core) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    core->slot = index;
    core->generation = s.generation;
    core->createdFrame = Time::frameCount();
    // Overwrites whatever ease the tweener came with, so a specific ease has to be set after
    // registering.
    if (!core->isSequence) core->ease = defaultEase;
    active_.push_back(core.get());
    s.core = std::move(core);
    return {index, s.generation};
}

TweenCore* TweenManager::Find(TweenHandle h) const {
    // Generation 0 is never given to a slot, so a handle with it finds nothing.
    if (h.generation == 0 || h.slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.slot];
    if (s.generation != h.generation || !s.core || s.core->killed) return nullptr;
    return s.core.get();
}

void TweenManager::Fire(const TweenCallback& callback) {
    if (!callback || suppressCallbacks_ > 0) return;
    TweenCallback copy = callback;  // the callback may replace itself on its tween
    try {
        copy();
    } catch (...) {
        LogEscaped("tween callback");
    }
}

void TweenManager::Update(float dt, float unscaledDt) {
    const int64_t frame = Time::frameCount();
    // Keeps Collect from freeing records while the loop below holds pointers to them. The loop
    // goes by index because callbacks may register tweens and make active_ reallocate.
    ++updating_;
    // Tweens made during this pass (or earlier this frame) wait for the next frame.
    for (size_t i = 0; i < active_.size(); ++i) {
        TweenCore* c = active_[i];
        if (c->killed || c->parent || c->createdFrame == frame) continue;
        if (!c->playing || c->complete) {
            // One that stands still dies with its target too, or it would wait for ever.
            if (!c->TargetAlive()) Kill(c);
            continue;
        }
        Advance(c, (c->ignoreTimeScale ? unscaledDt : dt) * c->timeScale);
    }
    --updating_;
    Collect();
}

void TweenManager::Advance(TweenCore* c, float step) {
    if (!c->TargetAlive()) {
        Kill(c);
        return;
    }
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(step > 0.0f)) return;
    // While busy is set, Complete and Restart called from a callback are only noted;
    // FinishRequests carries them out once the play head has settled.
    c->busy = true;
    try {
        bool run = true;
        if (c->elapsedDelay < c->delay) {
            c->elapsedDelay += step;
            if (c->elapsedDelay < c->delay) {
                run = false;
            } else {
                // Time left over after the delay goes into the tween: with delay 0.5, 0.4 elapsed
                // and a step of 0.25, it starts 0.15 in.
                step = c->elapsedDelay - c->delay;
                c->elapsedDelay = c->delay;
            }
        }
        if (run) c->MoveTo(c->position + step, true);
    } catch (...) {
        // Fire already catches what callbacks throw, so this comes from the tween's own work, such
        // as a custom ease. Killing the tween stops it from throwing again every frame.
        LogEscaped("tween");
        c->busy = false;
        Kill(c);
        return;
    }
    c->busy = false;
    FinishRequests(c);
}

void TweenManager::FinishRequests(TweenCore* c) {
    if (c->killed) return;
    // A restart comes before the auto-kill test, since rewinding clears complete and so keeps the
    // tween alive.
    if (c->pendingRestart) {
        c->pendingRestart = false;
        Restart(c, c->pendingRestartDelay);
        if (c->killed) return;
    }
    if (c->pendingComplete) {
        c->pendingComplete = false;
        Complete(c, c->pendingCompleteCallbacks);
        return;
    }
    if (c->complete && c->autoKill) Kill(c);
}

void TweenManager::Complete(TweenCore* c, bool withCallbacks) {
    if (!c || c->killed) return;
    if (c->parent) {
        Log::Warning("Tween: Complete on a step inside a sequence is ignored; complete the sequence");
        return;
    }
    if (c->busy) {
        c->pendingComplete = true;
        c->pendingCompleteCallbacks = withCallbacks;
        return;
    }
    if (!c->complete) {
        c->busy = true;
        // A manager-wide count, so it also silences the steps of a sequence and can nest. Each
        // path out must lower it again.
        if (!withCallbacks) ++suppressCallbacks_;
        try {
            // Skips any remaining delay, then caps an endless loop so that FullDuration gives a
            // finite target.
            c->elapsedDelay = c->delay;
            c->EndAfterCurrentPass();
            c->MoveTo(c->FullDuration(), true);
        } catch (...) {
            LogEscaped("tween");
            c->busy = false;
            if (!withCallbacks) --suppressCallbacks_;
            Kill(c);
            return;
        }
        if (!withCallbacks) --suppressCallbacks_;
        c->busy = false;
    }
    // A Complete asked for by a callback during this very completion has nothing left to do and is
    // dropped.
    c->pendingComplete = false;
    if (c->killed) return;
    if (c->pendingRestart) {
        c->pendingRestart = false;
        Restart(c, c->pendingRestartDelay);
        return;
    }
    if (c->complete && c->autoKill) Kill(c);
}

void TweenManager::Restart(TweenCore* c, bool includeDelay) {
    if (!c || c->killed) return;
    if (c->parent) {
        Log::Warning("Tween: Restart on a step inside a sequence is ignored; restart the sequence");
        return;
    }
    if (c->busy) {
        c->pendingRestart = true;
        c->pendingRestartDelay = includeDelay;
        return;
    }
    c->busy = true;
    try {
        // Undoes the cap that Complete puts on an endless loop.
        c->loops = c->requestedLoops;
        c->Rewind();
    } catch (...) {
        LogEscaped("tween");
        c->busy = false;
        Kill(c);
        return;
    }
    c->busy = false;
    if (c->killed) return;
    c->elapsedDelay = includeDelay ? 0.0f : c->delay;
    c->playing = true;
}

void TweenManager::MarkKilled(TweenCore* c, std::vector<TweenCore*>& killedNow) {
    c->killed = true;
    c->playing = false;
    Slot& s = slots_[c->slot];
    // Old handles stop resolving at once, though the record lives on until Collect. On
    // wrap-around, 0 is skipped because Find treats it as no tween.
    if (++s.generation == 0) s.generation = 1;
    dead_.push_back(c->slot);
    activeDirty_ = true;
    if (c->isSequence) {
        // Steps are added before their sequence, so their onKill fires first.
        for (auto& e : static_cast<SequenceCore*>(c)->entries)
            if (e.step && !e.step->killed) MarkKilled(e.step, killedNow);
    }
    killedNow.push_back(c);
}

void TweenManager::Kill(TweenCore* c) {
    if (!c || c->killed) return;
    std::vector<TweenCore*> killedNow;
    // The whole tree is marked before any onKill fires, so a callback finds all of it dead, and a
    // nested Kill on any part returns at once.
    MarkKilled(c, killedNow);
    // OnKill is about lifetime, so it fires even when a Complete(false) asked for silence.
    const int suppressed = suppressCallbacks_;
    suppressCallbacks_ = 0;
    for (TweenCore* k : killedNow) k->Notify(&TweenCallbacks::onKill);
    suppressCallbacks_ = suppressed;
}

void TweenManager::Collect() {
    if (updating_ > 0) return;
    if (activeDirty_) {
        // Must come before the slots are reset, as the test reads the records that are about to be
        // freed.
        std::erase_if(active_, [](const TweenCore* c) { return c->killed || c->parent; });
        activeDirty_ = false;
    }
    if (dead_.empty()) return;
    std::vector<uint32_t> dead;
    // Destroying a record also destroys its callbacks and what they captured, which may kill more
    // tweens. Those go into the emptied dead_ and do not disturb this loop.
    dead.swap(dead_);
    for (uint32_t i : dead) {
        slots_[i].core.reset();
        freeSlots_.push_back(i);
    }
}

void TweenManager::Shutdown() {
    // Iterates over a copy, because onKill callbacks may register tweens and change active_.
    for (TweenCore* c : TopLevel()) Kill(c);
    Collect();
}

std::vector<TweenCore*> TweenManager::TopLevel() const {
    std::vector<TweenCore*> out;
    out.reserve(active_.size());
    for (TweenCore* c : active_)
        if (!c->killed && !c->parent) out.push_back(c);
    return out;
}

std::vector<TweenCore*> TweenManager::Matching(const TweenId& idOrTarget) const {
    std::vector<TweenCore*> out;
    // An empty id selects nothing rather than every tween without an id.
    if (idOrTarget.empty()) return out;
    for (TweenCore* c : active_)
        if (!c->killed && !c->parent && MatchesDeep(c, idOrTarget)) out.push_back(c);
    return out;
}

std::vector<TweenCore*> TweenManager::MatchingWhere(const std::function<bool(const void*)>& owns) const {
    std::vector<TweenCore*> out;
    if (!owns) return out;
    for (TweenCore* c : active_)
        if (!c->killed && !c->parent && OwnedDeep(c, owns)) out.push_back(c);
    return out;
}

// Paused and finished but kept tweens count too, and a sequence counts as one. Killed ones can
// still be listed until the next Collect, hence the test.
int TweenManager::LiveCount() const {
    int n = 0;
    for (const TweenCore* c : active_)
        if (!c->killed && !c->parent) ++n;
    return n;
}

}  // namespace platform::detail

/*
 * Runs coroutines as a table of states stepped from outside. StartRoutine registers a state and
 * runs its first step; a wait's await_suspend records through SetWait what the top frame waits
 * for, and later TickRoutines, TickEndOfFrameRoutines or Wake checks that and calls Resume.
 * Awaiting another routine pushes its frame on the same state's stack, and the final awaiter pops
 * it again. Finish clears the lookup tables and destroys the frames, while Compact frees finished
 * states once no loop is under way.
 */
#include "platform/time/Routine.h"

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace platform {

namespace detail {
// One started routine with its chain of nested frames. stack[0] is the root and each later entry
// is awaited by the one before it. Only the root is destroyed through this state, since a nested
// frame belongs to the Routine object it was awaited through.
struct RoutineState {
    uint64_t id = 0;
    // A plain address beside the Ref: it still works as the byHost key once the host is destroyed,
    // and it tells a routine whose host is gone from one that never had a host.
    const Component* hostKey = nullptr;
    Ref<Component> host;
    Routine::Handle root = nullptr;
    std::vector<Routine::Handle> stack;  // back() is the frame to resume
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;  // for Until: the time limit's end, negative for none
    bool waitResult = true;
    int64_t suspendFrame = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
    bool paused = false;
    double pausedAt = 0;  // game time and real time when it was paused
    double pausedAtReal = 0;
    std::vector<const Object*> ownerKeys;  // objects its frames belong to (byOwner entries)
};
}  // namespace detail

namespace {
using detail::RoutineState;
using detail::WaitKind;

// Small slack so waits that land exactly on a frame boundary resume on that frame.
constexpr double kTimeSlack = 1e-5;

// The routines vector owns the states. byId points into it until a routine finishes, and byHost
// and byOwner list ids, which are looked up again before use.
struct Scheduler {
    std::vector<std::unique_ptr<RoutineState>> routines;
    std::unordered_map<uint64_t, RoutineState*> byId;
    std::unordered_map<const Component*, std::vector<uint64_t>> byHost;
    std::unordered_map<const Object*, std::vector<uint64_t>> byOwner;
    uint64_t nextId = 1;
    // Nesting depth of the calls that are stepping or ending routines now.
    int ticking = 0;
};
Scheduler& Sched() {
    static Scheduler s;
    return s;
}

void Finish(RoutineState* st) {
    if (st->finished) return;
    if (st->running) {
        // Stopped from inside itself: it ends at its next suspension.
        st->stopRequested = true;
        return;
    }
    // The flag and the tables are settled before the frame is destroyed, because destructors of
    // its locals can call back into the scheduler and must find this routine already ended.
    st->finished = true;
    Scheduler& s = Sched();
    s.byId.erase(st->id);
    if (st->hostKey) {
        auto it = s.byHost.find(st->hostKey);
        if (it != s.byHost.end()) {
            std::erase(it->second, st->id);
            if (it->second.empty()) s.byHost.erase(it);
        }
    }
    for (const Object* key : st->ownerKeys) {
        auto it = s.byOwner.find(key);
        if (it == s.byOwner.end()) continue;
        std::erase(it->second, st->id);
        if (it->second.empty()) s.byOwner.erase(it);
    }
    st->ownerKeys.clear();
    st->stack.clear();
    st->predicate = nullptr;
    if (st->root) {
        Routine::Handle root = st->root;
        st->root = nullptr;
        // Destroying the root frame also destroys any nested routine it was awaiting.
        root.destroy();
    }
}

void Resume(RoutineState* st) {
    st->wait = WaitKind::None;
    st->predicate = nullptr;
    st->running = true;
    // Nested routines start, finish and hand control back to the awaiting frame inside this one
    // call. It returns when the top frame stands on a new wait, when the root has ended and left
    // the stack empty, or when a stop was requested.
    st->stack.back().resume();
    st->running = false;
    if (st->stopRequested || st->stack.empty()) Finish(st);
}

void Compact() {
    Scheduler& s = Sched();
    // An outer call may still hold an index or a raw state pointer, so states are freed only at
    // depth zero.
    if (s.ticking > 0) return;
    std::erase_if(s.routines, [](const std::unique_ptr<RoutineState>& st) { return st->finished; });
}

bool HostGone(RoutineState* st) { return st->hostKey && !st->host; }

// A frame without an owner does not count as gone; only one whose anchor no longer points at an
// object does.
bool OwnerGone(Routine::Handle frame) {
    const auto& owner = frame.promise().owner;
    return owner && !owner->object;
}

// Notes the object a frame belongs to, so its destruction finds the routine at once.
void NoteOwner(RoutineState* st, Routine::Handle frame) {
    const auto& owner = frame.promise().owner;
    const Object* key = owner ? owner->object : nullptr;
    // Several frames of one routine can belong to the same object, but the id must be listed under
    // it once.
    if (!key || std::find(st->ownerKeys.begin(), st->ownerKeys.end(), key) != st->ownerKeys.end()) return;
    st->ownerKeys.push_back(key);
    Sched().byOwner[key].push_back(st->id);
}

// Drops the lowest frame that belongs to `dying` (or to an object already gone) with every frame it
// awaits; the frame that awaited it goes on, on the next tick, as if that routine had ended. False when
// the routine's own frame went (the routine has ended).
bool DropFramesOf(RoutineState* st, const Object* dying) {
    // Searches from the root upward so that the lowest match takes everything above it along. With
    // frames A, B, C and B's object dying, i is 1: the stack shrinks to A, which goes on at a
    // later tick, and freeing B's frame then frees C's.
    for (size_t i = 0; i < st->stack.size(); ++i) {
        const auto& owner = st->stack[i].promise().owner;
        if (!owner || (owner->object && owner->object != dying)) continue;
        if (i == 0) {
            Finish(st);
            return false;
        }
        // The awaiting frame's own temporary still owns the dropped frames and frees them as it goes on.
        st->stack.resize(i);
        // With no wait left, Ready lets the awaiting frame go on as soon as the frame count has
        // passed suspendFrame.
        st->wait = WaitKind::None;
        st->predicate = nullptr;
        break;
    }
    return true;
}
bool DropFramesOfDeadOwners(RoutineState* st) { return DropFramesOf(st, nullptr); }

bool Ready(RoutineState* st) {
    int64_t frame = Time::frameCount();
    // A wait begun on frame 10 cannot end here before frame 11, even with zero seconds or a
    // predicate that already holds.
    if (frame <= st->suspendFrame) return false;
    switch (st->wait) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            return Time::timeAsDouble() + kTimeSlack >= st->resumeAt;
        case WaitKind::Realtime:
            return Time::realtimeAsDouble() + kTimeSlack >= st->resumeAt;
        case WaitKind::Until:
            try {
                // Tested before the time limit, so a predicate that comes true on the very frame
                // the limit runs out still reads true.
                if (!st->predicate || st->predicate()) {
                    st->waitResult = true;
                    return true;
                }
            } catch (const std::exception& e) {
                Log::Exception(e, "routine wait predicate");
                // A throwing predicate ends the routine: TickRoutines sees this flag after the
                // false result and calls Finish.
                st->stopRequested = true;
                return false;
            }
            if (st->resumeAt >= 0 && Time::timeAsDouble() + kTimeSlack >= st->resumeAt) {
                st->waitResult = false;
                return true;
            }
            return false;
        case WaitKind::EndOfFrame:
            // Left to TickEndOfFrameRoutines; the normal tick must not resume it.
            return false;
    }
    return true;
}
}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

// For a nested routine this is where its frame is freed, when the awaiting frame lets go of the
// Routine object. A started root was released before, so its handle is null here.
Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    // Returning the awaiting frame's handle continues it at once, within the same Resume. After a
    // stop request control goes back to Resume instead, which then finishes the routine. The ended
    // frame stays suspended until its owner destroys it.
    RoutineState* st = h.promise().state;
    if (!st) return std::noop_coroutine();
    if (!st->stack.empty()) st->stack.pop_back();
    if (!st->stack.empty() && !st->stopRequested) return st->stack.back();
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e, "routine");
    } catch (...) {
        Log::Error("A routine threw something that is not a std::exception");
    }
    // The flag belongs to the whole routine, so an exception in a nested routine also ends the
    // ones awaiting it; they do not get to catch it.
    if (state) state->stopRequested = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    RoutineState* st = parent.promise().state;
    // The nested frame shares the parent's state, so its waits are recorded there and the
    // scheduler resumes it as the new top of the stack. Returning its handle starts it
    // immediately.
    handle_.promise().state = st;
    if (st) {
        st->stack.push_back(handle_);
        NoteOwner(st, handle_);
    }
    return handle_;
}

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double value, std::function<bool()> pred) {
    RoutineState* st = h.promise().state;
    if (!st) return;
    st->wait = kind;
    st->suspendFrame = Time::frameCount();
    st->predicate = std::move(pred);
    // Only a passed time limit turns this false.
    st->waitResult = true;
    if (kind == WaitKind::Seconds) st->resumeAt = Time::timeAsDouble() + value;
    if (kind == WaitKind::Realtime) st->resumeAt = Time::realtimeAsDouble() + value;
    if (kind == WaitKind::Until) st->resumeAt = value < 0 ? -1.0 : Time::timeAsDouble() + value;
}

bool WaitResult(Routine::Handle h) {
    RoutineState* st = h ? h.promise().state : nullptr;
    return !st || st->waitResult;
}
}  // namespace detail

void Wait::await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::Seconds, seconds); }
void WaitRealtime::await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::Realtime, seconds); }
void NextFrame::await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::NextFrame, 0); }
void EndOfFrame::await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::EndOfFrame, 0); }
Until Until::Within(float seconds) const& {
    Until copy = *this;
    // A negative limit would mean none, so it becomes 0: the wait then ends at the first later
    // tick, reading true if the predicate holds and false if not.
    copy.limit = seconds < 0 ? 0.0f : seconds;
    return copy;
}

Until Until::Within(float seconds) && {
    limit = seconds < 0 ? 0.0f : seconds;
    return std::move(*this);
}

void Until::await_suspend(Routine::Handle h) {
    // await_resume gets no handle, so the frame is kept here to find the state holding the result.
    waiting_ = h;
    detail::SetWait(h, WaitKind::Until, limit, predicate);
}

bool Until::await_resume() const noexcept { return detail::WaitResult(waiting_); }

RoutineHandle StartRoutine(Component* host, Routine routine) {
    if (!routine.valid()) return {};
    if (host && !host->gameObject()->activeInHierarchy()) {
        Log::Warning("Routine couldn't be started because the game object '" + host->gameObject()->name +
                     "' is inactive!");
        // The routine was passed by value, so returning destroys its frame without running a step.
        return {};
    }
    // From here the frame is no longer freed by the parameter, so the early return below has to
    // destroy it.
    Routine::Handle root = routine.release();
    if (OwnerGone(root)) {
        root.destroy();
        return {};
    }
    Scheduler& s = Sched();
    auto owned = std::make_unique<RoutineState>();
    RoutineState* st = owned.get();
    st->id = s.nextId++;
    st->hostKey = host;
    st->host = host;
    st->root = root;
    st->root.promise().state = st;
    st->stack.push_back(st->root);
    s.routines.push_back(std::move(owned));
    s.byId[st->id] = st;
    if (host) s.byHost[host].push_back(st->id);
    NoteOwner(st, st->root);
    // Taken before the first step, because a routine that ends in it may be freed by Compact
    // below.
    RoutineHandle handle{st->id};
    // Keeps a Compact triggered inside the first step from freeing this state while Resume and
    // Finish still use it.
    ++s.ticking;
    Resume(st);
    --s.ticking;
    Compact();
    return handle;
}

void StopRoutine(RoutineHandle handle) {
    Scheduler& s = Sched();
    auto it = s.byId.find(handle.id);
    if (it == s.byId.end()) return;
    ++s.ticking;
    Finish(it->second);
    --s.ticking;
    Compact();
}

bool IsRoutineRunning(RoutineHandle handle) {
    auto it = Sched().byId.find(handle.id);
    if (it == Sched().byId.end()) return false;
    const RoutineState* st = it->second;
    // A routine that asked for its own stop already reads as not running, though its frames last
    // until it next suspends. A paused one still counts as running.
    return !st->stopRequested && !(st->root && OwnerGone(st->root));
}

void StopRoutinesOf(const Component* host) {
    Scheduler& s = Sched();
    auto it = s.byHost.find(host);
    if (it == s.byHost.end()) return;
    // Copied because Finish erases from this very list, and removes the map entry with the last
    // id. Ids are looked up again since ending one routine can end others.
    std::vector<uint64_t> ids = it->second;
    ++s.ticking;
    for (uint64_t id : ids) {
        auto r = s.byId.find(id);
        if (r != s.byId.end()) Finish(r->second);
    }
    --s.ticking;
    Compact();
}

namespace detail {
void DropRoutinesOwnedBy(const Object* dying) {
    Scheduler& s = Sched();
    auto it = s.byOwner.find(dying);
    if (it == s.byOwner.end()) return;
    std::vector<uint64_t> ids = it->second;
    ++s.ticking;
    for (uint64_t id : ids) {
        auto r = s.byId.find(id);
        // One that is running now (it destroyed the object itself) is dropped by the next tick.
        if (r != s.byId.end() && !r->second->running) DropFramesOf(r->second, dying);
    }
    --s.ticking;
    Compact();
}
}  // namespace detail

int RunningRoutineCount() { return static_cast<int>(Sched().byId.size()); }

std::vector<RoutineHandle> RoutinesOf(const Component* host) {
    std::vector<RoutineHandle> out;
    auto it = Sched().byHost.find(host);
    if (it == Sched().byHost.end()) return out;
    for (uint64_t id : it->second) out.push_back(RoutineHandle{id});
    return out;
}

namespace {
RoutineState* LiveState(RoutineHandle handle) {
    auto it = Sched().byId.find(handle.id);
    if (it == Sched().byId.end() || it->second->finished || it->second->stopRequested) return nullptr;
    return it->second;
}
}  // namespace

bool PauseRoutine(RoutineHandle handle) {
    RoutineState* st = LiveState(handle);
    if (!st || st->paused) return false;
    st->paused = true;
    // Both clocks are noted; the kind of wait decides which one ResumeRoutine uses.
    st->pausedAt = Time::timeAsDouble();
    st->pausedAtReal = Time::realtimeAsDouble();
    return true;
}

bool ResumeRoutine(RoutineHandle handle) {
    RoutineState* st = LiveState(handle);
    if (!st || !st->paused) return false;
    st->paused = false;
    // Moves the end on by the time paused: a wait ending at 12, paused at 10 and resumed at 15,
    // now ends at 17, with its 2 seconds still to go.
    if (st->wait == WaitKind::Seconds) st->resumeAt += Time::timeAsDouble() - st->pausedAt;
    if (st->wait == WaitKind::Realtime) st->resumeAt += Time::realtimeAsDouble() - st->pausedAtReal;
    // A time limit does not run down while paused.
    if (st->wait == WaitKind::Until && st->resumeAt >= 0) st->resumeAt += Time::timeAsDouble() - st->pausedAt;
    // A frame-counted wait counts from the frame it was resumed on.
    st->suspendFrame = std::max(st->suspendFrame, Time::frameCount());
    return true;
}

bool IsRoutinePaused(RoutineHandle handle) {
    const RoutineState* st = LiveState(handle);
    return st && st->paused;
}

namespace detail {
Waker WakerOf(Routine::Handle h) {
    // The id lets Wake find out that the routine has ended before it touches the frame handle.
    const RoutineState* st = h ? h.promise().state : nullptr;
    return st ? Waker{st->id, h} : Waker{};
}

void Wake(const Waker& waker) {
    Scheduler& s = Sched();
    auto it = s.byId.find(waker.routine);
    if (it == s.byId.end()) return;
    RoutineState* st = it->second;
    if (st->finished || st->running || st->stopRequested || st->paused || st->wait != WaitKind::Until) return;
    // The waker's frame must still be on top; if it now awaits a nested routine, that one must not
    // be resumed in its place.
    if (st->stack.empty() || st->stack.back() != waker.frame || HostGone(st)) return;
    for (Routine::Handle frame : st->stack)
        if (OwnerGone(frame)) return;
    try {
        // The wait's own predicate has the last word. There is no later-frame check as in Ready,
        // so a wait can end on the frame it began.
        if (st->predicate && !st->predicate()) return;
    } catch (const std::exception& e) {
        Log::Exception(e, "routine wait predicate");
        return;
    }
    st->waitResult = true;
    ++s.ticking;
    Resume(st);
    --s.ticking;
    Compact();
}

void TickRoutines() {
    Scheduler& s = Sched();
    ++s.ticking;
    // The count is fixed up front: routines started during the loop have already run their first
    // step and wait for the next tick. Growth may move the vector's storage but not the states it
    // points to.
    size_t n = s.routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState* st = s.routines[i].get();
        if (st->finished || st->running) continue;
        if (HostGone(st) || st->stopRequested) {
            Finish(st);
            continue;
        }
        if (!DropFramesOfDeadOwners(st)) continue;
        if (st->paused) continue;
        if (Ready(st))
            Resume(st);
        else if (st->stopRequested)
            Finish(st);
    }
    --s.ticking;
    Compact();
}

void TickEndOfFrameRoutines() {
    Scheduler& s = Sched();
    ++s.ticking;
    size_t n = s.routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState* st = s.routines[i].get();
        // Suspend frames are not compared, so a wait begun earlier in this frame ends in this
        // pass. Each routine is visited once, so awaiting EndOfFrame again waits for the next
        // pass.
        if (st->finished || st->running || st->paused || st->wait != WaitKind::EndOfFrame) continue;
        if (HostGone(st)) {
            Finish(st);
            continue;
        }
        if (!DropFramesOfDeadOwners(st)) continue;
        // A dropped nested routine leaves its awaiting frame to go on with the next tick.
        if (st->wait != WaitKind::EndOfFrame) continue;
        Resume(st);
    }
    --s.ticking;
    Compact();
}

void StopAllRoutinesForShutdown() {
    Scheduler& s = Sched();
    ++s.ticking;
    // The size is read anew each round, so a routine started by a frame's destructor is stopped as
    // well.
    for (size_t i = 0; i < s.routines.size(); ++i) {
        s.routines[i]->running = false;
        Finish(s.routines[i].get());
    }
    --s.ticking;
    s.routines.clear();
    s.byId.clear();
    s.byHost.clear();
    s.byOwner.clear();
}
}  // namespace detail

}  // namespace platform

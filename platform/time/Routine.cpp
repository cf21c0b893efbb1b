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
struct RoutineState {
    uint64_t id = 0;
    const Component* hostKey = nullptr;
    Ref<Component> host;
    Routine::Handle root = nullptr;
    std::vector<Routine::Handle> stack;  // back() is the frame to resume
    WaitKind wait = WaitKind::None;
    double resumeAt = 0;
    int64_t suspendFrame = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
    bool paused = false;
    double pausedAt = 0;  // game time and real time when it was paused
    double pausedAtReal = 0;
};
}  // namespace detail

namespace {
using detail::RoutineState;
using detail::WaitKind;

// Small slack so waits that land exactly on a frame boundary resume on that frame.
constexpr double kTimeSlack = 1e-5;

struct Scheduler {
    std::vector<std::unique_ptr<RoutineState>> routines;
    std::unordered_map<uint64_t, RoutineState*> byId;
    std::unordered_map<const Component*, std::vector<uint64_t>> byHost;
    uint64_t nextId = 1;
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
    st->stack.back().resume();
    st->running = false;
    if (st->stopRequested || st->stack.empty()) Finish(st);
}

void Compact() {
    Scheduler& s = Sched();
    if (s.ticking > 0) return;
    std::erase_if(s.routines, [](const std::unique_ptr<RoutineState>& st) { return st->finished; });
}

bool HostGone(RoutineState* st) { return st->hostKey && !st->host; }

bool Ready(RoutineState* st) {
    int64_t frame = Time::frameCount();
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
                return !st->predicate || st->predicate();
            } catch (const std::exception& e) {
                Log::Exception(e, "routine wait predicate");
                st->stopRequested = true;
                return false;
            }
        case WaitKind::EndOfFrame:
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

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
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
    if (state) state->stopRequested = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) {
    RoutineState* st = parent.promise().state;
    handle_.promise().state = st;
    if (st) st->stack.push_back(handle_);
    return handle_;
}

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double value, std::function<bool()> pred) {
    RoutineState* st = h.promise().state;
    if (!st) return;
    st->wait = kind;
    st->suspendFrame = Time::frameCount();
    st->predicate = std::move(pred);
    if (kind == WaitKind::Seconds) st->resumeAt = Time::timeAsDouble() + value;
    if (kind == WaitKind::Realtime) st->resumeAt = Time::realtimeAsDouble() + value;
}
}  // namespace detail

void Wait::await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::Seconds, seconds); }
void WaitRealtime::await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::Realtime, seconds); }
void NextFrame::await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::NextFrame, 0); }
void EndOfFrame::await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::EndOfFrame, 0); }
void Until::await_suspend(Routine::Handle h) { detail::SetWait(h, WaitKind::Until, 0, std::move(predicate)); }

RoutineHandle StartRoutine(Component* host, Routine routine) {
    if (!routine.valid()) return {};
    if (host && !host->gameObject()->activeInHierarchy()) {
        Log::Warning("Routine couldn't be started because the game object '" + host->gameObject()->name +
                     "' is inactive!");
        return {};
    }
    Scheduler& s = Sched();
    auto owned = std::make_unique<RoutineState>();
    RoutineState* st = owned.get();
    st->id = s.nextId++;
    st->hostKey = host;
    st->host = host;
    st->root = routine.release();
    st->root.promise().state = st;
    st->stack.push_back(st->root);
    s.routines.push_back(std::move(owned));
    s.byId[st->id] = st;
    if (host) s.byHost[host].push_back(st->id);
    RoutineHandle handle{st->id};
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
    return it != Sched().byId.end() && !it->second->stopRequested;
}

void StopRoutinesOf(const Component* host) {
    Scheduler& s = Sched();
    auto it = s.byHost.find(host);
    if (it == s.byHost.end()) return;
    std::vector<uint64_t> ids = it->second;
    ++s.ticking;
    for (uint64_t id : ids) {
        auto r = s.byId.find(id);
        if (r != s.byId.end()) Finish(r->second);
    }
    --s.ticking;
    Compact();
}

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
    st->pausedAt = Time::timeAsDouble();
    st->pausedAtReal = Time::realtimeAsDouble();
    return true;
}

bool ResumeRoutine(RoutineHandle handle) {
    RoutineState* st = LiveState(handle);
    if (!st || !st->paused) return false;
    st->paused = false;
    if (st->wait == WaitKind::Seconds) st->resumeAt += Time::timeAsDouble() - st->pausedAt;
    if (st->wait == WaitKind::Realtime) st->resumeAt += Time::realtimeAsDouble() - st->pausedAtReal;
    // A frame-counted wait counts from the frame it was resumed on.
    st->suspendFrame = std::max(st->suspendFrame, Time::frameCount());
    return true;
}

bool IsRoutinePaused(RoutineHandle handle) {
    const RoutineState* st = LiveState(handle);
    return st && st->paused;
}

namespace detail {
void TickRoutines() {
    Scheduler& s = Sched();
    ++s.ticking;
    size_t n = s.routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState* st = s.routines[i].get();
        if (st->finished || st->running) continue;
        if (HostGone(st) || st->stopRequested) {
            Finish(st);
            continue;
        }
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
        if (st->finished || st->running || st->paused || st->wait != WaitKind::EndOfFrame) continue;
        if (HostGone(st)) {
            Finish(st);
            continue;
        }
        Resume(st);
    }
    --s.ticking;
    Compact();
}

void StopAllRoutinesForShutdown() {
    Scheduler& s = Sched();
    ++s.ticking;
    for (size_t i = 0; i < s.routines.size(); ++i) {
        s.routines[i]->running = false;
        Finish(s.routines[i].get());
    }
    --s.ticking;
    s.routines.clear();
    s.byId.clear();
    s.byHost.clear();
}
}  // namespace detail

}  // namespace platform

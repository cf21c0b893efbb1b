#pragma once
// Timed routines as C++20 coroutines. A routine belongs to a component (its host): it ends when it
// returns, when stopped, or when the host is destroyed or its object deactivated. Its first step runs
// inside the call that starts it; awaiting another routine runs that one inline until it finishes.
// A member routine is also bound to its object (C++20 hands the object to the promise): once that object
// is destroyed the routine never runs again, whichever component hosts it. A nested routine whose
// object is gone is dropped and the routine that awaited it goes on.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/scene/Ref.h"

namespace platform {

class Component;

namespace detail {
struct RoutineState;
}

class [[nodiscard]] Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        // The object a member routine (or one whose first parameter is a scene object) belongs to.
        std::shared_ptr<detail::Anchor> owner;

        promise_type() = default;
        // g++ 12 deduces First as a reference here, hence remove_cvref.
        template <class First, class... Rest>
        explicit promise_type(First& first, Rest&&... /*rest*/) {
            if constexpr (std::is_base_of_v<Object, std::remove_cvref_t<First>>)
                owner = static_cast<const Object&>(first).anchor();
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine from another runs it inline (same state, same host).
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() const noexcept {}

    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_ = nullptr;
};

// Identifies a started routine; stays safe to use after the routine has ended.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
enum class WaitKind { None, Seconds, Realtime, NextFrame, EndOfFrame, Until };
// For Until, `value` is the time limit (negative: none).
void SetWait(Routine::Handle h, WaitKind kind, double value, std::function<bool()> pred = {});
bool WaitResult(Routine::Handle h);
}  // namespace detail

// co_await Wait(1.5f): resumes once that much scaled game time has passed (at least one frame).
struct Wait {
    float seconds;
    explicit Wait(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Real time, unaffected by the time scale.
struct WaitRealtime {
    float seconds;
    explicit WaitRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after the frame has been drawn, before destruction and scene loads.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes on the first later frame on which the predicate holds (tested once per frame). With a time
// limit, `co_await Until(p).Within(2.0f)` also resumes once that much game time has passed, and reads
// false then (true when the predicate held).
struct Until {
    std::function<bool()> predicate;
    float limit = -1.0f;         // seconds of game time; negative: none
    std::shared_ptr<void> keep;  // held while the wait lasts: the interest in a pending result

    explicit Until(std::function<bool()> p, std::shared_ptr<void> k = {})
        : predicate(std::move(p)), keep(std::move(k)) {}
    Until Within(float seconds) const&;
    Until Within(float seconds) &&;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    bool await_resume() const noexcept;

private:
    Routine::Handle waiting_ = nullptr;
};

// Start a routine hosted by a component (nullptr: owned by the engine, ends only by itself or Stop).
RoutineHandle StartRoutine(Component* host, Routine routine);
void StopRoutine(RoutineHandle handle);
bool IsRoutineRunning(RoutineHandle handle);
void StopRoutinesOf(const Component* host);
int RunningRoutineCount();
// The routines a host runs now.
std::vector<RoutineHandle> RoutinesOf(const Component* host);
// A paused routine stands where it is: no step runs, and the time it waits for moves on by the time
// it stood. Pausing a paused or ended routine does nothing and returns false; so does resuming one
// that is not paused. Stopping and the host's end still end it.
bool PauseRoutine(RoutineHandle handle);
bool ResumeRoutine(RoutineHandle handle);
bool IsRoutinePaused(RoutineHandle handle);

namespace detail {
// The routine frame that stands on a wait, so the thing it waits for can resume it where it happens
// (inside a template build, a callback) instead of at the next tick: the moment a callback would run.
struct Waker {
    uint64_t routine = 0;
    Routine::Handle frame = nullptr;
};
Waker WakerOf(Routine::Handle h);
// Resumes that routine now when it still stands on that wait and its wait holds; a routine that is
// paused, stopped, running or whose owner is gone is left to its next tick.
void Wake(const Waker& waker);

// Engine use.
void TickRoutines();
// The world calls it as it destroys an object: routines of that object end (nested ones are dropped).
void DropRoutinesOwnedBy(const Object* dying);
void TickEndOfFrameRoutines();
void StopAllRoutinesForShutdown();
}  // namespace detail

}  // namespace platform

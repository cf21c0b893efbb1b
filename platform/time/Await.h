#pragma once
// Waits a routine can await beyond time and frames: a result handed back on a later frame (a built
// template, a loaded asset, an event's arguments, a callback's call), and all or any of several waits.
// Every wait takes a time limit: `co_await x.Within(2.0f)` resumes once that much game time has passed
// even when x has not happened. A wait that is dropped before it ends (the routine stopped, its owner
// destroyed, the time limit passed, another wait of a WhenAny won) lets go of what it held, so a
// pending build it asked for is not made.
// A template build and a callback, awaited directly, resume the routine inside the build or the call
// itself, where a callback would have run (a built object is placed before it first starts; a step
// after a tween's callback runs on that frame), and without suspending when the call came first.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/time/Routine.h"

namespace platform {

namespace detail {
// What a wait that a call ends shares with that call (a build, a callback).
struct Wakeup {
    bool happened = false;
    Waker waiting;  // the routine standing on the wait, while it stands there
    // Marks the wait as ended and resumes the routine standing on it there and then.
    void Happen() {
        happened = true;
        Wake(waiting);
    }
};
}  // namespace detail

// A wait that hands back a result when it resumes: what arrived, or the empty value after the time limit.
template <class Result>
class [[nodiscard]] Awaiting {
public:
    Awaiting(Until wait, std::function<Result()> read) : wait_(std::move(wait)), read_(std::move(read)) {}
    // Ended by a call (wake->Happen()), which resumes the awaiting routine at once.
    Awaiting(const std::shared_ptr<detail::Wakeup>& wake, std::function<Result()> read)
        : wait_([wake] { return wake->happened; }, wake), read_(std::move(read)), wake_(wake) {}

    Awaiting Within(float seconds) && {
        wait_ = std::move(wait_).Within(seconds);
        return std::move(*this);
    }

    bool await_ready() const noexcept { return wake_ && wake_->happened; }
    void await_suspend(Routine::Handle h) {
        wait_.await_suspend(h);
        if (wake_) wake_->waiting = detail::WakerOf(h);
    }
    Result await_resume() {
        // A call after the time limit must not resume whatever the routine waits for next.
        if (wake_) wake_->waiting = {};
        return read_ ? read_() : Result{};
    }

    // The plain wait, for WhenAll and WhenAny (seen at the routine's next tick).
    operator Until() const { return wait_; }  // NOLINT: an awaiting is a wait with a result

private:
    Until wait_;
    std::function<Result()> read_;
    std::shared_ptr<detail::Wakeup> wake_;
};

// co_await WhenAll(a, b, ...): resumes once each has happened (each counts from the frame it first does);
// false after the time limit. The parts' own time limits are not used: give the whole one.
Until WhenAll(std::vector<Until> waits);
// co_await WhenAny(a, b, ...): the index of the first that happened (the lowest on a tie), -1 after the
// time limit. The others are dropped when the routine goes on.
Awaiting<int> WhenAny(std::vector<Until> waits);

template <class... W>
Until WhenAll(W&&... waits) {
    return WhenAll(std::vector<Until>{Until(std::forward<W>(waits))...});
}
template <class... W>
Awaiting<int> WhenAny(W&&... waits) {
    return WhenAny(std::vector<Until>{Until(std::forward<W>(waits))...});
}

// Resumes once a started routine has ended (or at once on a later frame when it is not running).
Until Finished(RoutineHandle routine);

// Waits on a call-me-back API: `start` is called at once with a callback that ends the wait and resumes
// the routine inside the call (later calls, and calls after the wait was dropped, do nothing). False
// after the time limit.
//   co_await WhenCalledBack([&](auto done) { entrance->DropIn(1, 0.0f, done); });
Awaiting<bool> WhenCalledBack(const std::function<void(std::function<void()>)>& start);

}  // namespace platform

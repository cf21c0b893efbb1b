#pragma once
// Waits a routine can await beyond time and frames: a result handed back on a later frame (a built
// template, a loaded asset, an event's arguments, a callback's call), and all or any of several waits.
// Every wait takes a time limit: `co_await x.Within(2.0f)` resumes once that much game time has passed
// even when x has not happened. A wait that is dropped before it ends (the routine stopped, its owner
// destroyed, the time limit passed, another wait of a WhenAny won) lets go of what it held, so a
// pending build it asked for is not made.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/time/Routine.h"

namespace platform {

// A wait that hands back a result when it resumes: what arrived, or the empty value after the time limit.
template <class Result>
class [[nodiscard]] Awaiting {
public:
    Awaiting(Until wait, std::function<Result()> read) : wait_(std::move(wait)), read_(std::move(read)) {}

    Awaiting Within(float seconds) && {
        wait_ = std::move(wait_).Within(seconds);
        return std::move(*this);
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { wait_.await_suspend(h); }
    Result await_resume() { return read_ ? read_() : Result{}; }

    // The plain wait, for WhenAll and WhenAny.
    operator Until() const { return wait_; }  // NOLINT: an awaiting is a wait with a result

private:
    Until wait_;
    std::function<Result()> read_;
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

// Waits on a call-me-back API: `start` is called at once with a callback that ends the wait (later calls,
// and calls after the wait was dropped, do nothing). False after the time limit.
//   co_await WhenCalledBack([&](auto done) { entrance->DropIn(1, 0.0f, done); });
Awaiting<bool> WhenCalledBack(const std::function<void(std::function<void()>)>& start);

}  // namespace platform

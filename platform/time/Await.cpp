/*
 * Builds waits out of other waits. The parts of a WhenAll or WhenAny sit behind one shared pointer
 * that the predicate reads and the returned wait also keeps, so whatever a part holds lives as
 * long as the combined wait.
 */
#include "platform/time/Await.h"

namespace platform {

Until WhenAll(std::vector<Until> waits) {
    // A part that has happened counts from then on, even if its own condition later reads false.
    auto done = std::make_shared<std::vector<bool>>(waits.size(), false);
    auto parts = std::make_shared<std::vector<Until>>(std::move(waits));
    return Until(
        [parts, done] {
            bool all = true;
            // No early exit on a false part: each test polls the parts still open, so one that is
            // true for a single frame is caught.
            for (size_t i = 0; i < parts->size(); ++i) {
                if (!(*done)[i]) {
                    const auto& p = (*parts)[i].predicate;
                    (*done)[i] = !p || p();
                }
                all = all && (*done)[i];
            }
            return all;
        },
        parts);
}

Awaiting<int> WhenAny(std::vector<Until> waits) {
    auto parts = std::make_shared<std::vector<Until>>(std::move(waits));
    auto first = std::make_shared<int>(-1);
    Until wait(
        [parts, first] {
            for (size_t i = 0; i < parts->size(); ++i) {
                const auto& p = (*parts)[i].predicate;
                if (!p || p()) {
                    *first = static_cast<int>(i);
                    return true;
                }
            }
            return false;
        },
        parts);
    return Awaiting<int>(std::move(wait), [first] { return *first; });
}

Until Finished(RoutineHandle routine) {
    return Until([routine] { return !IsRoutineRunning(routine); });
}

Awaiting<bool> WhenCalledBack(const std::function<void(std::function<void()>)>& start) {
    auto wake = std::make_shared<detail::Wakeup>();
    // Only a weak reference goes into the callback, so a copy that outlives the wait finds nothing
    // to lock and does nothing.
    std::weak_ptr<detail::Wakeup> weak = wake;
    if (start) {
        start([weak] {
            if (auto w = weak.lock(); w && !w->happened) w->Happen();
        });
    }
    return Awaiting<bool>(wake, [wake] { return wake->happened; });
}

}  // namespace platform

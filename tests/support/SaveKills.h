#pragma once
// Kills a process in the middle of its saves: a forked child saves without end and is killed after 0 to 2
// finished saves, at a moment that varies from run to run, so every stage of a save gets hit.

#include <functional>

namespace testing_support {

// `saveOnce(n)` is the child's n-th save (it runs in the child only); `afterKill(run)` runs in the test
// once the child of that run is gone, to look at what it left on disk. A fatal failure stops the runs.
void KillDuringSaves(int runs, const std::function<void(unsigned n)>& saveOnce,
                     const std::function<void(int run)>& afterKill);

}  // namespace testing_support

#pragma once
// Kills a process in the middle of its saves: a forked child saves without end and is killed after 0 to 2
// finished saves, at a moment that varies from run to run, so every stage of a save gets hit.

#include <functional>
#include <string>

namespace testing_support {

// `saveOnce(n)` is the child's n-th save of `path` (it runs in the child only): textA or textB. After every
// kill the file must hold one of the two whole; the first torn file fails the test and ends the runs.
void KillDuringSaves(int runs, const std::string& path, const std::string& textA, const std::string& textB,
                     const std::function<void(unsigned n)>& saveOnce);

}  // namespace testing_support

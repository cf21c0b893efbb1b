// The loading threads: a job that waits does not hold up the one behind it while another thread is free,
// one thread runs them in their order, and waiting for idle means every thread's job has run.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/assets/AssetWorker.h"

namespace {

using platform::detail::AssetJob;
using platform::detail::AssetWorker;

// What the jobs of one case share: the order they started in, and a gate the first one waits at.
struct Board {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> started;
    bool gateOpen = false;

    void Start(int id) {
        std::lock_guard lock(mutex);
        started.push_back(id);
        changed.notify_all();
    }
    // True once the gate opened; false after a bound far longer than any job here takes.
    bool AwaitGate() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [this] { return gateOpen; });
    }
    void Open() {
        std::lock_guard lock(mutex);
        gateOpen = true;
        changed.notify_all();
    }
};

struct Job : AssetJob {
    Job(Board& b, int i, bool opens, bool waits) : board(b), id(i), opensGate(opens), waitsAtGate(waits) {}
    void Run() override {
        board.Start(id);
        if (opensGate) board.Open();
        if (waitsAtGate) passedGate = board.AwaitGate();
    }
    Board& board;
    int id;
    bool opensGate;
    bool waitsAtGate;
    bool passedGate = false;
};

TEST(AssetWorkerTest, AWaitingJobDoesNotHoldUpTheNextWhileAnotherThreadIsFree) {
    Board board;
    AssetWorker worker(2);
    // The first job waits for the second to open its gate: with one thread it would wait out its bound.
    auto first = std::make_shared<Job>(board, 1, false, true);
    auto second = std::make_shared<Job>(board, 2, true, false);
    worker.Post(first);
    worker.Post(second);
    worker.WaitIdle();
    EXPECT_TRUE(first->done && second->done);
    EXPECT_TRUE(first->passedGate) << "the second job did not run while the first one waited";
    // Both ran; which thread reaches its first line first is up to the scheduler.
    std::sort(board.started.begin(), board.started.end());
    EXPECT_EQ(board.started, (std::vector<int>{1, 2}));
}

TEST(AssetWorkerTest, OneThreadRunsTheJobsOneAfterAnotherInTheirOrder) {
    Board board;
    AssetWorker worker(1);
    std::vector<std::shared_ptr<Job>> jobs;
    for (int i = 0; i < 5; ++i) jobs.push_back(std::make_shared<Job>(board, i, false, false));
    for (auto& job : jobs) worker.Post(job);
    worker.WaitIdle();
    for (auto& job : jobs) EXPECT_TRUE(job->done) << job->id;
    EXPECT_EQ(board.started, (std::vector<int>{0, 1, 2, 3, 4}));
}

}  // namespace

#pragma once
// A few background threads that read and decode asset files, so a load never stalls a frame, and the
// pictures a screen asks for at once are decoded side by side. Jobs start in the order they were posted;
// they only fill in their own results, which the catalogue picks up on the main thread.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::detail {

struct AssetJob {
    virtual ~AssetJob() = default;
    virtual void Run() = 0;  // worker thread; must not log or touch scene state
    std::atomic<bool> done{false};
    std::string thrown;  // what escaped Run(), for the main thread to log
};

class AssetWorker {
public:
    // Threads started as jobs arrive, up to `threads` (at least one).
    explicit AssetWorker(int threads = DefaultThreads());
    ~AssetWorker();
    AssetWorker(const AssetWorker&) = delete;
    AssetWorker& operator=(const AssetWorker&) = delete;

    void Post(std::shared_ptr<AssetJob> job);
    // Blocks until every posted job has run.
    void WaitIdle();

    // One core is left to the main thread; a few threads are enough for a screen's pictures.
    static int DefaultThreads();

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<AssetJob>> queue_;
    int running_ = 0;
    bool quit_ = false;
    int maxThreads_ = 1;
    std::vector<std::thread> threads_;
};

}  // namespace platform::detail

#pragma once
// One background thread that reads and decodes asset files, so a load never stalls a frame.
// Jobs only fill in their own results; the catalogue picks them up on the main thread.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace platform::detail {

struct AssetJob {
    virtual ~AssetJob() = default;
    virtual void Run() = 0;  // worker thread; must not log or touch scene state
    std::atomic<bool> done{false};
    std::string thrown;  // what escaped Run(), for the main thread to log
};

class AssetWorker {
public:
    AssetWorker() = default;
    ~AssetWorker();
    AssetWorker(const AssetWorker&) = delete;
    AssetWorker& operator=(const AssetWorker&) = delete;

    void Post(std::shared_ptr<AssetJob> job);
    // Blocks until every posted job has run.
    void WaitIdle();

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<AssetJob>> queue_;
    int running_ = 0;
    bool quit_ = false;
    std::thread thread_;  // started by the first Post
};

}  // namespace platform::detail

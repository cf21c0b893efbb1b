// The asset loading thread: a plain job queue.

#include "platform/assets/AssetWorker.h"

#include <exception>

namespace platform::detail {

AssetWorker::~AssetWorker() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        queue_.clear();  // nothing is waiting for results once the catalogue goes
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void AssetWorker::Post(std::shared_ptr<AssetJob> job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    }
    wake_.notify_one();
}

void AssetWorker::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && running_ == 0; });
}

void AssetWorker::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quit_ || !queue_.empty(); });
        if (quit_) return;
        auto job = std::move(queue_.front());
        queue_.pop_front();
        ++running_;
        lock.unlock();
        // Run() reports its own failures in its results; a stray throw must not end the thread, and is
        // handed to the main thread to log (log hooks are game code and run on the main thread only).
        try {
            job->Run();
        } catch (const std::exception& e) {
            job->thrown = e.what();
        } catch (...) {
            job->thrown = "an unknown exception";
        }
        job->done.store(true, std::memory_order_release);
        lock.lock();
        --running_;
        if (queue_.empty() && running_ == 0) idle_.notify_all();
    }
}

}  // namespace platform::detail

// The asset loading threads: a plain job queue.

#include "platform/assets/AssetWorker.h"

#include <algorithm>
#include <exception>

namespace platform::detail {

int AssetWorker::DefaultThreads() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());  // 0 when unknown
    return std::clamp(cores - 1, 1, 3);
}

AssetWorker::AssetWorker(int threads) : maxThreads_(std::max(1, threads)) {}

AssetWorker::~AssetWorker() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        queue_.clear();  // nothing is waiting for results once the catalogue goes
    }
    wake_.notify_all();
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
}

void AssetWorker::Post(std::shared_ptr<AssetJob> job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
        // Another thread only when every one there is has work already.
        const int busy = running_ + static_cast<int>(queue_.size());
        if (static_cast<int>(threads_.size()) < std::min(busy, maxThreads_))
            threads_.emplace_back([this] { Loop(); });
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

/*
 * Queues save jobs, writes them on one background thread and hands the results back through
 * callbacks. Post adds a job and starts the worker if needed; Run takes jobs from the front,
 * writes them with the mutex released and stores an Outcome; DeliverOutcomes, called at the start
 * of a frame or from Flush, runs the callbacks. The queue, the outcomes and the busy flag are
 * shared between threads, so mutex_ guards them.
 */
#include "platform/storage/SaveWriter.h"

#include <unistd.h>

#include <exception>
#include <filesystem>
#include <system_error>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/storage/Storage.h"

namespace platform {

namespace {

const EngineModule kSaveWriterModule("save writer", [](Engine& engine) {
    engine.AddFrameHook(FramePhase::EarlyFrame, [] { SaveWriter::Main().DeliverOutcomes(); });
    // Whatever was asked for is on disk before the game goes.
    engine.AddShutdownHook([] { SaveWriter::Main().Flush(); });
});

void MakeFolderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (folder.empty() || std::filesystem::exists(folder, ec)) return;
    if (std::filesystem::create_directories(folder, ec))
        Log::Warning("The folder " + folder.string() + " was gone; it is made again");
}

}  // namespace

SaveWriter& SaveWriter::Main() {
    static SaveWriter writer;
    return writer;
}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Run leaves its loop only once the queue is empty, so this join also waits for the saves
    // still queued. Destroying a std::thread that is still joinable ends the program, hence the
    // release in the other branch.
    if (worker_ && workerProcess_ == ::getpid()) {
        worker_->join();
    } else {
        (void)worker_.release();  // a thread of the parent process: nothing to join here
    }
}

void SaveWriter::Post(const std::string& name, std::vector<File> files, Done done) {
    {
        std::lock_guard lock(mutex_);
        Job* waiting = nullptr;
        // A waiting job keeps its place: with A and B queued, a new A is still written before B,
        // and both callbacks of A get its outcome. A job Run has already popped is not found here,
        // so the new one queues behind it.
        for (Job& j : queue_)
            if (j.name == name) waiting = &j;
        if (waiting) {
            waiting->files = std::move(files);
            if (done) waiting->done.push_back(std::move(done));
        } else {
            Job job{name, std::move(files), {}};
            if (done) job.done.push_back(std::move(done));
            queue_.push_back(std::move(job));
        }
        EnsureWorker();
    }
    wake_.notify_one();
}

void SaveWriter::EnsureWorker() {
    if (worker_ && workerProcess_ != ::getpid()) {
        // Forked after the parent's worker started: that thread is not in this process.
        (void)worker_.release();
        busy_ = false;
    }
    if (!worker_) {
        workerProcess_ = ::getpid();
        worker_ = std::make_unique<std::thread>([this] { Run(); });
    }
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, nothing left to write
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // The disk work runs unlocked, so Post does not wait for it.
        lock.unlock();
        Outcome outcome;
        outcome.done = std::move(job.done);
        for (std::size_t i = 0; i < job.files.size(); ++i) {
            std::string error;
            int errorNumber = 0;
            bool ok = false;
            try {
                const File& file = job.files[i];
                if (file.makeFolder) MakeFolderOf(file.path);
                ok = Storage::WriteAllText(file.path, file.text, &error, &errorNumber);
            } catch (const std::exception& e) {
                error = e.what();
            }
            if (!ok) {
                // If the second of three files fails, this is 1 and the third is not tried.
                outcome.failedFile = static_cast<int>(i);
                outcome.error = error.empty() ? "the write failed" : error;
                outcome.errorNumber = errorNumber;
                break;
            }
        }
        lock.lock();
        busy_ = false;
        ++written_;
        // Stored under the same lock that clears busy_, so a Flush woken by idle_ finds this
        // outcome.
        outcomes_.push_back(std::move(outcome));
        if (queue_.empty()) idle_.notify_all();
    }
}

void SaveWriter::Flush() {
    {
        std::unique_lock lock(mutex_);
        if (!queue_.empty()) EnsureWorker();
        // busy_ covers the job that has left the queue but is still being written.
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }
    DeliverOutcomes();
}

void SaveWriter::DeliverOutcomes() {
    std::vector<Outcome> ready;
    {
        std::lock_guard lock(mutex_);
        // The callbacks run after the lock is dropped, so one of them may call Post without
        // deadlock.
        ready.swap(outcomes_);
    }
    for (Outcome& o : ready)
        for (Done& d : o.done) {
            try {
                d(o.failedFile, o.error, o.errorNumber);
            } catch (const std::exception& e) {
                Log::Exception(e, "save outcome");
            }
        }
}

int SaveWriter::pendingCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(queue_.size()) + (busy_ ? 1 : 0);
}

std::int64_t SaveWriter::writtenCount() const {
    std::lock_guard lock(mutex_);
    return written_;
}

}  // namespace platform

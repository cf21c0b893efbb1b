#pragma once
// Whole-file saves written on a worker thread, so no frame waits for the disk. Saves are written in the
// order asked; a newer save under the same name replaces one that has not started yet (the last state
// wins). Each file is written as Storage::WriteAllText writes it (atomic and durable). The text is copied
// by the caller on the main thread; the worker only writes it. Outcomes come back on the main thread:
// at the start of a frame, or in Flush().

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class SaveWriter {
public:
    struct File {
        std::string path;
        std::string text;
        // The file's folder is made again first when it is gone (the data folder, deleted while playing).
        bool makeFolder = false;
    };
    // failedFile: the index of the file that could not be written (the rest were not tried), or -1;
    // errorNumber: the errno of that failure (0 when it was not one).
    using Done = std::function<void(int failedFile, const std::string& error, int errorNumber)>;

    // The game's writer; the engine hands back its outcomes every frame and flushes it at shutdown.
    static SaveWriter& Main();

    SaveWriter() = default;
    // Writes everything still asked for, then stops the worker.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Writes the files in order, stopping at the first that fails. A save of the same name that has not
    // started is replaced (its `done` still runs, with the outcome of the save that replaced it).
    void Post(const std::string& name, std::vector<File> files, Done done = {});
    // Blocks until every save asked so far is on disk (or failed), then runs the outcomes.
    void Flush();
    // Main thread: runs the outcomes of finished saves.
    void DeliverOutcomes();
    // Saves asked for and not yet written.
    int pendingCount() const;
    // Saves written since the start (a replaced save is not counted).
    std::int64_t writtenCount() const;

private:
    struct Job {
        std::string name;
        std::vector<File> files;
        std::vector<Done> done;
    };
    struct Outcome {
        std::vector<Done> done;
        int failedFile = -1;
        std::string error;
        int errorNumber = 0;
    };
    void Run();
    void EnsureWorker();  // with mutex_ held

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    std::vector<Outcome> outcomes_;
    bool busy_ = false;
    bool stopping_ = false;
    std::int64_t written_ = 0;
    // The worker, and the process that started it: a forked child starts its own.
    std::unique_ptr<std::thread> worker_;
    long workerProcess_ = 0;
};

}  // namespace platform

// Incremental, parallel pack building.
#include "assetgen/PackBuilder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "assetgen/KeyNames.h"

namespace assetgen {

namespace fs = std::filesystem;

nlohmann::json SingleFileEntry(const std::string& key, const std::string& type, const std::string& file) {
    return nlohmann::json{{"key", key}, {"type", type}, {"file", file}};
}

namespace {

// The type is part of the id, so a picture and another kind of entry may share a key. The manifest
// is keyed by this string, for example "picture:arith_divider", so a new format would make each
// old entry look stale.
std::string JobId(const AssetJob& job) { return job.type + ":" + job.key; }

// The text goes to a sibling ".tmp" file that is then renamed over the target, so a build that
// dies halfway leaves the previous file whole. The inner block closes the stream before the
// rename.
bool WriteTextAtomically(const fs::path& path, const std::string& text) {
    const fs::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        out.flush();
        // Checked again after the flush, because a full disk may show only when the buffered text
        // is really written.
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

// One line per tenth of the work, so that a build log shows movement without drowning in lines.
class Progress {
public:
    explicit Progress(std::size_t total) : total(total) {}
    void Done(const AssetJob& job) {
        // The count rises before the lock is taken, so threads can arrive here out of order; a
        // late one with a lower step prints nothing. With 25 jobs, job 3 gives step 30 / 25 = 1
        // and prints, while job 4 is still in step 1 and stays silent.
        const std::size_t n = ++count;
        const std::size_t step = total == 0 ? 10 : n * 10 / total;
        std::lock_guard lock(mutex);
        if (step > lastStep || n == total) {
            lastStep = step;
            std::printf("[assetgen] %3zu%% (%zu/%zu) %s %s\n", total ? n * 100 / total : 100, n, total,
                        job.family.c_str(), job.key.c_str());
            std::fflush(stdout);
        }
    }

private:
    std::size_t total;
    std::atomic<std::size_t> count{0};
    std::size_t lastStep = 0;
    std::mutex mutex;
};

bool FilesExist(const fs::path& packDir, const AssetJob& job) {
    for (const auto& f : job.files) {
        std::error_code ec;
        // A zero-length file counts as missing, so a write that was cut off is made again. A job
        // that lists no files passes this test.
        if (!fs::is_regular_file(packDir / f, ec) || fs::file_size(packDir / f, ec) == 0) return false;
    }
    return true;
}

bool RunJob(const fs::path& packDir, const AssetJob& job) {
    for (const auto& f : job.files) {
        std::error_code ec;
        fs::create_directories((packDir / f).parent_path(), ec);
    }
    bool ok = false;
    // A std::exception becomes a failed job here; if it left a pool thread's function it would end
    // the whole program. An empty make function also counts as a failure.
    try {
        ok = job.make && job.make(packDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "[assetgen] error: %s %s: %s\n", job.family.c_str(), job.key.c_str(), e.what());
        ok = false;
    }
    if (ok && !FilesExist(packDir, job)) {
        std::fprintf(stderr, "[assetgen] error: %s %s wrote no file\n", job.family.c_str(), job.key.c_str());
        ok = false;
    }
    if (!ok) std::fprintf(stderr, "[assetgen] error: could not make %s\n", job.key.c_str());
    return ok;
}

}  // namespace

PackBuilder::PackBuilder(Options options) : options(std::move(options)) {}

void PackBuilder::Add(std::vector<AssetJob> more) {
    for (auto& job : more) jobs.push_back(std::move(job));
}

// Jobs run in parallel, so two that name the same file would write over each other, and two with
// one id would share a manifest entry. The loop goes on after a clash so that one run reports them
// all.
bool PackBuilder::CheckUnique() const {
    std::set<std::string> ids;
    std::set<std::string> files;
    bool ok = true;
    for (const auto& job : jobs) {
        if (!ids.insert(JobId(job)).second) {
            std::fprintf(stderr, "[assetgen] error: %s is made twice\n", JobId(job).c_str());
            ok = false;
        }
        for (const auto& f : job.files) {
            if (!files.insert(f).second) {
                std::fprintf(stderr, "[assetgen] error: file %s is written by two entries\n", f.c_str());
                ok = false;
            }
        }
    }
    return ok;
}

// Needs hashes and oldManifest filled in first, since it compares the two by job. An equal hash is
// not enough: if a file has been deleted from the pack, its job is stale again.
std::vector<std::size_t> PackBuilder::StaleJobs() {
    std::vector<std::size_t> stale;
    const auto& old = oldManifest.contains("entries") ? oldManifest["entries"] : nlohmann::json::object();
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const auto id = JobId(jobs[i]);
        const bool same = !options.force && old.contains(id) && old[id].value("hash", "") == hashes[i];
        if (!same || !FilesExist(options.packDir, jobs[i])) stale.push_back(i);
    }
    return stale;
}

// Returns while the workers are still running. The caller must read pipeRead to its end and wait
// for each pid; a pipeRead of -1 means there is nothing to read, either because there were no
// prompts or because they were already spoken here and marked in done.
void PackBuilder::RunSpeechWorkers(const std::vector<std::size_t>& speechJobs, std::vector<char>& done,
                                   std::vector<int>& workerPids, int& pipeRead) {
    pipeRead = -1;
    if (speechJobs.empty()) return;
    int fds[2];
    if (pipe(fds) != 0) {
        std::fprintf(stderr, "[assetgen] error: no pipe for the speech workers; speaking in one process\n");
        for (auto i : speechJobs) done[i] = RunJob(options.packDir, jobs[i]) ? 1 : 0;
        return;
    }
    // Never more workers than prompts, and at least one even if threads is zero or negative: 8
    // threads and 3 prompts give 3 workers.
    const int workers = std::max(1, std::min<int>(options.threads, static_cast<int>(speechJobs.size())));
    // Text still buffered at the fork would be copied into each child and printed again when the
    // child flushes.
    std::fflush(stdout);
    std::fflush(stderr);
    for (int w = 0; w < workers; ++w) {
        const pid_t pid = fork();
        if (pid == 0) {
            // Worker: speaks every workers-th prompt and reports each one through the pipe.
            close(fds[0]);
            // With 3 workers and 8 prompts, worker 0 takes 0, 3 and 6, worker 1 takes 1, 4 and 7,
            // and worker 2 takes 2 and 5, so no prompt is spoken twice and no locking is needed.
            for (std::size_t n = static_cast<std::size_t>(w); n < speechJobs.size();
                 n += static_cast<std::size_t>(workers)) {
                const std::uint32_t index = static_cast<std::uint32_t>(speechJobs[n]);
                const char status = RunJob(options.packDir, jobs[index]) ? 1 : 0;
                // Four bytes of job index and one of status. A pipe write this small is atomic, so
                // messages from different workers cannot mix, and the reader can take them five
                // bytes at a time.
                char msg[5];
                std::memcpy(msg, &index, 4);
                msg[4] = status;
                if (write(fds[1], msg, 5) != 5) break;
            }
            close(fds[1]);
            std::fflush(stdout);
            std::fflush(stderr);
            // Leaves without running the static destructors and exit handlers inherited from the
            // parent, which is why the output is flushed by hand just before.
            _exit(0);
        }
        if (pid < 0) {
            std::fprintf(stderr, "[assetgen] error: could not start a speech worker\n");
            // The prompts of a worker that did not start keep their 0 in done, so they end up as
            // failed entries.
            continue;
        }
        workerPids.push_back(pid);
    }
    // The parent must give up its own write end, or the reader would never see the end of the pipe
    // after the last worker has gone.
    close(fds[1]);
    pipeRead = fds[0];
}

bool PackBuilder::Build() {
    const auto start = std::chrono::steady_clock::now();
    std::error_code ec;
    fs::create_directories(options.packDir, ec);
    if (ec) {
        std::fprintf(stderr, "[assetgen] error: cannot create %s: %s\n", options.packDir.c_str(),
                     ec.message().c_str());
        return false;
    }
    if (!CheckUnique()) return false;
    // Runs parallel to jobs, index for index. The catalogue entry is hashed along with the recipe,
    // so a changed pivot alone also remakes the picture.
    hashes.clear();
    for (const auto& job : jobs)
        hashes.push_back(HashHex(job.type + "|" + job.recipe + "|" + job.entry.dump()));
    {
        std::ifstream in(options.packDir / kManifestName);
        // With exceptions switched off, a damaged manifest parses to a discarded value and is
        // treated as empty, which makes everything stale instead of stopping the build.
        oldManifest = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json::object();
        if (oldManifest.is_discarded() || !oldManifest.is_object()) oldManifest = nlohmann::json::object();
    }

    const auto stale = StaleJobs();
    std::printf("[assetgen] %zu entries, %zu to make, %zu unchanged\n", jobs.size(), stale.size(),
                jobs.size() - stale.size());
    std::fflush(stdout);

    // A vector of char, not bool: vector<bool> packs its flags into shared words, and threads
    // setting neighbouring flags would race. Stale jobs start at 0, so one that never reports back
    // counts as failed.
    std::vector<char> ok(jobs.size(), 1);
    for (auto i : stale) ok[i] = 0;
    std::vector<std::size_t> speech, others;
    for (auto i : stale) (jobs[i].speech ? speech : others).push_back(i);

    // Workers are forked before any thread exists, so they inherit a plain single-threaded process.
    std::vector<int> pids;
    int pipeRead = -1;
    RunSpeechWorkers(speech, ok, pids, pipeRead);

    Progress progress(stale.size());
    std::thread speechReader;
    if (pipeRead >= 0) {
        // Drains the pipe while the pool works, so that workers do not block on a full pipe. The
        // loop ends when the last worker has closed its write end.
        speechReader = std::thread([&] {
            char msg[5];
            while (read(pipeRead, msg, 5) == 5) {
                std::uint32_t index = 0;
                std::memcpy(&index, msg, 4);
                if (index < jobs.size()) {
                    ok[index] = msg[4];
                    progress.Done(jobs[index]);
                }
            }
            close(pipeRead);
        });
    }
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    const int threads = std::max(1, options.threads);
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            // The shared counter hands each position in others to exactly one thread, and a thread
            // with a short job simply comes back for the next.
            for (std::size_t n = next++; n < others.size(); n = next++) {
                const auto i = others[n];
                ok[i] = RunJob(options.packDir, jobs[i]) ? 1 : 0;
                progress.Done(jobs[i]);
            }
        });
    }
    for (auto& t : pool) t.join();
    for (int pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFSIGNALED(status))
            std::fprintf(stderr, "[assetgen] error: a speech worker died (signal %d)\n", WTERMSIG(status));
    }
    // Must come before ok is read below, as the last speech results may still be in the pipe after
    // the workers have exited.
    if (speechReader.joinable()) speechReader.join();
    for (auto i : speech) {
        if (!ok[i]) std::fprintf(stderr, "[assetgen] error: no voice for %s\n", jobs[i].key.c_str());
    }

    WriteManifest(ok);
    WriteCatalogue(ok);
    // Works from the old manifest held in memory, so it does not matter that the file on disk has
    // just been replaced.
    RemoveOrphans();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    PrintSummary(stale, seconds);
    return std::all_of(ok.begin(), ok.end(), [](char c) { return c != 0; });
}

void PackBuilder::WriteManifest(const std::vector<char>& ok) const {
    nlohmann::json entries = nlohmann::json::object();
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        // Leaving a failed job out means that the next build finds no hash for it and tries again.
        if (!ok[i]) continue;
        entries[JobId(jobs[i])] = {{"hash", hashes[i]}, {"files", jobs[i].files}};
    }
    const nlohmann::json manifest{{"version", 1}, {"entries", entries}};
    if (!WriteTextAtomically(options.packDir / kManifestName, manifest.dump(1)))
        std::fprintf(stderr, "[assetgen] error: cannot write the manifest\n");
}

void PackBuilder::WriteCatalogue(const std::vector<char>& ok) const {
    nlohmann::json entries = nlohmann::json::array();
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        // A job with a null entry makes files but has no catalogue row of its own.
        if (!ok[i] || jobs[i].entry.is_null()) continue;
        // A row goes in only when every file it names is there (an atlas's sprites are separate jobs).
        std::vector<std::string> named;
        if (jobs[i].entry.contains("file")) named.push_back(jobs[i].entry["file"].get<std::string>());
        if (jobs[i].entry.contains("sprites"))
            for (const auto& s : jobs[i].entry["sprites"]) named.push_back(s["file"].get<std::string>());
        const bool complete = std::all_of(named.begin(), named.end(), [&](const std::string& f) {
            std::error_code ec;
            return fs::is_regular_file(options.packDir / f, ec);
        });
        if (complete) {
            entries.push_back(jobs[i].entry);
        } else {
            std::fprintf(stderr, "[assetgen] error: %s is incomplete and left out of the catalogue\n",
                         jobs[i].key.c_str());
        }
    }
    const nlohmann::json catalogue{{"version", 1}, {"entries", entries}};
    if (!WriteTextAtomically(options.packDir / kCatalogueName, catalogue.dump(1)))
        std::fprintf(stderr, "[assetgen] error: cannot write %s\n", kCatalogueName);
}

void PackBuilder::RemoveOrphans() const {
    // Files an earlier build made for entries that no longer exist.
    std::set<std::string> current;
    // Failed jobs are included, so a file left by an earlier build is not removed just because
    // remaking it failed this time.
    for (const auto& job : jobs) current.insert(job.files.begin(), job.files.end());
    if (!oldManifest.contains("entries") || !oldManifest["entries"].is_object()) return;
    for (const auto& [id, value] : oldManifest["entries"].items()) {
        if (!value.contains("files") || !value["files"].is_array()) continue;
        for (const auto& f : value["files"]) {
            if (!f.is_string()) continue;
            const std::string name = f.get<std::string>();
            // Names come from a file on disk, so those that are absolute or contain ".." are
            // skipped to keep the removal inside the pack.
            if (current.count(name) || name.find("..") != std::string::npos || name.empty() || name[0] == '/')
                continue;
            std::error_code ec;
            fs::remove(options.packDir / name, ec);
        }
    }
}

void PackBuilder::PrintSummary(const std::vector<std::size_t>& stale, double seconds) const {
    std::map<std::string, std::pair<int, int>> families;  // family -> (entries, made now)
    for (const auto& job : jobs) families[job.family].first++;
    for (auto i : stale) families[jobs[i].family].second++;
    for (const auto& [family, counts] : families)
        std::printf("[assetgen]   %-22s %5d entries, %5d made\n", family.c_str(), counts.first,
                    counts.second);
    std::uintmax_t bytes = 0;
    std::size_t files = 0;
    std::error_code ec;
    // The error_code forms are used throughout, so a file that vanishes during the walk does not
    // throw.
    for (auto it = fs::recursive_directory_iterator(options.packDir, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            bytes += it->file_size(ec);
            ++files;
        }
    }
    std::printf("[assetgen] pack %s: %zu files, %.1f MB, built in %.1f s\n", options.packDir.c_str(), files,
                static_cast<double>(bytes) / (1024.0 * 1024.0), seconds);
    std::fflush(stdout);
}

}  // namespace assetgen

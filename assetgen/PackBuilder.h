#pragma once
// Runs the pack's jobs: skips entries whose recipe is unchanged, spreads the rest over threads (and speech
// over worker processes), then writes catalogue.json and the manifest that makes the next build incremental.

#include <filesystem>
#include <string>
#include <vector>

#include "assetgen/AssetJob.h"

namespace assetgen {

class PackBuilder {
public:
    struct Options {
        std::filesystem::path packDir;
        int threads = 8;
        bool force = false;  // remake every entry
    };

    explicit PackBuilder(Options options);

    void Add(std::vector<AssetJob> jobs);
    // True when every entry is in the pack; a failed entry is logged, left out of the catalogue and
    // retried by the next build.
    bool Build();

    static constexpr const char* kManifestName = ".assetgen-manifest.json";
    static constexpr const char* kCatalogueName = "catalogue.json";

private:
    bool CheckUnique() const;
    std::vector<std::size_t> StaleJobs();
    void RunSpeechWorkers(const std::vector<std::size_t>& speechJobs, std::vector<char>& done,
                          std::vector<int>& workerPids, int& pipeRead);
    void WriteCatalogue(const std::vector<char>& ok) const;
    void WriteManifest(const std::vector<char>& ok) const;
    void RemoveOrphans() const;
    void PrintSummary(const std::vector<std::size_t>& stale, double seconds) const;

    Options options;
    std::vector<AssetJob> jobs;
    std::vector<std::string> hashes;  // recipe hash per job
    nlohmann::json oldManifest;
};

}  // namespace assetgen

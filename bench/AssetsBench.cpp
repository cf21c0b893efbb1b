// Catalogue indexing: parse and check a catalogue.json of 5,000 entries, as a full default pack has.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/assets/CatalogueIndex.h"

namespace {

// Builds the catalogue text once in memory and times only CatalogueIndex::Parse over it. The pack
// folder exists for the length of the run, but the sound and picture files that the entries name
// are never written into it.
void BM_Index5000Keys(benchmark::State& state) {
    const auto pack = std::filesystem::temp_directory_path() / "assets-bench-pack";
    std::filesystem::create_directories(pack);
    nlohmann::json entries = nlohmann::json::array();
    for (int i = 0; i < 5000; ++i) {
        const std::string key = "key_" + std::to_string(i);
        // The three kinds take turns: 1,667 sounds, 1,667 pictures and 1,666 templates, the last
        // without a file.
        switch (i % 3) {
            case 0:
                entries.push_back({{"key", key}, {"type", "sound"}, {"file", "sounds/" + key + ".wav"}});
                break;
            case 1:
                entries.push_back({{"key", key},
                                   {"type", "picture"},
                                   {"file", "pictures/" + key + ".png"},
                                   {"pivot", {0.5, 0.5}},
                                   {"pixelsPerUnit", 100}});
                break;
            default:
                entries.push_back({{"key", key}, {"type", "template"}});
                break;
        }
    }
    // Serialised ahead of the loop so that the cost of dump() stays out of the measurement.
    const std::string text = nlohmann::json{{"version", 1}, {"entries", entries}}.dump();
    for (auto _ : state) {
        std::vector<std::string> errors;
        auto index = platform::CatalogueIndex::Parse(text, pack, errors);
        benchmark::DoNotOptimize(index.entryCount());
        // A refused entry would mean less work and a flattering time, so a short index marks the
        // run as an error.
        if (index.entryCount() != 5000) state.SkipWithError("entries were refused");
    }
    std::filesystem::remove_all(pack);
}
BENCHMARK(BM_Index5000Keys)->Unit(benchmark::kMillisecond);

}  // namespace

// The save file with 100 players, each with a well-used sticker book: one whole save (text, atomic
// durable write) and one whole load (read, parse, build the records). Target: under 5 ms each; the
// durable write waits for the disk's flushes (file and folder), which on a slow disk alone take longer.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/SaveWriter.h"
#include "platform/storage/Storage.h"
#include "shell/SaveFileFormat.h"

namespace {

std::vector<std::shared_ptr<UserData>> HundredPlayers() {
    std::vector<std::shared_ptr<UserData>> users;
    for (int i = 0; i < 100; ++i) {
        auto u = std::make_shared<UserData>("Player" + std::to_string(i), "icon_lemon");
        for (int k = 1; k <= 13; ++k) {
            u->knackScores[k] = static_cast<float>(k % 30) + 0.5f;
            u->knackTimeSpent[k] = 60 * k + i;
        }
        u->categoryPlays = {{0, 4}, {1, 3}, {2, 5}};
        u->tobbleTimeSpent = 900;
        u->quennaTimeSpent = 700;
        u->ferrickTimeSpent = 500;
        // Four pages of stickers, as a child who has played for weeks has.
        for (int page = 0; page < 4; ++page)
            for (int s = 0; s < 12; ++s)
                u->stickers[page].emplace_back(platform::Vector2(0.37f * s - 2.0f, 1.13f * page - 1.5f),
                                               "ssp1", page * 12 + s, s, page);
        u->stickersPlaced = 48;
        u->stickerStash = {{"sxq1", 2}, {"swm", 1}, {"swh", 3}};
        users.push_back(std::move(u));
    }
    return users;
}

std::string BenchFile() {
    const auto dir = std::filesystem::temp_directory_path() / "save-bench";
    std::filesystem::create_directories(dir);
    return (dir / "kwz_savedata.json").string();
}

void BM_Save100Players(benchmark::State& state) {
    const auto users = HundredPlayers();
    const std::string path = BenchFile();
    for (auto _ : state) {
        if (!platform::Storage::WriteAllText(path, SaveFileFormat::Write(users)))
            state.SkipWithError("write failed");
    }
    state.SetLabel(std::to_string(std::filesystem::file_size(path) / 1024) + " KiB");
}
BENCHMARK(BM_Save100Players)->Unit(benchmark::kMillisecond);

// The text alone: what the save costs beyond the disk's own flush.
void BM_SaveText100Players(benchmark::State& state) {
    const auto users = HundredPlayers();
    for (auto _ : state) benchmark::DoNotOptimize(SaveFileFormat::Write(users).size());
}
BENCHMARK(BM_SaveText100Players)->Unit(benchmark::kMillisecond);

void BM_Load100Players(benchmark::State& state) {
    const std::string path = BenchFile();
    platform::Storage::WriteAllText(path, SaveFileFormat::Write(HundredPlayers()));
    for (auto _ : state) {
        std::string text;
        platform::Storage::ReadAllText(path, text);
        auto read = SaveFileFormat::Read(text);
        if (read.users.size() != 100) state.SkipWithError("players were lost");
        benchmark::DoNotOptimize(read.users.data());
    }
}
BENCHMARK(BM_Load100Players)->Unit(benchmark::kMillisecond);

// What a save costs the frame that asks for it: the players' text and the hand-over to the writer's
// thread, with a write of the previous save still going on. Target: under 2 ms for a family's players
// (a handful); 100 well-used players show the margin.
void BM_SaveFrameCost(benchmark::State& state) {
    const auto all = HundredPlayers();
    const std::vector<std::shared_ptr<UserData>> users(all.begin(), all.begin() + state.range(0));
    const std::string path = BenchFile();
    platform::SaveWriter writer;
    for (auto _ : state) {
        std::string text = SaveFileFormat::Write(users);
        writer.Post("players", {{path, text}, {path + ".last-good", std::move(text)}});
    }
    writer.Flush();  // after the timed loop
}
BENCHMARK(BM_SaveFrameCost)->Arg(4)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

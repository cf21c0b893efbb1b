// The game executable's command line and its start: values out of range are refused with a clear
// line, and a pack the game cannot read is named and ends the run with a failure status.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

using GameRun = testing_support::CommandRun;

GameRun RunGame(const std::string& args) {
    return testing_support::RunCommand(std::string(GAME_BINARY_DIR) + "/game " + args);
}

// Found by fuzzing the options: a number too big for its type used to run forever or seed another way.
TEST(CommandLineTest, NumbersOutOfRangeAreRefused) {
    const struct {
        const char* args;
        const char* said;
    } cases[] = {
        {"--headless --frames 99999999999999999999", "--frames needs a whole number"},
        {"--headless --frames -1", "--frames needs a whole number"},
        {"--headless --seed 4294967296", "--seed needs a whole number from 0 to 4294967295"},
        {"--headless --seed 99999999999999999999", "--seed needs a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const GameRun run = RunGame(c.args);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
    }
}

TEST(CommandLineTest, APackWithoutAUsableCatalogueIsNamedAndFails) {
    const std::string dir = testing_support::MakeTempDir("pack");
    const std::string data = testing_support::MakeTempDir("data");
    const struct {
        const char* what;
        const char* catalogue;  // null: no catalogue.json at all
    } cases[] = {
        {"missing", nullptr},
        {"empty file", ""},
        {"no entries", "{\"version\": 1, \"entries\": []}"},
        {"out of range", "{\"entries\": [{\"key\": \"a\", \"type\": \"sound\", \"file\": 1e400}]}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(fs::path(dir) / "catalogue.json");
        if (c.catalogue) std::ofstream(fs::path(dir) / "catalogue.json") << c.catalogue;
        const GameRun run = RunGame("--headless --frames 600 --assets " + dir + " --data-dir " + data);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("has no usable catalogue.json"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(dir), std::string::npos) << run.output;
    }
    fs::remove_all(dir);
    fs::remove_all(data);
}

}  // namespace

namespace {

// --stats names the start-up times and, per scene, its resident memory and texture families.
// The default pack's catalogue with none of its files: it reads, but the first screens would be blank.
TEST(CommandLineTest, APackWithoutItsPicturesEndsWithOneClearError) {
    const fs::path built = fs::path(GAME_PACK_DIR) / "catalogue.json";
    if (!fs::exists(built)) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
    const std::string dir = testing_support::MakeTempDir("bare-pack");
    const std::string data = testing_support::MakeTempDir("data");
    fs::copy_file(built, fs::path(dir) / "catalogue.json");
    const GameRun run = RunGame("--headless --frames 600 --assets " + dir + " --data-dir " + data);
    EXPECT_EQ(run.status, 1) << run.output;
    const std::string said = "lacks 5 of the first screens' pictures and sounds";
    const size_t at = run.output.find(said);
    EXPECT_NE(at, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(said, at + 1), std::string::npos) << "said once";
    EXPECT_NE(run.output.find(dir), std::string::npos) << run.output;
    fs::remove_all(dir);
    fs::remove_all(data);
}

TEST(CommandLineTest, StatsReportStartUpAndMemoryPerScene) {
    if (!fs::exists(fs::path(GAME_PACK_DIR) / "catalogue.json")) GTEST_SKIP() << "no default pack";
    const std::string data = testing_support::MakeTempDir("data");
    // Headless frames do not wait for the pack's loader thread: enough of them that a slow (sanitizer)
    // build still reaches the home screen with its pictures.
    const GameRun run = RunGame("--headless --frames 6000 --stats --data-dir " + data);
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* said : {"startup: first frame ", " ms, interactive home ",
                             "memory: home: peak resident ", "memory:   glyphs: ", " textures, decoded "}) {
        EXPECT_NE(run.output.find(said), std::string::npos) << said << " in\n" << run.output;
    }
    EXPECT_EQ(run.output.find("interactive home not reached"), std::string::npos) << run.output;
    std::error_code ec;
    fs::remove_all(data, ec);
}

}  // namespace

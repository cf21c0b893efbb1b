// The authoring commands refuse input that would give an unusable asset: a clear line, a failure
// status, and nothing written.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

using testing_support::CommandRun;
using testing_support::RunCommand;

// Binary mode keeps the bytes as stored, so before and after texts compare exactly. A file that
// cannot be opened reads as an empty string, not as an error.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(CuttableShapeCommandTest, AnOutlineWhoseMiddleOverflowsIsRefused) {
    const fs::path binary = fs::path(GAME_BINARY_DIR) / "tools/cuttable_shape";
    if (!fs::exists(binary)) GTEST_SKIP() << "cuttable_shape is not built";
    const std::string dir = testing_support::MakeTempDir("cuttable");
    const std::string tool = binary.string() + " --shape SQUARE";
    const fs::path out = fs::path(dir) / "shape.json";

    // Each x fits in a float, whose limit is about 3.4e38, but the three add up to 9e38. The y
    // values are small, so one overflowing coordinate must be enough for a refusal.
    const CommandRun bad = RunCommand(tool + " --outline \"3e38,0 3e38,1 3e38,2\" --out " + out.string());
    EXPECT_EQ(bad.status, 2) << bad.output;
    EXPECT_NE(bad.output.find("not a finite point"), std::string::npos) << bad.output;
    EXPECT_EQ(bad.output.find("wrote"), std::string::npos) << bad.output;
    EXPECT_FALSE(fs::exists(out));

    // The middle is the mean of the corners: (0+4+4+0)/4 = 2 for x and (0+0+4+4)/4 = 2 for y. Four
    // points give four paths, each ending at 2,2.
    const CommandRun good = RunCommand(tool + " --outline \"0,0 4,0 4,4 0,4\" --out " + out.string());
    EXPECT_EQ(good.status, 0) << good.output;
    // With exceptions off, missing or broken JSON gives a discarded value, for which contains() is
    // false. The ASSERT below then ends the test before the value is indexed.
    const nlohmann::json written = nlohmann::json::parse(ReadText(out), nullptr, false);
    ASSERT_TRUE(written.contains("cutPaths")) << written;
    ASSERT_EQ(written["cutPaths"].size(), 4u);
    for (const auto& path : written["cutPaths"]) EXPECT_EQ(path["endPoint"], nlohmann::json({2.0, 2.0}));
    fs::remove_all(dir);
}

// The script writes into the source tree, so it runs on a copy of the files it reads and writes.
TEST(ConnectDotsLayoutScriptTest, RefusesTwinDotsAndDotsPastThePicture) {
    const fs::path tree = testing_support::MakeTempDir("dots-tree");
    const fs::path source = GAME_SOURCE_DIR;
    for (const char* file : {"scripts/connect-dots-layout", "assetgen/PictureTable.h",
                             "games/shapes/ConnectTheDotsLayouts.inc"}) {
        // copy_file does not create folders, so the parent must exist first. Keeping the relative
        // paths gives the copy the same layout as the source tree.
        fs::create_directories((tree / file).parent_path());
        fs::copy_file(source / file, tree / file);
    }
    const fs::path records = tree / "games/shapes/ConnectTheDotsLayouts.inc";
    const std::string before = ReadText(records);
    const std::string script = (tree / "scripts/connect-dots-layout").string();
    // Twins are tried both apart and side by side. 256 is one past the last accepted coordinate,
    // 255, and is tried as x and as y.
    const struct {
        const char* dots;
        const char* said;
    } refused[] = {
        {"10,10 40,40 10,10", "given twice"}, {"10,10 10,10", "given twice"}, {"256,10 40,40", "outside"},
        {"10,10 40,256", "outside"},          {"999,10 40,40", "outside"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.dots);
        const CommandRun run = RunCommand(script + " --name TwinTest apple " + c.dots);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
        // The whole file is compared with the text from before the first run, so even a partial
        // record left by a refused case fails here.
        EXPECT_EQ(ReadText(records), before);
    }
    // The edge of the picture and distinct dots are still taken.
    const CommandRun ok = RunCommand(script + " --name EdgeTest apple 0,0 255,255 10,10");
    EXPECT_EQ(ok.status, 0) << ok.output;
    // One accepted run appends exactly one line and keeps the dots in the order given: 10,10 stays
    // last and is not sorted.
    EXPECT_EQ(ReadText(records),
              before + "CONNECT_THE_DOTS_LAYOUT(\"EdgeTest\", \"apple\", {0, 0}, {255, 255}, {10, 10})\n");
    fs::remove_all(tree);
}

}  // namespace

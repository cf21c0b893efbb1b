// The game executable saves its last state when it is told to stop (SIGTERM), also right after a long
// load: the process ends cleanly and the file holds every player, written by this run.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/SaveFileFormat.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(SaveAtExitTest, SigtermAfterALongLoadEndsCleanlyAndSavesEveryPlayer) {
    if (!fs::exists(fs::path(GAME_PACK_DIR) / "catalogue.json")) GTEST_SKIP() << "no default pack";
    const fs::path data = testing_support::MakeTempDir("sigterm-data");
    const fs::path save = data / "kwz_savedata.json";
    // Ten thousand players, spaced as no writer of the game spaces them: a rewrite shows.
    {
        std::ofstream out(save, std::ios::binary);
        out << "[\n";
        for (int i = 0; i < 10000; ++i) out << (i ? ",\n" : "") << R"( {"uName": "P)" << i << R"("})";
        out << "\n]\n";
    }
    // The lock file is taken just before the players are read, in the same frame: a SIGTERM from then
    // on comes while or after they load.
    const std::string script = "cd " + data.string() + " && " + std::string(GAME_BINARY_DIR) +
                               "/game --headless --frames 1000000 --assets " + GAME_PACK_DIR +
                               " --data-dir . 2> game.err & pid=$!; "
                               "for i in $(seq 1200); do [ -e data-folder.lock ] && break; sleep 0.05; done; "
                               "kill -TERM $pid; wait $pid; echo status=$?";
    FILE* pipe = popen(script.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    pclose(pipe);
    EXPECT_NE(output.find("status=0"), std::string::npos) << output << ReadText(data / "game.err");
    const std::string text = ReadText(save);
    const auto read = SaveFileFormat::Read(text);
    ASSERT_TRUE(read.parsed) << read.parseError;
    EXPECT_EQ(read.users.size(), 10000u);
    EXPECT_TRUE(text == SaveFileFormat::Write(read.users)) << "written again at the end of the run";
    fs::remove_all(data);
}

}  // namespace

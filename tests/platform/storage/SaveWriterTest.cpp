// The save writer: saves land in order with the last state winning, outcomes come back on the main thread,
// a failed file stops its save, a save killed at any moment leaves the old or the new file whole, and a
// save asked for just before SIGTERM is on disk once the game has ended.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "platform/Engine.h"
#include "platform/storage/SaveWriter.h"
#include "platform/storage/Storage.h"
#include "support/SaveKills.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A save big enough that writing it takes a while: many player-like records.
std::string BigSave(char tag, int records) {
    std::string text = "[";
    for (int i = 0; i < records; ++i) {
        text += std::string(i ? "," : "") + "{\"uName\":\"" + tag + std::to_string(i) + "\",\"pad\":\"" +
                std::string(200, tag) + "\"}";
    }
    return text + "]";
}

struct SaveWriterTest : ::testing::Test {
    std::string dir;
    void SetUp() override {
        dir = testing_support::MakeTempDir("save-writer");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string Path(const std::string& name) const { return dir + "/" + name; }
};

TEST_F(SaveWriterTest, TheLastStateWinsAndSavesLandInOrder) {
    SaveWriter writer;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> outcomes;
    for (int n = 1; n <= 50; ++n) {
        // Two files a save, the second a copy of the first; a second name between them.
        writer.Post(
            "players", {{Path("save"), "state " + std::to_string(n)}, {Path("copy"), std::to_string(n)}},
            [&, n](int failed, const std::string& error, int) {
                EXPECT_EQ(std::this_thread::get_id(), mainThread) << "outcomes run on the main thread";
                EXPECT_EQ(failed, -1) << error;
                outcomes.push_back(n);
            });
        writer.Post("settings", {{Path("settings"), "settings " + std::to_string(n)}});
    }
    writer.Flush();
    EXPECT_EQ(ReadText(Path("save")), "state 50");
    EXPECT_EQ(ReadText(Path("copy")), "50");
    EXPECT_EQ(ReadText(Path("settings")), "settings 50");
    EXPECT_EQ(writer.pendingCount(), 0);
    // Every save is answered once, in the order asked, even those a later one replaced before they began.
    ASSERT_EQ(outcomes.size(), 50u);
    for (int n = 0; n < 50; ++n) EXPECT_EQ(outcomes[static_cast<size_t>(n)], n + 1);
}

TEST_F(SaveWriterTest, AFailedFileStopsItsSaveAndIsReported) {
    SaveWriter writer;
    int failedFile = -2;
    std::string why;
    writer.Post("players", {{Path("missing-folder/save"), "a"}, {Path("copy"), "a"}},
                [&](int failed, const std::string& error, int) {
                    failedFile = failed;
                    why = error;
                });
    writer.Flush();
    EXPECT_EQ(failedFile, 0);
    EXPECT_NE(why, "");
    EXPECT_FALSE(fs::exists(Path("copy"))) << "the copy is not written after the save itself failed";

    // The next save goes on normally.
    writer.Post("players", {{Path("save"), "b"}});
    writer.Flush();
    EXPECT_EQ(ReadText(Path("save")), "b");
}

TEST_F(SaveWriterTest, TheEngineHandsBackOutcomesAndFlushesAtShutdown) {
    bool answered = false;
    {
        testing_support::TestEngine engine;
        SaveWriter::Main().Post("players", {{Path("save"), BigSave('e', 2000)}},
                                [&](int, const std::string&, int) { answered = true; });
        // No frame waits for the disk: the outcome comes on the first frame after the write.
        EXPECT_FALSE(answered);
        while (SaveWriter::Main().pendingCount() > 0) std::this_thread::yield();
        EXPECT_FALSE(answered) << "outcomes wait for a frame";
        engine.Step();
        EXPECT_TRUE(answered);
        SaveWriter::Main().Post("players", {{Path("save"), "last"}});
    }
    EXPECT_EQ(ReadText(Path("save")), "last") << "the engine's shutdown waits for the writer";
}

// Saves are written on the worker thread of a child process killed at varying moments: the file always
// holds one whole save, so no player is lost.
TEST_F(SaveWriterTest, ASaveKilledOnItsThreadLeavesTheOldOrTheNewFile) {
    const std::string path = Path("kwz_savedata.json");
    const std::string textA = BigSave('A', 400), textB = BigSave('B', 400);
    ASSERT_TRUE(Storage::WriteAllText(path, textA));
    std::unique_ptr<SaveWriter> writer;  // made in the child, at its first save
    testing_support::KillDuringSaves(200, path, textA, textB, [&](unsigned n) {
        if (!writer) writer = std::make_unique<SaveWriter>();
        writer->Post("players", {{path, (n % 2) ? textA : textB}});
        // Half the time the next save is asked for while this one is being written.
        if (n % 2) writer->Flush();
    });
}

volatile std::sig_atomic_t termSeen = 0;
void OnTerm(int) { termSeen = 1; }

// The game's way out: a SIGTERM ends the frame loop, and the engine's shutdown waits for the writer.
TEST_F(SaveWriterTest, ASaveAskedForJustBeforeSigtermIsOnDiskAfterIt) {
    const std::string path = Path("kwz_savedata.json");
    const std::string text =
        BigSave('T', 20000);  // some megabytes: still being written when the signal comes
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        std::signal(SIGTERM, OnTerm);
        {
            Engine engine;
            engine.Step(1.0f / 60.0f);
            SaveWriter::Main().Post("players", {{path, text}});
            const char posted = 1;
            if (::write(fds[1], &posted, 1) != 1) ::_exit(3);
            while (!termSeen) engine.Step(1.0f / 60.0f);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    pollfd p{fds[0], POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 20000), 1);
    char c;
    ASSERT_EQ(::read(fds[0], &c, 1), 1);
    ::kill(child, SIGTERM);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(fds[0]);
    ASSERT_TRUE(WIFEXITED(status)) << "the child did not end on its own";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadText(path), text);
}

}  // namespace
}  // namespace platform

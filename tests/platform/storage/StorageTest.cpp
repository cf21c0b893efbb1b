#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "platform/storage/Settings.h"
#include "platform/storage/Storage.h"
#include "support/TestEngine.h"

using namespace platform;

TEST(Storage, WriteIsNeverTornWhenTheWriterIsKilled) {
    std::string dir = testing_support::MakeTempDir("storage-kill");
    std::string path = dir + "/save.json";
    const std::string oldText(256 * 1024, 'a');
    const std::string newText(300 * 1024, 'b');
    ASSERT_TRUE(Storage::WriteAllText(path, oldText));
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                Storage::WriteAllText(path, newText);
                Storage::WriteAllText(path, oldText);
            }
        }
        usleep(1000 + rng() % 20000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        std::string got;
        ASSERT_TRUE(Storage::ReadAllText(path, got));
        ASSERT_TRUE(got == oldText || got == newText) << "torn file of " << got.size() << " bytes";
    }
    ASSERT_TRUE(Storage::WriteAllText(path, oldText));
    int leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) leftovers += entry.path() != path;
    EXPECT_EQ(leftovers, 0) << "temporary files of killed writers are cleared by the next write";
    std::filesystem::remove_all(dir);
}

TEST(Storage, DataFileNamesCannotLeaveTheFolder) {
    testing_support::TestEngine t;
    for (const char* bad : {"../x.json", "/etc/passwd", "a/b.json", "", ".."}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(Storage::PathInDataFolder(bad), "");
    }
    EXPECT_EQ(Storage::PathInDataFolder("kwz_savedata.json"), t.dataDir() + "/kwz_savedata.json");
}

TEST(Settings, RoundTripAndDefaults) {
    testing_support::TestEngine t;
    EXPECT_EQ(Settings::GetInt("LastMazeIdx", 3), 3);
    Settings::SetInt("LastMazeIdx", 7);
    Settings::SetFloat("Volume", 0.25f);
    Settings::SetString("lastFindMiscType", "COLORS");
    ASSERT_TRUE(Settings::Save());
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("LastMazeIdx", 3), 7);
    EXPECT_FLOAT_EQ(Settings::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(Settings::GetString("lastFindMiscType"), "COLORS");
    EXPECT_EQ(Settings::GetString("LastMazeIdx", "x"), "x") << "a key of another type reads as the default";
    Settings::DeleteKey("LastMazeIdx");
    EXPECT_FALSE(Settings::HasKey("LastMazeIdx"));
}

// Found by fuzzing: numbers a setting's type cannot hold fall back to the default with a warning.
TEST(Settings, NumbersOutOfRangeReadAsTheDefault) {
    const struct {
        const char* json;
        int wantInt;
        float wantFloat;
    } cases[] = {
        {"1e300", 3, 0.5f},
        {"-1e300", 3, 0.5f},
        {"2147483648", 3, 2147483648.0f},
        {"-2147483649", 3, -2147483649.0f},
        {"18446744073709551615", 3, 18446744073709551615.0f},
        {"2147483647", 2147483647, 2147483647.0f},
        {"-7.9", -7, -7.9f},
    };
    testing_support::TestEngine t;
    const std::string path = t.dataDir() + "/" + Settings::FileName();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        ASSERT_TRUE(Storage::WriteAllText(path, std::string("{\"n\": ") + c.json + "}"));
        Settings::Reload();
        EXPECT_EQ(Settings::GetInt("n", 3), c.wantInt);
        EXPECT_FLOAT_EQ(Settings::GetFloat("n", 0.5f), c.wantFloat);
    }
    EXPECT_TRUE(t.log().Contains(LogLevel::Warning, "Setting n is out of range"));
}

TEST(Settings, CorruptFileIsMovedAsideAndDefaultsUsed) {
    testing_support::TestEngine t;
    std::string path = t.dataDir() + "/" + Settings::FileName();
    ASSERT_TRUE(Storage::WriteAllText(path, "{\"LastMazeIdx\": 4, oops"));
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("LastMazeIdx", 1), 1);
    EXPECT_TRUE(t.log().Contains(LogLevel::Error, "does not parse"));
    std::string aside;
    ASSERT_TRUE(Storage::ReadAllText(path + ".corrupt-1", aside));
    EXPECT_EQ(aside, "{\"LastMazeIdx\": 4, oops");
    Settings::SetInt("LastMazeIdx", 2);
    ASSERT_TRUE(Settings::Save());
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("LastMazeIdx", 1), 2);
}

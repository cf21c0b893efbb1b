/*
 * Checks that a stored file holds one whole text even when its writer is killed or another process
 * writes the same path, and that settings survive a save and reload or fall back to their
 * defaults. Two of the Storage tests fork real processes; those and the link test work in a
 * temporary folder they remove at the end. The Settings tests that need odd content write the file
 * themselves and call Reload, so that it is read again before they look at values, log messages
 * and files set aside.
 */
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
    // The two texts differ in both letter and length, so a cut-off file or a mix of the two equals
    // neither.
    const std::string oldText(256 * 1024, 'a');
    const std::string newText(300 * 1024, 'b');
    ASSERT_TRUE(Storage::WriteAllText(path, oldText));
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child stays in this loop until it is killed, so it cannot run on into the
            // parent's part of the test.
            for (;;) {
                Storage::WriteAllText(path, newText);
                Storage::WriteAllText(path, oldText);
            }
        }
        // Waits between 1 and about 21 milliseconds, so the kill lands at a different point of a
        // write from round to round. The fixed seed repeats the same delays in each run.
        usleep(1000 + rng() % 20000);
        kill(child, SIGKILL);
        int status = 0;
        // Waiting until the child is gone means that no write of its can land while the file is
        // read below.
        waitpid(child, &status, 0);
        std::string got;
        ASSERT_TRUE(Storage::ReadAllText(path, got));
        // Compares inside a plain boolean, so a failure prints the size and not hundreds of
        // kilobytes of text.
        ASSERT_TRUE(got == oldText || got == newText) << "torn file of " << got.size() << " bytes";
    }
    ASSERT_TRUE(Storage::WriteAllText(path, oldText));
    int leftovers = 0;
    // Adds one for each entry that is not the save itself, since the comparison counts as 0 or 1.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) leftovers += entry.path() != path;
    EXPECT_EQ(leftovers, 0) << "temporary files of killed writers are cleared by the next write";
    std::filesystem::remove_all(dir);
}

// A link planted where a writer's temporary file would go is never written through.
TEST(Storage, APlantedLinkAtATemporaryNameLeavesItsTargetAlone) {
    const std::string dir = testing_support::MakeTempDir("storage-link");
    const std::string victim = dir + "/victim.txt";
    ASSERT_TRUE(Storage::WriteAllText(victim, "keep me"));
    const std::string path = dir + "/shape.json";
    // The names a writer of this process could pick first: the old fixed one and a few counted ones.
    const std::string base = dir + "/.shape.json.tmp-" + std::to_string(::getpid());
    // The names carry this process's own id, so the links sit in the way of the very writes made
    // below.
    for (const std::string& link : {base, base + "-0", base + "-1"})
        std::filesystem::create_symlink(victim, link);
    ASSERT_TRUE(Storage::WriteAllText(path, "the shape"));
    // A second write, in case the temporary name changes from one write to the next.
    ASSERT_TRUE(Storage::WriteAllText(path, "the shape again"));
    std::string text;
    ASSERT_TRUE(Storage::ReadAllText(victim, text));
    EXPECT_EQ(text, "keep me");
    ASSERT_TRUE(Storage::ReadAllText(path, text));
    EXPECT_EQ(text, "the shape again");
    // If a link had been moved into place as the result, the path would be a link to the victim
    // file.
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    std::filesystem::remove_all(dir);
}

// Two processes writing one file: neither removes the other's temporary file, so no write fails.
TEST(Storage, TwoWritersOfOneFileNeverBreakEachOthersWrites) {
    const std::string dir = testing_support::MakeTempDir("storage-two");
    const std::string path = dir + "/save.json";
    // Same length on purpose: only the letters tell the writers apart, and a mix of both equals
    // neither.
    const std::string mine(64 * 1024, 'p'), theirs(64 * 1024, 'c');
    constexpr int kWrites = 300;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child has its own copy of memory, so its count reaches the parent only through the
        // exit status. That is cut down to 0 or 1 because a status keeps just eight bits: 256
        // failures out of 300 would read as 0.
        int failed = 0;
        for (int i = 0; i < kWrites; ++i) failed += !Storage::WriteAllText(path, theirs);
        ::_exit(failed > 0 ? 1 : 0);
    }
    int failed = 0;
    std::string firstError;
    for (int i = 0; i < kWrites; ++i) {
        std::string error;
        if (!Storage::WriteAllText(path, mine, &error)) {
            // Tests the count before raising it, so only the first failure stores its message.
            if (failed++ == 0) firstError = error;
        }
    }
    int status = 0;
    // Both writers must be done before the folder is counted, or a temporary file still in use
    // would pass for a leftover.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(failed, 0) << firstError;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other writer's writes failed";
    std::string got;
    ASSERT_TRUE(Storage::ReadAllText(path, got));
    EXPECT_TRUE(got == mine || got == theirs);
    int leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) leftovers += entry.path() != path;
    EXPECT_EQ(leftovers, 0) << "each writer removes its own temporary files";
    std::filesystem::remove_all(dir);
}

TEST(Storage, DataFileNamesCannotLeaveTheFolder) {
    testing_support::TestEngine t;
    // A name with a slash is refused even if it would stay below the folder, as a/b.json does.
    // Refusal shows as an empty path, not as an exception.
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
    // Makes the reads below come from the saved file and not from the values just set in memory.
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
    // Each number is read both as an int and as a float, and the two can part ways: 2147483648 is
    // one past the largest int, so the int falls back to 3 while the float holds it. 1e300 is too
    // big for both, giving 3 and 0.5. The fraction of -7.9 is cut towards zero, giving -7.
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
    // The cases share one engine and one log, so this shows that at least one of them warned, not
    // that each did.
    EXPECT_TRUE(t.log().Contains(LogLevel::Warning, "Setting n is out of range"));
}

TEST(Settings, CorruptFileIsMovedAsideAndDefaultsUsed) {
    testing_support::TestEngine t;
    std::string path = t.dataDir() + "/" + Settings::FileName();
    ASSERT_TRUE(Storage::WriteAllText(path, "{\"LastMazeIdx\": 4, oops"));
    Settings::Reload();
    // The 4 stands before the broken part, yet it is not salvaged: one syntax error drops the
    // whole file.
    EXPECT_EQ(Settings::GetInt("LastMazeIdx", 1), 1);
    EXPECT_TRUE(t.log().Contains(LogLevel::Error, "does not parse"));
    std::string aside;
    // The set-aside copy keeps the broken text unchanged, so its content can still be recovered by
    // hand.
    ASSERT_TRUE(Storage::ReadAllText(path + ".corrupt-1", aside));
    EXPECT_EQ(aside, "{\"LastMazeIdx\": 4, oops");
    Settings::SetInt("LastMazeIdx", 2);
    // With the broken file out of the way, a save under the normal name works and reads back.
    ASSERT_TRUE(Settings::Save());
    Settings::Reload();
    EXPECT_EQ(Settings::GetInt("LastMazeIdx", 1), 2);
}

// A hand-made file nested 100,000 deep used to overflow the stack at every exit's save.
TEST(Settings, NestingPastTheCapFallsBackToDefaultsAndStillSaves) {
    // The outer object is a level itself, so only levels - 1 brackets are added: 256 means 255
    // arrays inside one object, which is just within the cap, and 257 is the first to go over it.
    const auto nested = [](int levels) {
        std::string text = "{\"LastMazeIdx\": 4, \"deep\": ";
        for (int i = 0; i < levels - 1; ++i) text += "[";
        text += "1";
        for (int i = 0; i < levels - 1; ++i) text += "]";
        return text + "}";
    };
    const struct {
        int levels;
        bool kept;
    } cases[] = {{256, true}, {257, false}, {100000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        // A new engine for each case, so that the log and the set-aside file checked below tell of
        // this case alone.
        testing_support::TestEngine t;
        const std::string path = t.dataDir() + "/" + Settings::FileName();
        ASSERT_TRUE(Storage::WriteAllText(path, nested(c.levels)));
        Settings::Reload();
        // A file past the cap loses its shallow keys too: LastMazeIdx reads as the default 1, not
        // as the 4 written beside the deep value.
        EXPECT_EQ(Settings::GetInt("LastMazeIdx", 1), c.kept ? 4 : 1);
        EXPECT_EQ(t.log().Contains(LogLevel::Warning, "nests deeper than 256 levels"), !c.kept);
        Settings::SetInt("LastMazeIdx", 2);
        ASSERT_TRUE(Settings::Save());
        Settings::Reload();
        EXPECT_EQ(Settings::GetInt("LastMazeIdx", 1), 2);
        // A file that nests too deep is set aside just like one that does not parse, while the
        // accepted one is saved over in place.
        EXPECT_EQ(std::filesystem::exists(path + ".corrupt-1"), !c.kept);
    }
}

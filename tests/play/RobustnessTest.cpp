// A robustness run: the app from its first scene under a seeded storm of random taps, drags, typing and
// pauses, stepped at 1/60 s, from a fresh install and from save files of returning players. Nothing may
// crash, no error or exception may be logged, and the save file must still read back holding the players
// the app has in memory. Each case plays ten minutes of game time (three in a sanitizer build);
// GAME_LONG_SOAK=1 plays thirty, GAME_SOAK_SECONDS=N plays N seconds, and GAME_SOAK_SEED=N replaces
// every case's seed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "gamekit/Game.h"
#include "platform/input/ScriptedInput.h"
#include "platform/time/Time.h"
#include "shell/AgeChecker.h"
#include "shell/SaveFileFormat.h"
#include "shell/SaveManager.h"
#include "shell/StickerBook.h"
#include "shell/UserManager.h"
#include "support/LogAudit.h"
#include "support/PlayHarness.h"
#include "support/RandomFinger.h"
#include "support/SanitizedBuild.h"
#include "support/SaveFileProbe.h"
#include "support/ScreenAim.h"

namespace {

using testing_support::LogAudit;
using testing_support::PlayHarness;

// Game seconds per case: GAME_SOAK_SECONDS when set (a day is 86400), thirty minutes on request, else a
// bound that keeps CI well under a minute.
float SoakSeconds() {
    if (const char* given = std::getenv("GAME_SOAK_SECONDS")) {
        const double seconds = std::strtod(given, nullptr);
        if (seconds > 0.0 && seconds <= 7.0 * 86400.0) return static_cast<float>(seconds);
        std::cerr << "GAME_SOAK_SECONDS=" << given << " is not a number of seconds up to a week; ignored\n";
    }
    const char* longSoak = std::getenv("GAME_LONG_SOAK");
    if (longSoak && std::string(longSoak) == "1") return 30.0f * 60.0f;
    return GAME_TEST_SANITIZED ? 180.0f : 600.0f;
}

// A player who has been here before: topics played, stickers on two pages and some in the tray.
std::shared_ptr<UserData> ReturningPlayer(const std::string& name, const std::string& icon) {
    auto u = std::make_shared<UserData>(name, icon);
    u->categoryPlays = {{0, 2}, {1, 1}, {2, 3}};
    u->knackScores = {{1, 4.5f}, {2, -3.0f}, {11, 12.0f}, {13, 29.5f}};
    u->knackTimeSpent = {{0, 40}, {2, 95}, {11, 30}};
    u->tobbleTimeSpent = 95;
    u->ferrickTimeSpent = 30;
    u->stickersPlaced = 3;
    u->stickers[0] = {StickerData({-2.5f, 1.25f}, "sd6", 1, 1, 0),
                      StickerData({3.0f, -0.5f}, "sfsh", 2, 2, 0)};
    u->stickers[1] = {StickerData({0.0f, 0.0f}, "sfy13", 3, 1, 1)};
    u->stickers[2] = {};
    u->stickers[3] = {};
    u->lastStickerMoved = u->stickers[1].front();
    u->lastStickerAwarded.sID = "sfy13";
    u->stickerStash = {{"sd6", 2}, {"sfsh", 1}};
    return u;
}

struct SoakCase {
    const char* name;
    unsigned seed;
    std::vector<std::shared_ptr<UserData>> (*players)();
};

// Test names show the case, not its bytes.
void PrintTo(const SoakCase& c, std::ostream* os) { *os << c.name; }

const SoakCase kCases[] = {
    {"FreshInstall", 20240615u, [] { return std::vector<std::shared_ptr<UserData>>{}; }},
    {"ReturningPlayer", 7u,
     [] { return std::vector<std::shared_ptr<UserData>>{ReturningPlayer("Mia", "icon_kiwi")}; }},
    {"TwoPlayers", 11u,
     [] {
         return std::vector<std::shared_ptr<UserData>>{std::make_shared<UserData>("Ann", "icon_pear"),
                                                       ReturningPlayer("Tom", "")};
     }},
};

class RobustnessTest : public ::testing::TestWithParam<SoakCase> {
protected:
    void SetUp() override {
        if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
        AgeChecker::SetDateSource([] { return AgeChecker::LocalDate{2024, 6, 15}; });
    }
    void TearDown() override { AgeChecker::SetDateSource(nullptr); }
};

TEST_P(RobustnessTest, RandomTapsAndDragsAcrossTheScreensBreakNothing) {
    const SoakCase& soak = GetParam();
    const char* seedText = std::getenv("GAME_SOAK_SEED");
    const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : soak.seed;
    testing_support::PlayOptions options;
    options.seed = seed;
    PlayHarness play(options);
    const std::vector<std::shared_ptr<UserData>> players = soak.players();
    if (!players.empty()) {
        std::ofstream out(play.engine().dataDir() + "/" + SaveManager::kSaveFileName, std::ios::binary);
        out << SaveFileFormat::Write(players);
    }
    ASSERT_TRUE(play.Boot(15.0f));
    testing_support::RandomFinger finger(seed);
    std::mt19937 gateLuck(seed + 1);

    const float seconds = SoakSeconds();
    const double end = platform::Time::timeAsDouble() + seconds;
    std::set<std::string> scenes;
    std::set<std::string> reached;  // what the storm got to, for the summary
    double nextGesture = platform::Time::timeAsDouble();
    double nextCheck = platform::Time::timeAsDouble() + 5.0;
    LogAudit audit(play.log());
    audit.Allow("INVALID GAME: ");  // queued games that are not built yet are skipped with this line
    std::string firstProblem;
    while (platform::Time::timeAsDouble() < end) {
        scenes.insert(PlayHarness::ActiveScene());
        if (platform::Time::frameCount() % 30 == 0) {
            for (kit::Game* g : PlayHarness::FindAll<kit::Game>())
                if (g->gameStarted) reached.insert(g->gameObject()->name);
            if (PlayHarness::Find<StickerBook>()) reached.insert("StickerBook");
        }
        const double now = platform::Time::timeAsDouble();
        if (now >= nextGesture && !platform::ScriptedInput::Busy()) {
            GameManager* hub = GameManager::instance();
            AgeChecker* gate = hub ? hub->ageChecker.get() : nullptr;
            if (gate && gate->gameObject()->activeInHierarchy() && gate->GroupAlpha() == 1.0f &&
                gateLuck() % 3 == 0) {
                // Now and then a grown-up who knows the answer, so the grown-ups area is reached too.
                for (const char* key : {"Key1", "Key9", "Key8", "Key0"}) {
                    testing_support::TapOn(PlayHarness::FindObject(key));
                    play.Advance(0.1f);
                }
                nextGesture = platform::Time::timeAsDouble() + 0.5;
            } else {
                nextGesture = now + finger.Act();
            }
        }
        play.Step();
        if (now >= nextCheck) {
            nextCheck = now + 5.0;
            const auto errors = audit.Errors();
            if (!errors.empty()) {
                firstProblem = "at " + std::to_string(now) + " s:\n" + LogAudit::Join(errors) +
                               "after these gestures:\n" + finger.Recent();
                break;
            }
        }
    }
    std::string visited, got;
    for (const std::string& s : scenes) visited += s + " ";
    for (const std::string& s : reached) got += s + " ";
    std::cout << "[ soak ] " << soak.name << " seed " << seed << ": " << seconds << " s of game time, "
              << finger.gestures() << " gestures; scenes: " << visited << "; reached: " << got << "\n";
    RecordProperty("scenes", visited);
    RecordProperty("reached", got);

    EXPECT_EQ(firstProblem, "");
    EXPECT_EQ(play.log().CountAtLeast(platform::LogLevel::Exception), 0);
    EXPECT_EQ(LogAudit::Join(audit.Errors()), "");
    EXPECT_TRUE(play.Screenshot(std::string(GAME_BINARY_DIR) + "/soak_" + soak.name + ".png"));

    // The save file still reads, and holds the players the app holds, in the same order.
    UserManager* users = UserManager::instance();
    ASSERT_NE(users, nullptr);
    const testing_support::SavedPlayers saved = testing_support::ReadSaveFile(play.engine().dataDir());
    if (!saved.exists) {
        EXPECT_TRUE(users->savedUsers.empty()) << "players in memory but no save file";
        return;
    }
    ASSERT_TRUE(saved.parsed) << saved.error;
    EXPECT_EQ(saved.skippedRecords, 0);
    std::vector<std::string> inFile, inMemory;
    for (const auto& u : saved.users) inFile.push_back(u->uName);
    for (const auto& u : users->savedUsers) inMemory.push_back(u->uName);
    EXPECT_EQ(inFile, inMemory);
    // Every placed sticker of every player still sits on a page that exists, numbered within the count.
    for (const auto& u : saved.users) {
        for (const auto& [page, list] : u->stickers) {
            for (const StickerData& s : list) {
                EXPECT_EQ(s.sPg, page) << u->uName;
                EXPECT_GE(s.sNum, 1) << u->uName;
                EXPECT_LE(s.sNum, u->stickersPlaced) << u->uName;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Storms, RobustnessTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SoakCase>& info) { return info.param.name; });

}  // namespace

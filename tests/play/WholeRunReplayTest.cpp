// The whole-run touch file (planned by a headless run on the even 1/60 s clock) played back by the game's
// own replay on clocks that step otherwise, as a window's does: slower, uneven, with hitches. Its waits
// look at what is shown, so the same touches still play every game of the run to its end and take a
// sticker. A file that waited only for objects to stand still would touch a question before it opens, and
// one that knew a balloon by its name alone would, on the hitching clock, pop another balloon of that name
// rising through the point a little earlier; either falls out of step.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/input/InputRecorder.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "shell/ReplayProbe.h"
#include "shell/SaveFileFormat.h"
#include "shell/SaveManager.h"
#include "shell/StickerBook.h"
#include "shell/UserManager.h"
#include "support/LogAudit.h"
#include "support/PlayHarness.h"
#include "support/TapPlan.h"

namespace {

using testing_support::PlayHarness;

struct ClockCase {
    const char* name;
    std::vector<float> steps;  // frame times in seconds, over and over
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

const ClockCase kClocks[] = {
    {"Slower", {1.0f / 30.0f}},
    {"Uneven", {1.0f / 60.0f, 1.0f / 45.0f, 1.0f / 90.0f, 1.0f / 30.0f, 1.0f / 120.0f, 1.0f / 50.0f}},
    // Frames that hang now and then, as a window's do while a load lands.
    {"Hitches",
     {1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f, 0.1f,
      1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f, 0.07f}},
};

constexpr unsigned kSeed = 5;

class WholeRunReplayTest : public ::testing::TestWithParam<ClockCase> {
protected:
    void SetUp() override {
        if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
    }
};

TEST_P(WholeRunReplayTest, TheWholeRunTouchFilePlaysToTheStickerOnAClockThatStepsOtherwise) {
    const std::string save = SaveFileFormat::Write({std::make_shared<UserData>("Robin", "icon_cherry")});
    std::string failure;
    const std::string file =
        testing_support::WholeRunTouchFile(save, kSeed, Constants::GAME_CATEGORIES::READING, 3.0f, failure);
    ASSERT_NE(file, "") << failure;

    testing_support::PlayOptions options;
    options.seed = kSeed;
    PlayHarness play(options);
    {
        std::ofstream out(std::filesystem::path(play.engine().dataDir()) / SaveManager::kSaveFileName,
                          std::ios::binary);
        out << save;
    }
    // As the game wires its replay (app/main.cpp).
    platform::InputReplayer replay;
    replay.SetProbe(&ReplayProbe::Standing);
    replay.SetInputOpen(&ReplayProbe::InputOpen);
    bool quit = false;
    replay.SetQuit([&] { quit = true; });
    ASSERT_TRUE(replay.StartFromText(file));
    ASSERT_TRUE(platform::SceneManager::LoadScene("SceneLoader"));
    // The planned run takes about two and a half minutes of game clock; the cap only ends a stalled one.
    const std::vector<float>& steps = GetParam().steps;
    for (size_t frame = 0; !quit && platform::Time::unscaledTime() < 600.0f; ++frame)
        play.Step(steps[frame % steps.size()]);

    const size_t stalled = replay.nextRecord();
    if (stalled < replay.records().size()) {
        const platform::InputReplayer::Record& r = replay.records()[stalled];
        ADD_FAILURE() << "the replay stalled on record " << stalled << " of " << replay.records().size()
                      << ": "
                      << (r.kind == platform::InputReplayer::Kind::Wait ? "wait for " + r.name : "a touch")
                      << " at " << r.position.x << " " << r.position.y << "; on screen: "
                      << (PlayHarness::CurrentScreen() ? PlayHarness::CurrentScreen()->name : "nothing")
                      << ", the game " << (ReplayProbe::InputOpen() ? "takes" : "does not take")
                      << " touches";
    }
    EXPECT_TRUE(quit) << "the replay never reached its quit line";
    EXPECT_TRUE(replay.finished());
    GameManager* hub = GameManager::instance();
    const StickerBook* book = hub ? hub->activeBook.get() : nullptr;
    EXPECT_TRUE(book && book->checkViewportCollisions) << "no sticker was taken into the tray";
    UserManager* users = UserManager::instance();
    ASSERT_TRUE(users && users->activeUser);
    EXPECT_EQ(users->activeUser->stickerStash.size(), 1u) << "the run's sticker is not the player's";
    const testing_support::LogAudit errors(play.log());
    EXPECT_EQ(testing_support::LogAudit::Join(errors.Errors()), "");
}

INSTANTIATE_TEST_SUITE_P(Clocks, WholeRunReplayTest, ::testing::ValuesIn(kClocks),
                         [](const ::testing::TestParamInfo<ClockCase>& info) { return info.param.name; });

}  // namespace

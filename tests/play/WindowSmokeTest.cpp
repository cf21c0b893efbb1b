// The `game` executable in a real window under a virtual X server: its first frames are drawn (the
// screenshot is not blank) and --stats prints its line; then a written touch file taps a saved player on
// the home screen and the letters notebook, each once it stands still on screen, and the first game of
// the letters run is played in the window while its frame times are measured; and the whole-run touch
// file plays to the sticker on the software renderer. Skips when Xvfb or the
// executable is missing. The test starts the X server itself (a wrapper script's clean-up could fail a clean
// game exit) and stops it after each case.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/Png.h"
#include "shell/SaveFileFormat.h"
#include "shell/SaveManager.h"
#include "support/PlayHarness.h"
#include "support/SanitizedBuild.h"
#include "support/TapPlan.h"
#include "support/TestEngine.h"
#include "support/VirtualScreen.h"

namespace {

namespace fs = std::filesystem;
using testing_support::OnPath;
using testing_support::PlayHarness;
using testing_support::VirtualScreen;

constexpr const char* kPlayer = "Robin";
// Logged when a game of the letters topic is made, whichever game opens the run.
constexpr const char* kLettersGameMade = "KNACK TYPES ARE LETTER_RECOG";

std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Ran {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Ends up as the line the game printed with --stats, or empty.
std::string StatsLine(const std::string& out) {
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("stats: ", 0) == 0) return line;
    return {};
}

// How far from one flat colour a picture is: the spread of its pixels' brightness.
double BrightnessSpread(const platform::Image& image) {
    double sum = 0, sumSq = 0;
    size_t n = 0;
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4 * 7) {
        const double y = 0.299 * image.pixels[i] + 0.587 * image.pixels[i + 1] + 0.114 * image.pixels[i + 2];
        sum += y;
        sumSq += y * y;
        ++n;
    }
    if (n == 0) return 0;
    const double mean = sum / static_cast<double>(n);
    return std::sqrt(std::max(0.0, sumSq / static_cast<double>(n) - mean * mean));
}

class WindowSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = fs::path(GAME_BINARY_DIR) / "game";
        if (!fs::exists(game)) GTEST_SKIP() << "no game executable at " << game;
        xvfb = OnPath("Xvfb");
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
        if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
        dir = testing_support::MakeTempDir("game-window");
        ASSERT_FALSE(dir.empty());
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty() && !std::getenv("GAME_KEEP_WINDOW_RUN")) fs::remove_all(dir, ec);
    }

    // Runs the game in a 1280x720 window on a virtual screen (or headless); `seconds` > 0 ends it with
    // SIGTERM then. Each run keeps its save file and settings in its own data folder.
    Ran RunGame(const std::vector<std::string>& args, int seconds = 0, bool headless = false,
                const std::string& data = "data") {
        std::string cmd;
        if (GAME_TEST_SANITIZED) {
            // The window's system libraries (dbus, the GL driver) keep a few allocations past exit, which
            // the leak checker would report as the game's; the tests binary checks the game's own leaks.
            const char* asan = std::getenv("ASAN_OPTIONS");
            cmd += "ASAN_OPTIONS=" + Quote(std::string(asan ? asan : "") + ":detect_leaks=0") + " ";
        }
        std::unique_ptr<VirtualScreen> screen;
        if (!headless) {
            screen = std::make_unique<VirtualScreen>(xvfb);
            if (screen->display().empty()) {
                ADD_FAILURE() << "the virtual X server did not start";
                return {};
            }
            cmd += "DISPLAY=" + screen->display() + " ";
        }
        cmd += env;
        if (seconds > 0) cmd += "timeout -s TERM " + std::to_string(seconds) + " ";
        cmd += Quote(game.string()) + (headless ? " --headless" : "") + " --window 1280x720 --data-dir " +
               Quote((dir / data).string());
        // Appended in two steps: GCC 12 at -O3 sees a false overlap in `" " + string` (-Wrestrict).
        for (const std::string& a : args) {
            cmd += ' ';
            cmd += Quote(a);
        }
        cmd += " >" + Quote((dir / "out.txt").string()) + " 2>" + Quote((dir / "err.txt").string());
        Ran ran;
        const int raw = std::system(cmd.c_str());
        if (raw != -1 && WIFEXITED(raw)) ran.status = WEXITSTATUS(raw);
        ran.out = ReadFile(dir / "out.txt");
        ran.err = ReadFile(dir / "err.txt");
        return ran;
    }

    // Errors and exceptions the game wrote, but for the skipped games that are not built yet.
    static std::string ErrorLines(const std::string& err) {
        std::istringstream lines(err);
        std::string line, found;
        while (std::getline(lines, line))
            if ((line.rfind("ERROR: ", 0) == 0 || line.rfind("EXCEPTION: ", 0) == 0) &&
                line.find("INVALID GAME: ") == std::string::npos)  // queued games not built yet
                found += line + "\n";
        return found;
    }

    fs::path game;
    std::string xvfb;
    fs::path dir;
    std::string env;  // variables set for the game's runs ("NAME=value "), else empty
};

TEST_F(WindowSmokeTest, FirstFramesAreDrawnAndStatsArePrinted) {
    const fs::path shot = dir / "first.png";
    const Ran ran = RunGame({"--frames", "150", "--seed", "3", "--screenshot", shot.string(), "--stats"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    const std::string stats = StatsLine(ran.out);
    EXPECT_NE(stats, "") << "no stats line in:\n" << ran.out;
    EXPECT_NE(stats.find("mean"), std::string::npos) << stats;
    std::cout << "[ window ] first frames " << stats << "\n";

    const platform::Image image = platform::Png::Read(shot.string());
    ASSERT_FALSE(image.empty()) << "no screenshot at " << shot;
    EXPECT_EQ(image.width, 1280);
    EXPECT_EQ(image.height, 720);
    EXPECT_GT(BrightnessSpread(image), 4.0) << "the first frames are one flat colour";
    EXPECT_NE(ran.err.find("game ended cleanly"), std::string::npos) << ran.err;
    EXPECT_EQ(ErrorLines(ran.err), "");
}

TEST_F(WindowSmokeTest, AReplayedTapOpensTheLettersNotebookAndItsFirstGamePlaysInTheWindow) {
    // A saved player, so the replay needs no typing (touch files hold touches only).
    auto player = std::make_shared<UserData>(kPlayer, "icon_cherry");
    const std::string save = SaveFileFormat::Write({player});
    {
        std::ofstream out(dir / "data" / SaveManager::kSaveFileName, std::ios::binary);
        out << save;
    }
    constexpr unsigned kSeed = 5;
    const testing_support::TapPlan plan = testing_support::PlanTaps(save, kSeed);
    ASSERT_TRUE(plan.found) << "the headless run did not reach the first game of the letters run";
    ASSERT_FALSE(plan.playerName.empty() || plan.notebookName.empty());

    // Each tap waits for its object to stand still under the finger (the notebook a half second longer
    // than it stood headless before it took a tap); the game then plays for twenty seconds of its clock
    // and the touch file asks it to stop. The run's time cap only keeps a hung game from hanging the test.
    const fs::path replay = dir / "taps.txt";
    const fs::path shot = dir / "letters_game.png";
    const float playSeconds = plan.gameAfterNotebook + 20.0f;
    {
        std::ofstream out(replay);
        out << testing_support::TouchFile(plan, playSeconds);
    }
    constexpr int kHangCap = 600;
    const Ran ran = RunGame({"--replay", replay.string(), "--seed", std::to_string(kSeed), "--stats",
                             "--screenshot", shot.string()},
                            kHangCap);
    ASSERT_EQ(ran.status, 0) << "status " << ran.status << " (124: still running after " << kHangCap
                             << " s)\n"
                             << ran.err.substr(0, 4000);
    ASSERT_NE(ran.err.find(kLettersGameMade), std::string::npos) << "no letters game was made\n"
                                                                 << ran.err.substr(0, 4000);
    EXPECT_NE(ran.err.find("CAT READING plays 1"), std::string::npos) << "not the letters notebook";
    EXPECT_EQ(ErrorLines(ran.err), "");
    const std::string stats = StatsLine(ran.out);
    EXPECT_NE(stats, "") << ran.out;
    std::cout << "[ window ] the letters game on screen for about " << playSeconds - plan.gameAfterNotebook
              << " s: " << stats << "\n";
    RecordProperty("letters_run_stats", stats);

    // The same touch file headless, where the clock steps 1/60 s and loads land on the next frame: the
    // work of one frame, without presenting it.
    fs::create_directories(dir / "data-headless");
    fs::copy_file(dir / "data" / SaveManager::kSaveFileName,
                  dir / "data-headless" / SaveManager::kSaveFileName, fs::copy_options::overwrite_existing);
    const Ran headless = RunGame({"--replay", replay.string(), "--seed", std::to_string(kSeed), "--stats"},
                                 kHangCap, true, "data-headless");
    ASSERT_EQ(headless.status, 0) << headless.err;
    EXPECT_NE(headless.err.find(kLettersGameMade), std::string::npos) << "the replay missed headless too";
    EXPECT_EQ(ErrorLines(headless.err), "");
    std::cout << "[ headless ] the same replay: " << StatsLine(headless.out) << "\n";
    RecordProperty("letters_headless_stats", StatsLine(headless.out));
    const platform::Image image = platform::Png::Read(shot.string());
    ASSERT_FALSE(image.empty());
    EXPECT_GT(BrightnessSpread(image), 4.0);
}

// The game's own replay plays the whole-run touch file of scene_tour in the window on SDL's software
// renderer, chosen by the option and by SDL's driver hint: the saved player, the letters notebook, every
// game of the run, the sticker book and a sticker taken into the player's tray, each touch held back until
// what it touches is shown and the game takes touches, on the window's real frame times. Each run takes the
// run's two minutes or so of real clock; under the sanitizers it is left to the plain build.
TEST_F(WindowSmokeTest, TheWholeRunTouchFileReachesTheStickerOnTheSoftwareRenderer) {
    if (GAME_TEST_SANITIZED) GTEST_SKIP() << "a whole run in real time; the plain build plays it";
    const std::string save = SaveFileFormat::Write({std::make_shared<UserData>(kPlayer, "icon_cherry")});
    constexpr unsigned kSeed = 5;
    std::string failure;
    const std::string file =
        testing_support::WholeRunTouchFile(save, kSeed, Constants::GAME_CATEGORIES::READING, 3.0f, failure);
    ASSERT_NE(file, "") << failure;
    const fs::path replay = dir / "whole_run.txt";
    std::ofstream(replay) << file;

    struct Way {
        const char* name;
        const char* renderer;  // as `game --renderer` takes it
        const char* env;
        const char* reason;  // why the window says it chose the software renderer
    };
    const Way ways[] = {
        {"RendererOption", "software", "", "asked for software"},
        {"SdlRenderDriver", "gl", "SDL_RENDER_DRIVER=software ", "SDL_RENDER_DRIVER asks for software"},
    };
    constexpr int kHangCap = 600;
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const std::string data = std::string("data-") + way.name;
        fs::create_directories(dir / data);
        std::ofstream(dir / data / SaveManager::kSaveFileName, std::ios::binary) << save;
        const fs::path shot =
            fs::path(GAME_BINARY_DIR) / (std::string("replay_sticker_") + way.name + ".png");
        env = way.env;
        const Ran ran = RunGame({"--replay", replay.string(), "--seed", std::to_string(kSeed), "--renderer",
                                 way.renderer, "--stats", "--screenshot", shot.string()},
                                kHangCap, false, data);
        env.clear();
        ASSERT_EQ(ran.status, 0) << "status " << ran.status << " (124: still running after " << kHangCap
                                 << " s)\n"
                                 << ran.err.substr(0, 4000);
        EXPECT_NE(ran.err.find(std::string("Window renderer: software (software; ") + way.reason + ")"),
                  std::string::npos)
            << ran.err.substr(0, 2000);
        EXPECT_NE(ran.out.find("renderer: software"), std::string::npos) << ran.out;
        EXPECT_NE(ran.err.find("Sticker book opened"), std::string::npos) << "the run never reached the book";
        EXPECT_EQ(ErrorLines(ran.err), "");
        // The sticker taken from the book's pick row is the player's, in the save file the run left.
        const SaveFileFormat::ReadResult saved =
            SaveFileFormat::Read(ReadFile(dir / data / SaveManager::kSaveFileName));
        ASSERT_EQ(saved.users.size(), 1u);
        EXPECT_EQ(saved.users.front()->stickerStash.size(), 1u) << "no sticker was taken into the tray";
        EXPECT_FALSE(saved.users.front()->lastStickerAwarded.sID.empty());
        const platform::Image image = platform::Png::Read(shot.string());
        ASSERT_FALSE(image.empty()) << "no screenshot at " << shot;
        EXPECT_GT(BrightnessSpread(image), 4.0);
        std::cout << "[ window ] whole run by the replay (" << way.name << "): " << StatsLine(ran.out)
                  << "\n";
    }
}

}  // namespace

// The memory tour: one process plays to one scene through the real screens and prints its peak resident
// memory and how long its frames took. Targets: "home", "topic", "stickerbook", and every game kind that
// is built and stands in a topic list (its solver plays it to the end). The touches are the solvers'
// scripted ones on the stepped clock, so every run of a target is the same, headless and in a window.
//
//   scene_tour --list                        the targets, one a line
//   scene_tour --touch-file DIR [SEED]       writes DIR/data/ (one saved player) and DIR/taps.txt, a touch
//                                            file for `game --replay --seed SEED` that taps the player and
//                                            the letters notebook, each once it stands still, then plays on
//   scene_tour --touch-file DIR [SEED] --whole-run
//                                            the same for a whole run: every game of the letters run with
//                                            its solver's touches, then the sticker book and a sticker taken
//   scene_tour [--window [--vsync]] run      a whole run: home, the player, the letters notebook, every game
//                                            of its run, the sticker book opened ("run games=N book=0|1",
//                                            then the tour line)
//   scene_tour [--window [--vsync]] [--each-frame] TARGET
//                                            "tour TARGET MODE peak_mib=N frames=N ok=0|1
//                                             scene_frames=N mean_ms=X p99_ms=Y worst_ms=Z
//                                             opening_mean_ms=X opening_worst_ms=Y"; --each-frame first
//                                            prints "frame N MS" for each of the target's frames
//
// The frame times are wall-clock times of the target scene's own frames (a game from its start to its
// end), each an update, a draw and a present; --vsync waits for the display at each present as the game
// does, without it they are the work alone. The opening is a target's first 20 frames: for a game the
// notebook's flight into it, the busiest drawing of the tour.
//
// bench/tools/scene_memory.sh runs every target headless and windowed (under Xvfb) for the README table;
// bench/tools/frame_times.sh times every target in the window, one at a time.

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FrameStats.h"
#include "core/Constants.h"
#include "gamekit/Game.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "shell/GameController.h"
#include "shell/SaveFileFormat.h"
#include "shell/SaveManager.h"
#include "shell/TopicGameLists.h"
#include "support/GameSolver.h"
#include "support/PlayHarness.h"
#include "support/TapPlan.h"
#include "support/WholeRun.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using testing_support::PlayHarness;

struct GameTarget {
    Cat topic;
    Constants::GAMES game;
};

std::string GameName(Constants::GAMES g) { return ::ToString(g); }

// Every built game kind of the topic lists, once, with the first topic that plays it.
std::vector<GameTarget> GameTargets() {
    std::vector<GameTarget> out;
    for (Cat topic : {Cat::READING, Cat::MATH, Cat::MISC}) {
        for (const Game& entry : TopicGameList(topic)) {
            if (!platform::Templates::Has(GameController::GameTemplateKey(entry.gameType))) continue;
            if (!testing_support::SolverFor(entry.gameType)) continue;
            bool seen = false;
            for (const auto& t : out) seen = seen || t.game == entry.gameType;
            if (!seen) out.push_back({topic, entry.gameType});
        }
    }
    return out;
}

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

bool ToTopics(PlayHarness& play) {
    play.StartAsDefaultPlayer();
    return play.RunUntil([] { return PlayHarness::Settled("SceneGame"); }, 20.0f);
}

// The timed frames, in order.
struct TimedFrames {
    FrameTimeStats stats;
    std::vector<double> each;  // seconds
};

constexpr std::size_t kOpeningFrames = 20;

// Times every step while it lives.
class TimedStretch {
public:
    TimedStretch(PlayHarness& play, TimedFrames& frames) : play_(play) {
        play_.SetStepTimer([&frames](double seconds) {
            frames.stats.Add(seconds);
            frames.each.push_back(seconds);
        });
    }
    ~TimedStretch() { play_.SetStepTimer({}); }
    TimedStretch(const TimedStretch&) = delete;
    TimedStretch& operator=(const TimedStretch&) = delete;

private:
    PlayHarness& play_;
};

// Plays one game of the topic's run; true once it raised its end. `timed` (when given) gets the game's
// own frames.
bool PlayOneGame(PlayHarness& play, const GameTarget& target, TimedFrames* timed = nullptr) {
    if (!ToTopics(play)) return false;
    PlayHarness::ForceFirstRun(target.topic, {target.game});
    if (!play.OpenTopic(target.topic)) return false;
    kit::Game* game = play.WaitForGame(nullptr, 60.0f);
    if (!game || PlayHarness::CurrentGameKind() != target.game) return false;
    std::optional<TimedStretch> stretch;
    if (timed) stretch.emplace(play, *timed);
    return static_cast<bool>(play.PlayGameOnScreen(*game));
}

bool PlayToStickerBook(PlayHarness& play, const GameTarget& shortGame) {
    return PlayOneGame(play, shortGame) && testing_support::OpenStickerBook(play);
}

// The touch file of a tap-to-play run (or of a whole run) and the data folder it starts from.
int WriteTouchFile(const std::filesystem::path& dir, unsigned seed, bool wholeRun) {
    constexpr float kPlaySeconds = 20.0f;  // of the first game, after its start
    constexpr float kAtTheSticker = 3.0f;  // after a whole run's last touch
    const std::string save = SaveFileFormat::Write({std::make_shared<UserData>("Robin", "icon_cherry")});
    std::filesystem::create_directories(dir / "data");
    std::ofstream(dir / "data" / SaveManager::kSaveFileName, std::ios::binary) << save;
    if (wholeRun) {
        std::string failure;
        const std::string file =
            testing_support::WholeRunTouchFile(save, seed, Cat::READING, kAtTheSticker, failure);
        if (file.empty()) {
            std::fprintf(stderr, "scene_tour: the headless whole run did not reach the sticker: %s\n",
                         failure.c_str());
            return 1;
        }
        std::ofstream(dir / "taps.txt") << file;
        return 0;
    }
    const testing_support::TapPlan plan = testing_support::PlanTaps(save, seed);
    if (!plan.found) {
        std::fprintf(stderr,
                     "scene_tour: the headless run did not reach the first game of the letters run\n");
        return 1;
    }
    std::ofstream(dir / "taps.txt") << testing_support::TouchFile(plan,
                                                                  plan.gameAfterNotebook + kPlaySeconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool window = false, vsync = false, list = false, eachFrame = false;
    std::string target;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--touch-file") == 0 && i + 1 < argc) {
            if (!PlayHarness::DefaultPackExists()) return 1;
            unsigned seed = 5;
            bool wholeRun = false;
            for (int k = i + 2; k < argc; ++k) {
                if (std::strcmp(argv[k], "--whole-run") == 0)
                    wholeRun = true;
                else
                    seed = static_cast<unsigned>(std::atoi(argv[k]));
            }
            return WriteTouchFile(argv[i + 1], seed, wholeRun);
        }
        if (std::strcmp(argv[i], "--window") == 0)
            window = true;
        else if (std::strcmp(argv[i], "--vsync") == 0)
            vsync = true;
        else if (std::strcmp(argv[i], "--each-frame") == 0)
            eachFrame = true;
        else if (std::strcmp(argv[i], "--list") == 0)
            list = true;
        else
            target = argv[i];
    }
    if (!PlayHarness::DefaultPackExists()) {
        std::fprintf(stderr, "scene_tour: no default pack at %s\n", GAME_PACK_DIR);
        return 1;
    }
    if (list) {
        std::printf("home\ntopic\n");
        for (const auto& t : GameTargets()) std::printf("%s\n", GameName(t.game).c_str());
        std::printf("stickerbook\n");
        return 0;
    }
    if (target.empty()) {
        std::fprintf(stderr, "usage: scene_tour [--list] [--window [--vsync]] [--each-frame] TARGET\n");
        return 2;
    }
    testing_support::PlayOptions options;
    options.window = window;
    options.vsync = vsync;
    std::optional<PlayHarness> play;
    play.emplace(options);
    TimedFrames frames;
    auto timedAdvance = [&](float seconds) {
        TimedStretch stretch(*play, frames);
        play->Advance(seconds);
    };
    bool ok = play->Boot(20.0f);
    if (ok) {
        if (target == "home") {
            timedAdvance(3.0f);
        } else if (target == "topic") {
            ok = ToTopics(*play) && play->WaitForNotebook(Cat::READING) != nullptr;
            if (ok) timedAdvance(2.0f);
        } else if (target == "run") {
            // The player's tap on the home screen, the letters notebook, every game of its run with the
            // solvers' touches, then the sticker book opened.
            const testing_support::RunPlayed run =
                ToTopics(*play) ? testing_support::PlayRunToStickerBook(*play, Cat::READING, false)
                                : testing_support::RunPlayed{};
            ok = run.bookOpened;
            if (!ok) std::fprintf(stderr, "scene_tour: %s\n", run.failure.c_str());
            std::string renderer = "none";
            for (const auto& line : play->log().lines())
                if (line.text.rfind("Window renderer: ", 0) == 0) renderer = line.text.substr(17);
            std::printf("run games=%zu book=%d renderer=%s\n", run.games.size(), ok ? 1 : 0,
                        renderer.c_str());
        } else if (target == "stickerbook") {
            const auto games = GameTargets();
            ok = !games.empty() && PlayToStickerBook(*play, games.front());
            if (ok) timedAdvance(3.0f);
        } else {
            std::optional<GameTarget> game;
            for (const auto& t : GameTargets())
                if (GameName(t.game) == target) game = t;
            if (!game) {
                std::fprintf(stderr, "scene_tour: no built game or scene named %s\n", target.c_str());
                return 2;
            }
            ok = PlayOneGame(*play, *game, &frames);
        }
    }
    if (eachFrame)
        for (std::size_t i = 0; i < frames.each.size(); ++i)
            std::printf("frame %zu %.2f\n", i, frames.each[i] * 1000.0);
    const std::size_t opening = std::min(frames.each.size(), kOpeningFrames);
    double openingSum = 0, openingWorst = 0;
    for (std::size_t i = 0; i < opening; ++i) {
        openingSum += frames.each[i];
        openingWorst = std::max(openingWorst, frames.each[i]);
    }
    const FrameTimeStats& stats = frames.stats;
    std::printf(
        "tour %s %s peak_mib=%.1f frames=%lld ok=%d scene_frames=%zu mean_ms=%.3f p99_ms=%.2f "
        "worst_ms=%.2f opening_mean_ms=%.2f opening_worst_ms=%.2f\n",
        target.c_str(), window ? (vsync ? "window-vsync" : "window") : "headless", PeakMiB(),
        static_cast<long long>(platform::Time::frameCount()), ok ? 1 : 0, stats.Count(), stats.MeanMs(),
        stats.PercentileMs(0.99), stats.WorstMs(),
        opening ? openingSum / static_cast<double>(opening) * 1000.0 : 0.0, openingWorst * 1000.0);
    std::fflush(stdout);
    play.reset();
    return ok ? 0 : 1;
}

// A whole run in a real window on a virtual X server, drawn by SDL's software renderer chosen each way it
// can be chosen: a saved player tapped on the home screen, the letters notebook, every game of its run
// played to its end by the solvers, the sticker book opened and a sticker of its pick row taken. The
// clock steps 1/60 s a frame and loads finish before each frame, so the run is the same on any machine;
// every frame is drawn and presented by the window. Skips without Xvfb or the default pack, and under the
// sanitizers (the system's X and GL libraries leak at start-up).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/scene/Templates.h"
#include "shell/GameController.h"
#include "shell/GameQueue.h"
#include "shell/SaveFileFormat.h"
#include "support/LogAudit.h"
#include "support/PlayHarness.h"
#include "support/SanitizedBuild.h"
#include "support/VirtualScreen.h"
#include "support/WholeRun.h"

namespace {

namespace fs = std::filesystem;
using Cat = Constants::GAME_CATEGORIES;
using testing_support::DifferingPixels;
using testing_support::PlayHarness;

struct RendererCase {
    const char* name;
    const char* option;     // as `game --renderer` takes it
    const char* sdlDriver;  // SDL_RENDER_DRIVER, or null to leave it unset
    const char* reason;     // why the window says it chose the software renderer
};

const RendererCase kCases[] = {
    {"RendererOption", "software", nullptr, "asked for software"},
    // SDL's own driver hint names the renderer outright, over a choice of GL.
    {"SdlRenderDriver", "gl", "software", "SDL_RENDER_DRIVER asks for software"},
};

// An environment variable set (or unset) for the life of the object, then put back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// The queue's first run of the topic, but for the games that are not built yet (skipped as it plays).
std::vector<Constants::GAMES> BuiltFirstRun(Cat topic) {
    std::vector<Constants::GAMES> out;
    for (const Game& g : GameManager::instance()->GetGameQueue()->FirstPlayList(topic))
        if (platform::Templates::Has(GameController::GameTemplateKey(g.gameType))) out.push_back(g.gameType);
    return out;
}

void PrintTo(const RendererCase& c, std::ostream* os) { *os << c.name; }

class WindowRunTest : public ::testing::TestWithParam<RendererCase> {
protected:
    void SetUp() override {
        if (GAME_TEST_SANITIZED) GTEST_SKIP() << "the system X and GL libraries leak at start-up";
        const std::string xvfb = testing_support::OnPath("Xvfb");
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
        if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
        screen = std::make_unique<testing_support::VirtualScreen>(xvfb);
        ASSERT_FALSE(screen->display().empty()) << "the virtual X server did not start";
        display.emplace("DISPLAY", screen->display().c_str());
        videoDriver.emplace("SDL_VIDEODRIVER", nullptr);
        renderDriver.emplace("SDL_RENDER_DRIVER", GetParam().sdlDriver);
        fromTools.emplace("GAME_RENDERER", nullptr);
    }
    void TearDown() override {
        fromTools.reset();
        renderDriver.reset();
        videoDriver.reset();
        display.reset();
        screen.reset();
    }

    std::unique_ptr<testing_support::VirtualScreen> screen;
    std::optional<ScopedEnv> display, videoDriver, renderDriver, fromTools;
};

TEST_P(WindowRunTest, AWholeRunReachesTheStickerOnTheSoftwareRenderer) {
    const RendererCase& c = GetParam();
    testing_support::PlayOptions options;
    options.window = true;
    options.renderer = c.option;
    PlayHarness play(options);
    ASSERT_FALSE(play.window().headless()) << "no window was made";
    auto* window = dynamic_cast<platform::SdlWindow*>(&play.window());
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(window->rendererName(), "software");
    const std::string chosen = std::string("Window renderer: software (software; ") + c.reason + ")";
    const testing_support::LogAudit rendererLines(play.log());
    EXPECT_EQ(rendererLines.Matching(chosen).size(), 1u)
        << "the window did not say it chose the software renderer because " << c.reason << "; it said:\n"
        << testing_support::LogAudit::Join(rendererLines.Matching("Window renderer: "));

    // A saved player, tapped on the home screen as a child would.
    ASSERT_TRUE(testing_support::EnterAsSavedPlayer(
        play, SaveFileFormat::Write({std::make_shared<UserData>("Robin", "icon_cherry")})))
        << "the saved player's tap did not open the topics";

    const testing_support::RunPlayed run = testing_support::PlayRunToStickerBook(play, Cat::READING, true);
    EXPECT_EQ(run.failure, "");
    EXPECT_EQ(run.games, BuiltFirstRun(Cat::READING)) << "the run's games, each played to its end";
    ASSERT_TRUE(run.stickerPicked) << "the run did not reach its sticker";

    // What the window shows at the sticker is what the headless renderer draws of the same frame.
    const std::vector<std::uint8_t> shown = window->ReadPixels();
    const int w = window->width(), h = window->height();
    ASSERT_EQ(shown.size(), static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
    platform::SoftwareRenderer cpu;
    cpu.Render(platform::RenderSystem::CurrentFrame());
    const fs::path shot = fs::path(GAME_BINARY_DIR) / (std::string("window_run_sticker_") + c.name + ".png");
    platform::Png::Write(shot.string(), w, h, shown);
    const int differing = DifferingPixels(shown, cpu.pixels());
    if (differing > w * h / 100) {
        const fs::path headless =
            fs::path(GAME_BINARY_DIR) / (std::string("window_run_headless_") + c.name + ".png");
        cpu.SavePng(headless.string());
        ADD_FAILURE() << differing << " pixels differ between " << shot << " and " << headless;
    }

    testing_support::LogAudit audit(play.log());
    audit.Allow("INVALID GAME: ");  // queued games not built yet
    EXPECT_EQ(testing_support::LogAudit::Join(audit.Errors()), "");
    EXPECT_EQ(testing_support::LogAudit::Join(audit.MissingAssets()), "");
}

INSTANTIATE_TEST_SUITE_P(SoftwareRenderer, WindowRunTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

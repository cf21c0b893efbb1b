// A returning player sees their own picture on their button, in a real window where pictures load in
// whatever order the loader finishes them: three starts of the `game` executable under a virtual X
// server, each with a saved player whose icon is the strawberry, each screenshot's button showing the
// red strawberry and not the yellow star of a missing picture. Skips when Xvfb or the executable is
// missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "core/GameManager.h"
#include "platform/render/Png.h"
#include "platform/ui/RectTransform.h"
#include "shell/ChildButton.h"
#include "shell/SaveFileFormat.h"
#include "shell/SaveManager.h"
#include "support/PlayHarness.h"
#include "support/SanitizedBuild.h"
#include "support/TestEngine.h"
#include "support/VirtualScreen.h"

namespace {

namespace fs = std::filesystem;
using testing_support::PlayHarness;

struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // PNG rows, top down
    std::string button;                  // the name of the button that takes a touch there
};

// Where the shown player's picture stands on a 1280x720 screen, from a headless run of the same save.
std::optional<PixelRect> IconRect(const std::string& saveText) {
    PlayHarness play;
    {
        std::ofstream out(fs::path(play.engine().dataDir()) / SaveManager::kSaveFileName, std::ios::binary);
        out << saveText;
    }
    if (!play.Boot(15.0f)) return std::nullopt;
    ChildButton* button = nullptr;
    if (!play.RunUntil(
            [&] {
                GameManager* hub = GameManager::instance();
                button = PlayHarness::Find<ChildButton>();
                return button && button->uIconField && hub && !hub->IsWiping();
            },
            10.0f))
        return std::nullopt;
    play.Advance(1.0f);
    auto* rt = dynamic_cast<platform::ui::RectTransform*>(button->uIconField->transform());
    if (!rt) return std::nullopt;
    platform::Vector3 c[4];
    rt->GetWorldCorners(c);  // the menu's canvas: world units are screen pixels, y up
    PixelRect r;
    r.x0 = static_cast<int>(c[0].x);
    r.x1 = static_cast<int>(c[2].x);
    r.y0 = 720 - static_cast<int>(c[2].y);
    r.y1 = 720 - static_cast<int>(c[0].y);
    r.button = button->gameObject()->name;
    return r;
}

struct Colours {
    int red = 0;     // the strawberry
    int yellow = 0;  // the star
    int all = 0;
};

Colours Count(const platform::Image& image, const PixelRect& r) {
    Colours c;
    for (int y = std::max(0, r.y0); y < std::min(image.height, r.y1); ++y) {
        for (int x = std::max(0, r.x0); x < std::min(image.width, r.x1); ++x) {
            const size_t i =
                (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
            const int red = image.pixels[i], green = image.pixels[i + 1], blue = image.pixels[i + 2];
            ++c.all;
            if (red > 180 && green < 100 && blue < 100) ++c.red;
            if (red > 200 && green > 170 && blue < 120) ++c.yellow;
        }
    }
    return c;
}

std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char ch : s) out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return out + "'";
}

TEST(ReturningPlayerWindowTest, ThreeStartsInAWindowShowThePlayersOwnPicture) {
    const fs::path game = fs::path(GAME_BINARY_DIR) / "game";
    if (!fs::exists(game)) GTEST_SKIP() << "no game executable at " << game;
    const std::string xvfb = testing_support::OnPath("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;

    const std::string save = SaveFileFormat::Write({std::make_shared<UserData>("Mia", "icon_strawberry")});
    const std::optional<PixelRect> icon = IconRect(save);
    ASSERT_TRUE(icon) << "the headless run showed no player button";
    const fs::path dir = testing_support::MakeTempDir("returning-player");
    // The picture's middle, where it is opaque; the button stands still there once it has come in.
    const int cx = (icon->x0 + icon->x1) / 2, cy = (icon->y0 + icon->y1) / 2;
    {
        std::ofstream taps(dir / "taps.txt");
        taps << "wait " << cx << " " << 720 - cy << " " << icon->button << " 1.0\nquit 3.0\n";
    }
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        const fs::path data = dir / ("data" + std::to_string(start));
        fs::create_directories(data);
        std::ofstream(data / SaveManager::kSaveFileName, std::ios::binary) << save;
        const fs::path shot = dir / ("home" + std::to_string(start) + ".png");
        testing_support::VirtualScreen screen(xvfb);
        ASSERT_FALSE(screen.display().empty()) << "the virtual X server did not start";
        std::string cmd = "DISPLAY=" + screen.display() + " ";
        if (GAME_TEST_SANITIZED) {
            // The window's system libraries (dbus, the GL driver) keep a few allocations past exit, which
            // the leak checker would report as the game's.
            const char* asan = std::getenv("ASAN_OPTIONS");
            cmd += "ASAN_OPTIONS=" + Quote(std::string(asan ? asan : "") + ":detect_leaks=0") + " ";
        }
        cmd += "timeout -s TERM 300 " + Quote(game.string()) + " --window 1280x720 --data-dir " +
               Quote(data.string()) + " --replay " + Quote((dir / "taps.txt").string()) + " --screenshot " +
               Quote(shot.string()) + " >/dev/null 2>" + Quote((dir / "err.txt").string());
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        const platform::Image image = platform::Png::Read(shot.string());
        ASSERT_EQ(image.width, 1280) << shot;
        const Colours c = Count(image, *icon);
        ASSERT_GT(c.all, 0);
        EXPECT_GT(c.red * 10, c.all) << "no strawberry on the button; see " << shot;
        EXPECT_LT(c.yellow * 20, c.all) << "the button shows the star; see " << shot;
    }
    std::error_code ec;
    if (!::testing::Test::HasFailure()) fs::remove_all(dir, ec);
}

}  // namespace

#include "support/TapPlan.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "core/GameManager.h"
#include "gamekit/Game.h"
#include "platform/time/Time.h"
#include "shell/ChildButton.h"
#include "shell/GameSelectView.h"
#include "shell/MonkeyButton.h"
#include "shell/SaveManager.h"
#include "support/PlayHarness.h"
#include "support/ScreenAim.h"

namespace testing_support {

namespace {

std::string Point(platform::Vector2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f %.1f", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

}  // namespace

TapPlan PlanTaps(const std::string& saveText, unsigned seed, Constants::GAME_CATEGORIES topic) {
    TapPlan plan;
    PlayOptions options;
    options.seed = seed;
    PlayHarness play(options);
    {
        std::ofstream out(std::filesystem::path(play.engine().dataDir()) / SaveManager::kSaveFileName,
                          std::ios::binary);
        out << saveText;
    }
    if (!play.Boot(15.0f)) return plan;
    ChildButton* button = nullptr;
    if (!play.RunUntil(
            [&] {
                GameManager* hub = GameManager::instance();
                button = PlayHarness::Find<ChildButton>();
                return button && hub && !hub->IsWiping();
            },
            10.0f))
        return plan;
    play.Advance(0.5f);
    const auto at = ScreenPointOf(button->gameObject());
    if (!at) return plan;
    plan.player = *at;
    plan.playerName = button->gameObject()->name;
    TapOn(button->gameObject());
    MonkeyButton* notebook = nullptr;
    platform::Vector2 lastPoint{-1.0f, -1.0f};
    float stillSince = 0;
    if (!play.RunUntil(
            [&] {
                const GameSelectView* select = PlayHarness::TopicScreen();
                if (!select) return false;
                int clickable = 0;
                for (auto& ref : select->activeButtons) {
                    if (!ref) continue;
                    if (ref->category == topic) notebook = ref.get();
                    if (ref->isClickable) ++clickable;
                }
                const auto point = notebook ? ScreenPointOf(notebook->gameObject()) : std::nullopt;
                if (!point) return false;
                if (std::fabs(point->x - lastPoint.x) > 0.5f || std::fabs(point->y - lastPoint.y) > 0.5f)
                    stillSince = platform::Time::time();
                lastPoint = *point;
                return clickable == 3 && notebook->isClickable;
            },
            20.0f))
        return plan;
    plan.notebook = lastPoint;
    plan.notebookName = notebook->gameObject()->name;
    plan.notebookStill = platform::Time::time() - stillSince;
    const float notebookAt = platform::Time::time();
    TapOn(notebook->gameObject());
    if (!play.RunUntil(
            [] {
                platform::GameObject* screen = PlayHarness::CurrentScreen();
                auto* game = screen ? screen->GetComponent<kit::Game>() : nullptr;
                return game && !dynamic_cast<GameSelectView*>(game) && game->gameStarted;
            },
            30.0f))
        return plan;
    plan.gameAfterNotebook = platform::Time::time() - notebookAt;
    plan.found = true;
    return plan;
}

std::string TapWhenStill(int finger, platform::Vector2 p, const std::string& name, float still) {
    char hold[32];
    std::snprintf(hold, sizeof hold, "%.3f", static_cast<double>(still));
    const std::string f = std::to_string(finger);
    return "wait " + Point(p) + " " + name + " " + hold + "\n0 0.000 " + f + " Began " + Point(p) +
           "\n0 0.100 " + f + " Ended " + Point(p) + "\n";
}

std::string TouchFile(const TapPlan& plan, float playSeconds) {
    char quit[48];
    std::snprintf(quit, sizeof quit, "quit %.3f\n", static_cast<double>(playSeconds));
    return "# the saved player, then the notebook\n" + TapWhenStill(1, plan.player, plan.playerName, 1.0f) +
           TapWhenStill(2, plan.notebook, plan.notebookName, plan.notebookStill + 0.5f) + quit;
}

}  // namespace testing_support

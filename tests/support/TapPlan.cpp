#include "support/TapPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "core/GameManager.h"
#include "gamekit/Game.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"
#include "shell/ChildButton.h"
#include "shell/GameSelectView.h"
#include "shell/MonkeyButton.h"
#include "shell/ReplayProbe.h"
#include "shell/SaveManager.h"
#include "support/PlayHarness.h"
#include "support/ScreenAim.h"
#include "support/WholeRun.h"

namespace testing_support {

namespace {

std::string Point(platform::Vector2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f %.1f", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

// A touch the headless run made, as the touch file gives it.
struct PlannedTouch {
    std::int64_t frame = 0;
    double time = 0;
    int finger = 0;
    platform::TouchPhase phase = platform::TouchPhase::Began;
    platform::Vector2 at;
    std::string target;  // what a touch that begins lands on, by a name the file can hold; else empty
    double still = 0;    // seconds the target stood there (with touches taken) before the touch began
    bool open = false;   // the game took touches when it began: its wait asks for that too
    // The target had stood as long before (a moving one, or one that stood still before it was due): the
    // wait comes up at the touch's own time and asks only that the target is under the point.
    bool onTime = false;
};

// The object a touch at the point lands on, or the nearest parent of it with a name of one word (no '/',
// which parts a name from the face a wait asks for).
platform::GameObject* TouchTarget(platform::Vector2 at) {
    const platform::ui::RaycastResult hit = platform::ui::EventSystem::Raycast(at);
    for (platform::Transform* t = hit.gameObject ? hit.gameObject->transform() : nullptr; t;
         t = t->parent()) {
        const std::string& name = t->gameObject()->name;
        if (!name.empty() && name.find_first_of(" \t/") == std::string::npos) return t->gameObject();
    }
    return nullptr;
}

// One whole run headless from the save file; `observe` sees every frame's touches once they are in.
bool PlayPlannedRun(const std::string& saveText, unsigned seed, Constants::GAME_CATEGORIES topic,
                    const std::function<void()>& observe, std::string& failure) {
    PlayOptions options;
    options.seed = seed;
    PlayHarness play(options);
    const int observer = platform::Input::AddFrameObserver(observe);
    bool ok = EnterAsSavedPlayer(play, saveText);
    if (!ok) {
        failure = "the saved player's tap did not open the topics";
    } else {
        const RunPlayed run = PlayRunToStickerBook(play, topic, true);
        ok = run.stickerPicked;
        if (!ok) failure = run.failure;
        // The last touch ends, so the file has its whole gesture.
        play.Advance(0.2f);
    }
    platform::Input::RemoveFrameCallback(observer);
    return ok;
}

}  // namespace

std::string WholeRunTouchFile(const std::string& saveText, unsigned seed, Constants::GAME_CATEGORIES topic,
                              float quitAfter, std::string& failure) {
    // First run: the touches and what each beginning one lands on.
    std::vector<PlannedTouch> touches;
    const bool played = PlayPlannedRun(
        saveText, seed, topic,
        [&] {
            for (const platform::Touch& t : platform::Input::touches()) {
                if (t.phase == platform::TouchPhase::Stationary) continue;
                PlannedTouch p;
                p.frame = platform::Time::frameCount();
                p.time = static_cast<double>(platform::Time::unscaledTime());
                p.finger = t.fingerId;
                p.phase = t.phase;
                // As the file gives it, so the waits here look where the replay's will.
                p.at = {std::round(t.position.x * 10.0f) / 10.0f, std::round(t.position.y * 10.0f) / 10.0f};
                if (t.phase == platform::TouchPhase::Began)
                    if (platform::GameObject* target = TouchTarget(t.position)) {
                        // With what it shows, so a wait is not met by another of the same name.
                        const std::string face = ReplayProbe::Face(target);
                        p.target = face.empty() ? target->name : target->name + "/" + face;
                        p.open = ReplayProbe::InputOpen();
                    }
                touches.push_back(p);
            }
        },
        failure);
    if (!played) return {};
    // Second run, the same frame for frame: each wait held as the replay holds it. A wait comes up once
    // the touch line before it is due; from then on, the hold starts over whenever the target is not under
    // its point or stands elsewhere (or, for a touch the game took, touches are not taken), and the wait is
    // met the first frame it has held `still` seconds. Where
    // it held as long before the touch's frame, no hold would wait for that frame: the touch keeps its
    // time from the wait before it, and then waits only for the target under the point.
    std::vector<size_t> begins;
    std::vector<double> upFrom;
    for (size_t i = 0; i < touches.size(); ++i) {
        if (touches[i].target.empty()) continue;
        begins.push_back(i);
        upFrom.push_back(i > 0 ? touches[i - 1].time : 0.0);
    }
    size_t next = 0;
    std::string holding;
    double holdSince = -1;
    double heldBefore = -1;  // the longest hold before the touch's frame
    std::string again;
    const bool replayed = PlayPlannedRun(
        saveText, seed, topic,
        [&] {
            if (next >= begins.size()) return;
            PlannedTouch& p = touches[begins[next]];
            const double now = static_cast<double>(platform::Time::unscaledTime());
            if (now + 1e-4 < upFrom[next]) return;
            std::string standing = ReplayProbe::Standing(p.at, p.target);
            if (p.open && !ReplayProbe::InputOpen()) standing.clear();
            if (standing.empty() || standing != holding) holdSince = -1;
            holding = standing;
            if (!standing.empty() && holdSince < 0) holdSince = now;
            const double held = holdSince < 0 ? -1 : now - holdSince;
            if (platform::Time::frameCount() < p.frame) {
                heldBefore = std::max(heldBefore, held);
                return;
            }
            if (held > heldBefore + 1e-3)
                p.still = held;
            else
                p.onTime = true;
            holding.clear();
            holdSince = -1;
            heldBefore = -1;
            ++next;
        },
        again);
    if (!replayed || next != begins.size()) {
        failure = "the second headless run went another way: " + (again.empty() ? "touches differ" : again);
        return {};
    }
    // Times count from the last wait that was met, as the replay counts them; written down to the
    // millisecond, so a line is due on the frame it was made on and not the one after.
    auto ms = [](double seconds) { return std::floor(seconds * 1000.0 + 1e-6) / 1000.0; };
    std::string out = "# a whole run: the saved player, the notebook, each game, the sticker\n";
    double origin = touches.empty() ? 0.0 : touches.front().time;
    char line[160];
    for (const PlannedTouch& p : touches) {
        if (!p.target.empty()) {
            if (p.onTime) {
                // A line the replay passes over, only to hold the wait back until then.
                std::snprintf(line, sizeof line, "0 %.3f %d Stationary %.1f %.1f\n", ms(p.time - origin),
                              p.finger, static_cast<double>(p.at.x), static_cast<double>(p.at.y));
                out += line;
            }
            std::snprintf(line, sizeof line, "wait %.1f %.1f %s %.3f%s\n", static_cast<double>(p.at.x),
                          static_cast<double>(p.at.y), p.target.c_str(), p.onTime ? 0.0 : ms(p.still),
                          p.open ? " open" : "");
            out += line;
            origin = p.time;
        }
        std::snprintf(line, sizeof line, "0 %.3f %d %s %.1f %.1f\n", ms(p.time - origin), p.finger,
                      platform::ToString(p.phase), static_cast<double>(p.at.x), static_cast<double>(p.at.y));
        out += line;
    }
    const double end = (touches.empty() ? 0.0 : touches.back().time - origin) + quitAfter;
    std::snprintf(line, sizeof line, "quit %.3f\n", end);
    return out + line;
}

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

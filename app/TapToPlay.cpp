/*
 * Follows one trip from the home screen into the first game as a chain of moments, each stamped
 * once on two clocks. Sample looks at the current scene, screen and input state, and marks
 * whatever has newly become true; nothing is marked before PlayerTap, and the game moments wait
 * for NotebookTap. Since later marks of the same moment are ignored, only the first trip is timed.
 * Summary then reports the differences between stamps.
 */
#include "app/TapToPlay.h"

#include <cstdio>

#include "core/GameManager.h"
#include "core/InputManager.h"
#include "gamekit/Game.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "shell/GameController.h"
#include "shell/GameSelectView.h"
#include "shell/MonkeyButton.h"

namespace {

// Indexed by Moment, so the order must match the enum. The assertion below checks only the count
// and would not notice two swapped names.
constexpr const char* kNames[] = {"player tap",         "scene loaded",      "topics started",
                                  "first notebook in",  "notebook tappable", "all notebooks in",
                                  "notebook tap",       "notebook opens",    "first game made",
                                  "first game started", "first touch taken"};
static_assert(sizeof kNames / sizeof kNames[0] == TapToPlay::kMoments);

struct Stretch {
    const char* name;
    TapToPlay::Moment from, to;
};
constexpr Stretch kStretches[] = {
    {"player tap -> first tappable notebook", TapToPlay::PlayerTap, TapToPlay::Tappable},
    {"player tap -> all notebooks in", TapToPlay::PlayerTap, TapToPlay::AllNotebooks},
    {"notebook tap -> first touch taken", TapToPlay::NotebookTap, TapToPlay::FirstTouch},
};

}  // namespace

TapToPlay::TapToPlay() : start_(std::chrono::steady_clock::now()) {}

void TapToPlay::Mark(Moment m) {
    // Keeps the first stamp, which lets Sample call this on every frame while a condition holds.
    if (Reached(m)) return;
    at_[m].wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    at_[m].game = platform::Time::timeAsDouble();
}

void TapToPlay::Sample() {
    GameManager* hub = GameManager::instance();
    if (!hub) return;
    const std::string scene = platform::SceneManager::ActiveSceneName();
    if (!Reached(PlayerTap)) {
        // The first wipe away from a home screen that has taken touches (not the wipe that brought it).
        if (scene == "SceneSplash" && !hub->IsWiping()) homeShown_ = true;
        if (homeShown_ && scene == "SceneSplash" && hub->IsWiping()) Mark(PlayerTap);
        return;
    }
    if (scene != "SceneGame") return;
    Mark(SceneLoaded);
    GameController* controller = hub->activeController.get();
    platform::GameObject* screen = controller ? controller->currentGame.get() : nullptr;
    InputManager* input = InputManager::instance();
    const bool inputOn = input && input->IsEnabled();

    kit::Game* game = screen ? screen->GetComponent<kit::Game>() : nullptr;
    if (const auto* select = dynamic_cast<const GameSelectView*>(game)) {
        if (!game->gameStarted) return;
        // Must run before the mark below, which makes Reached true: the visit is judged only on
        // the first frame that finds the topic screen started. A droppedCount of 3 or more then
        // means a later visit.
        if (!Reached(TopicsStarted)) firstVisit_ = select->droppedCount < 3;
        Mark(TopicsStarted);
        int landed = 0;
        for (const auto& ref : select->activeButtons) {
            if (MonkeyButton* button = ref.get(); button && button->isClickable) ++landed;
        }
        if (landed > 0) Mark(FirstNotebook);
        if (landed > 0 && inputOn) Mark(Tappable);
        if (landed == 3) Mark(AllNotebooks);
        // Requiring Tappable first keeps a category that was already set earlier from counting as
        // a tap.
        if (Reached(Tappable) && hub->GetActiveCategory() != Constants::GAME_CATEGORIES::NONE)
            Mark(NotebookTap);
        if (Reached(NotebookTap) && hub->backTarget == "SceneGame") Mark(NotebookOpens);
        return;
    }
    // A game screen seen before a notebook was tapped belongs to no measured trip.
    if (!Reached(NotebookTap)) return;
    if (!game) return;
    Mark(GameMade);
    if (!game->gameStarted) return;
    Mark(GameStarted);
    // Stamped when the started game has input enabled; no actual touch is needed.
    if (inputOn) Mark(FirstTouch);
}

double TapToPlay::WallSeconds(Moment from, Moment to) const {
    if (!Reached(from) || !Reached(to)) return -1;
    return at_[to].wall - at_[from].wall;
}

double TapToPlay::GameSeconds(Moment from, Moment to) const {
    if (!Reached(from) || !Reached(to)) return -1;
    return at_[to].game - at_[from].game;
}

std::string TapToPlay::Summary() const {
    std::string out;
    char line[200];
    for (const Stretch& s : kStretches) {
        // A negative result can stand for "not reached" because Sample marks each stretch's from
        // before its to.
        if (WallSeconds(s.from, s.to) < 0) {
            std::snprintf(line, sizeof line, "taptoplay: %s: not reached\n", s.name);
        } else {
            std::snprintf(line, sizeof line, "taptoplay: %s: %.2f s (game clock %.2f s)\n", s.name,
                          WallSeconds(s.from, s.to), GameSeconds(s.from, s.to));
        }
        out += line;
    }
    out += std::string("taptoplay: ") + (firstVisit_ ? "first visit" : "later visit") + "; moments";
    for (int m = 0; m < kMoments; ++m) {
        if (!Reached(static_cast<Moment>(m))) continue;
        // Times count from PlayerTap, moment 0, which therefore prints as 0.00. It is set whenever
        // another moment is, so the -1 of an unset stamp is never subtracted.
        std::snprintf(line, sizeof line, "; %s %.2f s (game %.2f)", kNames[m], at_[m].wall - at_[0].wall,
                      at_[m].game - at_[0].game);
        out += line;
    }
    return out + "\n";
}

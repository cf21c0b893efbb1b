/*
 * Plays games through scripted touches and reports how they went. PlayToEnd finds the solver in
 * the registry, subscribes a listener to GameEnd, lets the solver play through the GameDriver, and
 * afterwards reads the driver's record of the input gate. Solvers call the driver to touch and
 * wait, and use Verdicts, which listens to knack steps, to learn what the game made of an answer.
 * Time is game time and moves only when the driver steps. Games and listeners are held by Ref and
 * tested again after stepping, since frames may destroy them.
 */
#include "support/GameSolver.h"

#include <cctype>
#include <map>
#include <memory>

#include "core/EventManager.h"
#include "core/InputManager.h"
#include "gamekit/Game.h"
#include "gamekit/QuestionPromptArea.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "support/PlayHarness.h"
#include "support/TestEngine.h"

namespace testing_support {

namespace {

// The map lives inside the function so that it exists at the first registration, whatever order
// the static SolverRegistration objects of different source files are initialised in.
std::map<Constants::GAMES, GameSolver>& Registry() {
    static std::map<Constants::GAMES, GameSolver> solvers;
    return solvers;
}

// Hears the end event of one game object.
class EndWatch : public platform::Component {
public:
    platform::GameObject* watched = nullptr;
    bool ended = false;
    void OnEnd(platform::GameObject* game, bool /*handoff*/) {
        // The hub reports the end of whichever game raised it, so only the watched object sets the
        // flag, and it stays set.
        if (game == watched) ended = true;
    }
};

}  // namespace

// Hears the hub's knack steps and counts those of the watched game's own skill.
class VerdictListener : public platform::Component {
public:
    platform::Ref<kit::Game> game;
    int rights = 0;
    int wrongs = 0;
    void OnKnack(Constants::KNACK_CATEGORIES category, float change) {
        // Steps in another skill than the game's own are dropped, and so is any step that comes
        // after the game is gone. A change of exactly 0 counts as neither right nor wrong.
        if (!game || category != game->controlTrackingType) return;
        if (change > 0.0f) ++rights;
        if (change < 0.0f) ++wrongs;
    }
};

Verdicts::Verdicts(kit::Game& game) {
    platform::GameObject* go = platform::GameObject::Create("VerdictListener");
    // Kept across scene loads, so the counts are not lost if a load happens during play.
    platform::DontDestroyOnLoad(go);
    VerdictListener* listener = go->AddComponent<VerdictListener>();
    listener->game = platform::Ref<kit::Game>(&game);
    if (EventManager* events = EventManager::instance())
        events->UpdateKnackValue.Subscribe(listener, &VerdictListener::OnKnack);
    listener_ = platform::Ref<VerdictListener>(listener);
}

Verdicts::~Verdicts() {
    // The Ref is null once the listener has been destroyed elsewhere, and then there is nothing
    // left to unsubscribe. The hub is looked up afresh because it may have gone since
    // construction.
    if (!listener_) return;
    if (EventManager* events = EventManager::instance())
        events->UpdateKnackValue.Unsubscribe(listener_.get(), &VerdictListener::OnKnack);
    platform::Destroy(listener_->gameObject());
}

void Verdicts::Mark() {
    // Mark remembers the totals instead of clearing them: with 3 rights at the mark and 4 now,
    // Rights() gives 1.
    rightsAtMark_ = listener_ ? listener_->rights : 0;
    wrongsAtMark_ = listener_ ? listener_->wrongs : 0;
}

int Verdicts::Rights() const { return listener_ ? listener_->rights - rightsAtMark_ : 0; }
int Verdicts::Wrongs() const { return listener_ ? listener_->wrongs - wrongsAtMark_ : 0; }

Verdicts::Verdict Verdicts::Now() const {
    // Wrong steps are tested first, so a single one outweighs any number of right ones since the
    // mark.
    if (Wrongs() > 0) return Verdict::WRONG;
    return Rights() > 0 ? Verdict::RIGHT : Verdict::NONE;
}

Verdicts::Verdict Verdicts::Await(GameDriver& driver, float seconds) {
    // The result of the wait can be ignored: after a timeout Now() is still NONE.
    driver.RunUntil([&] { return Now() != Verdict::NONE; }, seconds);
    return Now();
}

bool Verdicts::Agrees(Verdict got, bool right, const std::string& round, const std::string& answer,
                      std::string& why, bool mustJudge) {
    // Silence passes here only when a verdict is optional. With mustJudge it falls through,
    // matches neither expected verdict and is reported as "did not judge".
    if (got == Verdict::NONE && !mustJudge) return true;
    if (got == (right ? Verdict::RIGHT : Verdict::WRONG)) return true;
    const char* made = got == Verdict::NONE    ? "did not judge"
                       : got == Verdict::RIGHT ? "judged right"
                                               : "judged wrong";
    why = round + ": the game " + made + " " + answer + ", which is " + (right ? "right" : "wrong");
    return false;
}

std::string BannerText(const kit::Game& game) {
    const QuestionPromptArea* banner = game.questionPromptArea.get();
    const platform::TextMesh* text = banner ? banner->textArea.get() : nullptr;
    return text ? text->text : std::string();
}

std::vector<std::string> BannerWords(const kit::Game& game) {
    std::vector<std::string> words;
    std::string word;
    // The added space closes the last word, which would otherwise never be pushed. "Find 3
    // red-hats!" gives find, 3, red, hats; an apostrophe splits a word too, so "don't" gives don
    // and t.
    for (char c : BannerText(game) + " ") {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// The step function holds a reference, so the engine or harness must outlive the driver.
GameDriver::GameDriver(TestEngine& engine) : step_([&engine] { engine.Step(); }) {}
GameDriver::GameDriver(PlayHarness& play) : step_([&play] { play.Step(); }) {}

void GameDriver::Step() {
    step_();
    // The gate is sampled after the frame, so each sample shows the state that frame left behind.
    Watch();
}

void GameDriver::WatchInput(kit::Game* game) {
    watched_ = platform::Ref<kit::Game>(game);
    watchStart_ = platform::Time::timeAsDouble();
    // A game its caller has already played from its start had its intro then.
    firstOpen_ = game && game->gameStarted ? 0.0f : -1.0f;
    shutSince_ = -1.0;
    longestShut_ = 0.0f;
    longestShutFrom_ = 0.0;
}

void GameDriver::Watch() {
    // Once the game has ended or gone, a shut gate is expected, so the running stretch is dropped,
    // while the longest one already measured is kept.
    if (!watched_ || watched_->gameEndTriggered) {
        shutSince_ = -1.0;
        return;
    }
    const double now = platform::Time::timeAsDouble();
    if (InputOpen()) {
        if (firstOpen_ < 0.0f) firstOpen_ = static_cast<float>(now - watchStart_);
        shutSince_ = -1.0;
        return;
    }
    // Until the gate first opens the wait belongs to the intro, which firstOpen_ measures, so it
    // does not count as a shut stretch.
    if (firstOpen_ < 0.0f) return;
    if (shutSince_ < 0.0) shutSince_ = now;
    const float shut = static_cast<float>(now - shutSince_);
    // The maximum is updated on every shut frame, not on reopening, so a gate that never opens
    // again is measured too.
    if (shut > longestShut_) {
        longestShut_ = shut;
        longestShutFrom_ = shutSince_;
    }
}

void GameDriver::Advance(float seconds) {
    // The small margin absorbs rounding in the summed frame times: for a 2 s advance, a clock at
    // 1.9999999 s already counts as done and no extra frame is played.
    const double end = platform::Time::timeAsDouble() + seconds - 1e-6;
    while (platform::Time::timeAsDouble() < end) Step();
}

bool GameDriver::RunUntil(const std::function<bool()>& predicate, float maxSeconds) {
    const double end = platform::Time::timeAsDouble() + maxSeconds;
    // The predicate is tested before the clock, so a condition that already holds costs no frame,
    // and one that comes true on the last frame still counts.
    while (!predicate()) {
        if (platform::Time::timeAsDouble() >= end) return false;
        Step();
    }
    return true;
}

void GameDriver::WaitForGestures() {
    // A gesture lasts a bounded number of frames, so this ends.
    while (platform::ScriptedInput::Busy()) Step();
}

void GameDriver::Tap(platform::Vector3 world, int holdFrames) {
    WaitForGestures();
    platform::ScriptedInput::TapWorld(world, holdFrames);
}

platform::Vector3 CentreOf(const platform::GameObject* object) {
    platform::Vector3 at = object->transform()->position();
    if (auto* collider = object->GetComponentInChildren<platform::Collider2D>())
        at = collider->bounds().center;
    return {at.x, at.y, 0.0f};
}

bool InputOpen() {
    InputManager* input = InputManager::instance();
    // Without an InputManager the gate counts as shut, so WaitForInput then runs to its limit and
    // returns false.
    return input && input->IsEnabled();
}

void GameDriver::TapObject(const platform::GameObject* object, int holdFrames) {
    if (object) Tap(CentreOf(object), holdFrames);
}

void GameDriver::Drag(const std::vector<platform::Vector3>& path, int frames) {
    WaitForGestures();
    platform::ScriptedInput::DragWorld(path, frames);
    WaitForGestures();
    // One more frame after the last gesture, so the game has had an update since then before the
    // caller looks at it.
    Step();
}

bool GameDriver::WaitForInput(float maxSeconds) {
    return RunUntil([] { return InputOpen(); }, maxSeconds);
}

SolverRegistration::SolverRegistration(Constants::GAMES game, GameSolver solver) {
    // A later registration for the same game replaces the earlier one.
    Registry()[game] = std::move(solver);
}

const GameSolver* SolverFor(Constants::GAMES game) {
    auto it = Registry().find(game);
    // Map entries do not move when others are added, so the pointer stays good after later
    // registrations.
    return it == Registry().end() ? nullptr : &it->second;
}

std::vector<Constants::GAMES> SolvedGames() {
    std::vector<Constants::GAMES> out;
    for (const auto& [game, solver] : Registry()) out.push_back(game);
    return out;
}

::testing::AssertionResult PlayToEnd(Constants::GAMES kind, kit::Game& game, GameDriver& driver,
                                     float maxSeconds) {
    const std::string name = ::ToString(kind);
    const GameSolver* solver = SolverFor(kind);
    if (!solver) return ::testing::AssertionFailure() << "no solver for " << name;
    EventManager* events = EventManager::instance();
    if (!events) return ::testing::AssertionFailure() << "no event hub while playing " << name;

    platform::GameObject* watchObject = platform::GameObject::Create("EndWatch");
    platform::DontDestroyOnLoad(watchObject);
    EndWatch* watch = watchObject->AddComponent<EndWatch>();
    watch->watched = game.gameObject();
    events->GameEnd.Subscribe(watch, &EndWatch::OnEnd);
    platform::Ref<EndWatch> watchRef(watch);
    platform::Ref<kit::Game> gameRef(&game);
    const double start = platform::Time::timeAsDouble();

    driver.WatchInput(&game);
    std::string why;
    const bool solved = (*solver)(game, driver, why);
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    if (!solved) {
        result = ::testing::AssertionFailure() << "the solver of " << name << " stopped: " << why;
    } else if (gameRef && !gameRef->gameEndTriggered) {
        // A game object that is already gone skips this check; the end event alone then decides.
        result = ::testing::AssertionFailure() << "the solver of " << name << " returned before GameEnd";
    } else {
        const float left = maxSeconds - static_cast<float>(platform::Time::timeAsDouble() - start);
        // At least one second is allowed even when the solver used up the time: 299.8 s of 300
        // leaves 0.2, raised to 1. If the listener vanishes, the wait stops and the play fails, as
        // the end can no longer be seen.
        if (!driver.RunUntil([&] { return !watchRef || watchRef->ended; }, left > 1.0f ? left : 1.0f) ||
            !watchRef)
            result = ::testing::AssertionFailure() << name << " never raised its end event";
    }
    // The gate is checked only after a successful play, so an earlier failure keeps its message. A
    // negative value means that input never opened.
    if (result && (driver.FirstInputOpen() < 0.0f || driver.FirstInputOpen() > kFirstInputWithin)) {
        result = ::testing::AssertionFailure()
                 << name << " first opened input " << driver.FirstInputOpen() << " s into the game";
    } else if (result && driver.LongestInputShut() > kLongestInputShut) {
        result = ::testing::AssertionFailure()
                 << name << " kept input off for " << driver.LongestInputShut() << " s from "
                 << driver.LongestInputShutFrom() - start << " s into the game";
    }
    // This also resets the timings, so it must come after the checks that read them.
    driver.WatchInput(nullptr);
    if (watchRef) {
        if (EventManager* e = EventManager::instance())
            e->GameEnd.Unsubscribe(watchRef.get(), &EndWatch::OnEnd);
        platform::Destroy(watchRef->gameObject());
    }
    return result;
}

}  // namespace testing_support

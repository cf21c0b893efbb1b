#pragma once
// Solvers play a game kind to its end as a child would: they work the right answer out from what the
// game shows and says (the prompt, the faces of its tiles), never from the game's own judgement, touch the
// screen with scripted fingers, make a child's wrong answers too, and fail the play, naming the round,
// when the game judges an answer otherwise than their own rule. Each game kind registers its solver under
// its GAMES value, so whole runs play whatever game comes; a run that meets a game with no solver fails
// and names it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "gamekit/Game.h"
#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace testing_support {

class PlayHarness;
class TestEngine;

// The clock and the fingers a solver plays with: a bare engine, or the play harness (whose window then
// shows every frame played).
class GameDriver {
public:
    explicit GameDriver(TestEngine& engine);
    explicit GameDriver(PlayHarness& play);

    void Step();
    void Advance(float seconds);
    bool RunUntil(const std::function<bool()>& predicate, float maxSeconds);

    // Waits for earlier scripted gestures to end, then taps a world point; the touch begins next frame.
    void Tap(platform::Vector3 world, int holdFrames = 2);
    // Taps the middle of the object's collider (its own or a child's), else its position.
    void TapObject(const platform::GameObject* object, int holdFrames = 2);
    // Waits for earlier gestures, drags through the world points over `frames` frames and steps until
    // the finger has lifted.
    void Drag(const std::vector<platform::Vector3>& path, int frames = 20);
    // Steps until no scripted gesture is left to play.
    void WaitForGestures();
    // Steps until the shared input gate is open; false when maxSeconds ran out.
    bool WaitForInput(float maxSeconds = 10.0f);

    // Watches the input gate on every frame while `game` is live and has not ended: when it first
    // opened (0 for a game that had already started), and, after that, the longest stretch of game time it
    // stayed shut and when that began. Null stops watching.
    void WatchInput(kit::Game* game);
    float FirstInputOpen() const { return firstOpen_; }
    float LongestInputShut() const { return longestShut_; }
    double LongestInputShutFrom() const { return longestShutFrom_; }

private:
    void Watch();

    std::function<void()> step_;
    platform::Ref<kit::Game> watched_;
    double watchStart_ = 0.0;
    float firstOpen_ = -1.0f;
    double shutSince_ = -1.0;
    float longestShut_ = 0.0f;
    double longestShutFrom_ = 0.0;
};

// Where a finger touches an object: the middle of its collider (its own or a child's), else its
// position; z is 0.
platform::Vector3 CentreOf(const platform::GameObject* object);
// Whether the shared input gate is open.
bool InputOpen();

// What a game kind lets a player read of its state (its own view struct, which the game derives from),
// or null when the game is of another kind. Solvers include the view, not the game.
template <class View>
const View* ViewOf(const kit::Game& game) {
    return dynamic_cast<const View*>(&game);
}

// What the question banner shows now.
std::string BannerText(const kit::Game& game);
// The banner's words in lower case, without punctuation.
std::vector<std::string> BannerWords(const kit::Game& game);

// The verdicts a game gives, seen as a child's knack score moves: every answer steps the score of the
// game's own skill up (right) or down (wrong). Counted from construction or the last Mark().
class VerdictListener;
class Verdicts {
public:
    enum class Verdict { NONE, RIGHT, WRONG };

    explicit Verdicts(kit::Game& game);
    ~Verdicts();
    Verdicts(const Verdicts&) = delete;
    Verdicts& operator=(const Verdicts&) = delete;

    void Mark();
    int Rights() const;
    int Wrongs() const;
    // WRONG once any step went down since Mark(), else RIGHT once one went up, else NONE.
    Verdict Now() const;
    // Steps until a verdict has come since Mark() or `seconds` ran out.
    Verdict Await(GameDriver& driver, float seconds = 5.0f);

    // Checks a verdict against the solver's own: true when the game judged `answer` as the solver did
    // (`right`); else `why` names the round and what the game made of it. With `mustJudge`, no verdict at
    // all is a disagreement too.
    static bool Agrees(Verdict got, bool right, const std::string& round, const std::string& answer,
                       std::string& why, bool mustJudge = true);

private:
    platform::Ref<VerdictListener> listener_;
    int rightsAtMark_ = 0;
    int wrongsAtMark_ = 0;
};

// Plays `game` from where it stands until it has called GameEnd (gameEndTriggered). Returns false with
// `why` set when it cannot go on (no answer came in time, a state it does not know).
using GameSolver = std::function<bool(kit::Game& game, GameDriver& driver, std::string& why)>;

// Registers a solver at static initialisation:
//   const SolverRegistration kMazeSolver{Constants::GAMES::MAZE, SolveMaze};
struct SolverRegistration {
    SolverRegistration(Constants::GAMES game, GameSolver solver);
};

// The solver of a game kind, or null.
const GameSolver* SolverFor(Constants::GAMES game);
std::vector<Constants::GAMES> SolvedGames();

// Solves the game, then steps until its end event (EventManager's GameEnd for its object) has been
// raised, all within maxSeconds of game time. A failure names the game and says what stalled. So does
// input left off with no way on: the gate first opening later than kFirstInputWithin seconds into the
// game (its intro), or, once open, shut for more than kLongestInputShut seconds before the game ended.
inline constexpr float kFirstInputWithin = 20.0f;
inline constexpr float kLongestInputShut = 20.0f;
::testing::AssertionResult PlayToEnd(Constants::GAMES kind, kit::Game& game, GameDriver& driver,
                                     float maxSeconds = 300.0f);

}  // namespace testing_support

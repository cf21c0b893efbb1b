#pragma once
// The play harness: boots the real first scene headlessly on an asset pack (the default pack unless
// told) with a temporary data folder and a seeded random source, steps the clock at 1/60 s, taps at
// world points or on objects, finds objects and tiles, runs until a condition or a time cap, and takes
// screenshots of what a window would show.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "platform/math/Math.h"
#include "platform/render/Window.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace kit {
class Game;
}
struct GameSelectView;
class GameTile;
class MonkeyButton;

namespace testing_support {

struct PlayOptions {
    unsigned seed = 1234;
    int width = 1280;
    int height = 720;
    std::string packDir;  // empty: the default pack of the build
    bool window = false;  // draw every frame in a real window (SDL) instead of headless
    bool vsync = false;   // in a window: wait for the display at each present, as the game does
    // In a window: the renderer as `game --renderer` takes it; empty: GAME_RENDERER, else the data
    // folder's settings key, else auto.
    std::string renderer;
};

class PlayHarness {
public:
    explicit PlayHarness(PlayOptions options = {});
    ~PlayHarness();
    PlayHarness(const PlayHarness&) = delete;
    PlayHarness& operator=(const PlayHarness&) = delete;

    // Whether the build made the default pack (tests skip without it).
    static bool DefaultPackExists();

    // Loads the first scene and runs until the home screen is on or `maxSeconds` ran out.
    bool Boot(float maxSeconds = 12.0f);
    // The stand-in home screen of the tests (one button: a default player, then the game scene) is
    // registered when the build has no home screen yet; true when it was.
    static bool EnsureHomeScreen();
    // Taps the stand-in home screen's button (or, on the real one, makes a default player active and
    // goes to the game scene the way a player button does).
    void StartAsDefaultPlayer();

    // ---- time
    void Step() { Step(TestEngine::kFrame); }
    // One frame of `dt` seconds (a clock that does not step evenly, as a window's).
    void Step(float dt);
    // Called after every step with the wall-clock seconds it took (frame timing); empty: nothing.
    void SetStepTimer(std::function<void(double)> timer) { stepTimer_ = std::move(timer); }
    void Advance(float seconds);
    bool RunUntil(const std::function<bool()>& predicate, float maxSeconds);

    // ---- touches
    void TapWorld(platform::Vector3 world, int holdFrames = 2);
    // Taps the middle of the object's collider (its own or its first child's), else its position.
    void TapObject(const platform::GameObject* object, int holdFrames = 2);

    // ---- finding
    static platform::GameObject* FindObject(const std::string& name);
    template <class T>
    static T* Find() {
        return platform::FindObjectOfType<T>();
    }
    template <class T>
    static std::vector<T*> FindAll() {
        return platform::FindObjectsOfType<T>();
    }
    // The topic screen in the scene, as far as a player reads it, or null.
    static const GameSelectView* TopicScreen();
    static kit::Game* TopicScreenGame();
    // The active tile whose GetStringValue() equals `value`, or null.
    static GameTile* FindTileByValue(const std::string& value);
    static std::string ActiveScene();

    // ---- runs
    // Runs until the topic screen's three notebooks can be tapped; the topic's one, or null.
    MonkeyButton* WaitForNotebook(Constants::GAME_CATEGORIES topic, float maxSeconds = 20.0f);
    // Taps the topic's notebook once it can be tapped; false when it never could.
    bool OpenTopic(Constants::GAME_CATEGORIES topic);
    // What the run controller shows now (the topic screen, a game or the sticker-book step), or null.
    static platform::GameObject* CurrentScreen();
    // Runs until a mini-game other than `after` is on screen; null when the sticker-book step or the
    // topic screen came instead, or maxSeconds ran out.
    kit::Game* WaitForGame(const kit::Game* after = nullptr, float maxSeconds = 60.0f);
    // The kind of the game on screen: the id the queue handed out last.
    static Constants::GAMES CurrentGameKind();
    // Plays the game on screen to its end event with its kind's solver (tests/support/GameSolver.h).
    ::testing::AssertionResult PlayGameOnScreen(kit::Game& game, float maxSeconds = 300.0f);
    // The topic's first-play run becomes exactly these games (a fresh player's first run plays them).
    static void ForceFirstRun(Constants::GAME_CATEGORIES topic, const std::vector<Constants::GAMES>& games);
    // From the first scene to the first of `games`: boots, starts as the default player, sets every knack
    // score for `difficulty` (0 leaves them), makes the topic's first run `games`, opens the topic and
    // waits for the game. Null, with a failure naming the step, when a step did not come.
    kit::Game* OpenGame(Constants::GAME_CATEGORIES topic, const std::vector<Constants::GAMES>& games,
                        int difficulty = 0);
    // Every knack score of the active player; games take difficulty 1 below 10, 2 below 20, else 3.
    static void SetAllKnackScores(float score);
    static float ScoreForDifficulty(int difficulty) {
        return difficulty <= 1 ? 0.0f : difficulty == 2 ? 15.0f : 25.0f;
    }
    // Whether the scene is on and no wipe runs.
    static bool Settled(const std::string& scene);

    // ---- pictures
    // Draws the last frame in software and writes it as PNG.
    bool Screenshot(const std::string& path);

    TestEngine& engine() { return engine_; }
    // What the frames are presented to: the real window, or the headless one without it.
    platform::Window& window() { return *window_; }
    platform::LogCapture& log() { return engine_.log(); }

private:
    TestEngine engine_;
    std::unique_ptr<platform::Window> window_;
    std::function<void(double)> stepTimer_;
};

}  // namespace testing_support

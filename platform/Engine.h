#pragma once
// The frame loop. One engine at a time; the backend (window or headless) decides the step.
// Frame order: clock, EarlyFrame hooks (input, asset and template completions), Physics hooks,
// Start, Update, routines and delayed calls, PostUpdate hooks (tweens), LateUpdate, Render hooks,
// end-of-frame routines, EndOfFrame hooks, destruction, scene loads.

#include <functional>
#include <string>
#include <vector>

namespace platform {

enum class FramePhase { EarlyFrame, Physics, PostUpdate, Render, EndOfFrame };

class Engine;

// Subsystems install their frame hooks into every engine that starts, from a static initialiser.
struct EngineModule {
    EngineModule(const char* name, std::function<void(Engine&)> install);
};

// State that outlives objects but not the engine (a cache, a shared cooldown, the one instance of a
// kind): `reset` runs when an engine starts and again when it has shut down, so no engine, and no test,
// sees what the one before left. Declare it at namespace scope, beside the state it resets.
struct EngineReset {
    EngineReset(const char* name, std::function<void()> reset);
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* instance();

    // One frame: dt seconds of game clock (before time scale); realDt < 0 means the same as dt.
    void Step(float dt, float realDt = -1.0f);

    // Lower order runs first within a phase.
    int AddFrameHook(FramePhase phase, std::function<void()> fn, int order = 0);
    void RemoveFrameHook(int id);
    // Runs when the engine shuts down, before objects are destroyed (after, with afterObjects).
    void AddShutdownHook(std::function<void()> fn, bool afterObjects = false);

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    bool headless = true;

private:
    struct Hook {
        int id;
        FramePhase phase;
        int order;
        std::function<void()> fn;
    };
    void RunPhase(FramePhase phase);

    std::vector<Hook> hooks_;
    std::vector<std::function<void()>> shutdownHooks_;
    std::vector<std::function<void()>> lateShutdownHooks_;
    int nextHookId_ = 1;
    bool quitRequested_ = false;
};

}  // namespace platform

/*
 * Runs the frame loop and brings an engine up and down. Static EngineModule and EngineReset
 * objects fill one shared list; the constructor walks it so that each entry can add its frame and
 * shutdown hooks. Step then advances the clock and runs the hooks of each phase between the
 * built-in stages, and the destructor takes things down in a fixed order.
 */
#include "platform/Engine.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "platform/scene/World.h"
#include "platform/time/Routine.h"
#include "platform/time/Time.h"

namespace platform {

namespace {
Engine* current = nullptr;

struct ModuleEntry {
    const char* name;
    std::function<void(Engine&)> install;
};
std::vector<ModuleEntry>& Modules() {
    // Built on first use: modules register from static initialisers in other source files, and the
    // language leaves the order between those open.
    static std::vector<ModuleEntry> m;
    return m;
}
}  // namespace

EngineModule::EngineModule(const char* name, std::function<void(Engine&)> install) {
    Modules().push_back({name, std::move(install)});
}

EngineReset::EngineReset(const char* name, std::function<void()> reset) {
    Modules().push_back({name, [reset = std::move(reset)](Engine& engine) {
                             reset();
                             engine.AddShutdownHook(reset, true);
                         }});
}

Engine::Engine() {
    if (current) Log::Error("A second engine was started; the first one is replaced");
    current = this;
    detail::ResetClock();
    for (auto& m : Modules()) detail::Guarded(m.name, [&] { m.install(*this); });
}

Engine::~Engine() {
    for (auto& fn : shutdownHooks_) detail::Guarded("shutdown", fn);
    detail::StopAllRoutinesForShutdown();
    detail::DestroyAllObjects(true);
    // Catches routines started while the objects were being destroyed.
    detail::StopAllRoutinesForShutdown();
    detail::ResetScenes();
    detail::ResetTemplateLoads();
    for (auto& fn : lateShutdownHooks_) detail::Guarded("shutdown", fn);
    detail::ResetClock();
    // An engine that was replaced must not clear the pointer to its successor.
    if (current == this) current = nullptr;
}

Engine* Engine::instance() { return current; }

int Engine::AddFrameHook(FramePhase phase, std::function<void()> fn, int order) {
    int id = nextHookId_++;
    hooks_.push_back({id, phase, order, std::move(fn)});
    // The stable sort keeps hooks of equal phase and order in the sequence they were added.
    std::stable_sort(hooks_.begin(), hooks_.end(), [](const Hook& a, const Hook& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    return id;
}

void Engine::RemoveFrameHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::AddShutdownHook(std::function<void()> fn, bool afterObjects) {
    (afterObjects ? lateShutdownHooks_ : shutdownHooks_).push_back(std::move(fn));
}

void Engine::RunPhase(FramePhase phase) {
    // Hooks may add or remove hooks while they run, so the phase works on copies. One added now
    // waits for the phase's next run; one removed now still runs this time.
    std::vector<Hook> snapshot;
    for (auto& h : hooks_)
        if (h.phase == phase) snapshot.push_back(h);
    for (auto& h : snapshot) detail::Guarded("frame hook", h.fn);
}

void Engine::Step(float dt, float realDt) {
    detail::AdvanceClock(dt, realDt < 0 ? dt : realDt);
    RunPhase(FramePhase::EarlyFrame);
    detail::ProcessTemplateLoads();
    RunPhase(FramePhase::Physics);
    detail::RunStarts();
    detail::RunUpdates();
    detail::TickRoutines();
    detail::TickInvokes();
    RunPhase(FramePhase::PostUpdate);
    detail::RunLateUpdates();
    RunPhase(FramePhase::Render);
    detail::TickEndOfFrameRoutines();
    RunPhase(FramePhase::EndOfFrame);
    detail::ProcessDestroyQueue();
    detail::ProcessSceneLoads();
    detail::EndFrameCleanup();
}

}  // namespace platform

// The usage-reporting switch-off.

#include "core/AnalyticsDisabler.h"

#include "platform/Engine.h"
#include "platform/log/Log.h"

namespace {
bool switchedOff = false;

// Engines start before any scene loads; tests start many, a launch runs the switch-off once.
const platform::EngineModule kAnalyticsOff("analytics-off", [](platform::Engine&) {
    AnalyticsDisabler::OnRuntimeMethodBeforeSceneLoad();
});
}  // namespace

void AnalyticsDisabler::OnRuntimeMethodBeforeSceneLoad() {
    if (switchedOff) return;
    switchedOff = true;
    platform::Log::Info("Disabling all Analytics Calls to ensure privacy.");
    // Analytics, device statistics, initialisation on start-up, the user-tracking limit and
    // performance reporting: this engine has none of them to switch.
}

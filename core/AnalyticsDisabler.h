#pragma once
// Switches off the engine's own usage and performance reporting once, before the first scene loads.
// This engine reports nothing, so only the log line stands for the switches.

#include "platform/scene/Component.h"

class AnalyticsDisabler : public platform::Component {
public:
    // Run by the engine at start-up, once per launch.
    static void OnRuntimeMethodBeforeSceneLoad();
};

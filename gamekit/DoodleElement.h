#pragma once
// A decoration whose shader animates by time: each doodle gets its own material copy with a random
// "TimeOffset", so neighbouring doodles wobble out of step.

#include "platform/scene/Component.h"

class DoodleElement : public platform::Component {
public:
    static constexpr const char* kTimeOffsetProperty = "TimeOffset";
    static constexpr float kMaxTimeOffset = 20.0f;

protected:
    void Awake() override;
};

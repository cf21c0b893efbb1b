#pragma once
// A bird whose looping animation starts at its own point of the cycle, so a flock does not flap in step.

#include "platform/scene/Component.h"

class Bird : public platform::Component {
public:
    float cycleOffset = 0;  // fraction of the cycle, 0..1

protected:
    void Start() override;
};

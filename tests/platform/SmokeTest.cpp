#include <gtest/gtest.h>

#include "platform/Engine.h"

TEST(Smoke, EngineSteps) {
    platform::Engine e;
    e.Step(1.0f / 60);
}

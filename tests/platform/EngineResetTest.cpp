// State reset with the engine: every engine starts with it at its first value and leaves it there when it
// shuts down, so nothing one test leaves behind reaches the next.

#include <gtest/gtest.h>

#include "platform/Engine.h"

namespace {
float cooldown = -1.0f;
const platform::EngineReset kCooldownReset("test cooldown", [] { cooldown = -1.0f; });
}  // namespace

TEST(EngineResetTest, EveryEngineStartsAndEndsWithTheFirstValue) {
    cooldown = 5.0f;  // left by code that ran before any engine
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        {
            platform::Engine engine;
            EXPECT_EQ(cooldown, -1.0f) << "a new engine starts clean";
            cooldown = 7.0f;
        }
        EXPECT_EQ(cooldown, -1.0f) << "a shut-down engine leaves nothing for the next";
    }
}

// The SDL device opens on SDL's dummy driver and drains the mixer from its own thread.

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/backend/sdl/SdlAudio.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

TEST(SdlAudioTest, OpensTheDummyDeviceAndClosesCleanly) {
    testing_support::TestEngine engine;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SdlAudio::Register();
    const bool opened = Audio::Init(true);
    if (!opened) {
        Audio::SetDeviceFactory(nullptr);
        GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
    EXPECT_TRUE(Audio::hasDevice());
    EXPECT_EQ(engine.log().Count("running silent"), 0);
    Audio::Shutdown();
    EXPECT_FALSE(Audio::hasDevice());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);  // the subsystem it started is stopped again
    Audio::SetDeviceFactory(nullptr);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
}

}  // namespace
}  // namespace platform

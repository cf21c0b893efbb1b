// A small scene (layers, a mask, text, a line, shapes, a particle burst, a screen-space overlay)
// rendered headless and compared with tests/golden/render_scene.png. GAME_UPDATE_GOLDEN=1 rewrites it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/backend/headless/HeadlessWindow.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTestScene.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

// Steps the scene, draws the last presented frame in software and compares it pixel by pixel, with
// room for small differences.
TEST(GoldenSceneTest, SceneMatchesTheCommittedPicture) {
    testing_support::TestEngine engine;
    HeadlessWindow window({"golden", 640, 360});
    BuildRenderTestScene();
    for (int i = 0; i < 30; ++i) {  // half a second: the burst spreads
        engine.Step();
        // Each frame is presented after its step, and only the last one is rendered below.
        window.Present(RenderSystem::CurrentFrame());
    }
    const SoftwareRenderer& r = window.RenderLastFrame();
    const std::string golden = std::string(GAME_SOURCE_DIR) + "/tests/golden/render_scene.png";
    const std::string actual = std::string(GAME_BINARY_DIR) + "/render_scene_actual.png";
    const char* update = std::getenv("GAME_UPDATE_GOLDEN");
    // A run that rewrites the picture ends as skipped, so it cannot be mistaken for a passed
    // comparison.
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(r.SavePng(golden));
        GTEST_SKIP() << "golden picture rewritten: " << golden;
    }
    const Image expected = Png::Read(golden);
    ASSERT_FALSE(expected.empty()) << "missing " << golden << " (run with GAME_UPDATE_GOLDEN=1)";
    // The sizes must agree first, because the loop uses the expected picture's offsets to index
    // the rendered pixels.
    ASSERT_EQ(expected.width, r.width());
    ASSERT_EQ(expected.height, r.height());
    int differing = 0;
    // Pixels are four bytes each. The largest difference among the first three channels decides,
    // alpha is ignored, and a difference of exactly 10 still passes.
    for (size_t i = 0; i < expected.pixels.size(); i += 4) {
        int worst = 0;
        for (size_t k = 0; k < 3; ++k)
            worst = std::max(worst, std::abs(expected.pixels[i + k] - r.pixels()[i + k]));
        differing += worst > 10;
    }
    // For 640 x 360 this is 230400 / 200 = 1152 pixels.
    const int allowed = r.width() * r.height() / 200;  // 0.5 %
    if (differing > allowed) r.SavePng(actual);
    EXPECT_LE(differing, allowed) << "pixels differ from " << golden << "; this run: " << actual;
}

}  // namespace
}  // namespace platform

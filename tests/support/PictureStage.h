#pragma once
// A gtest fixture for tests that draw from the default pack: a fresh engine, the pack loaded into the
// main catalogue (the case is skipped when the build has no pack), a frame pump that lets the loader's
// worker finish between frames, the main camera at a given size, colour and position, and a picture of
// the frame saved to the build folder for a person to look at.
//   void SetUp() override {
//       PictureStage::SetUp();
//       if (IsSkipped() || HasFatalFailure()) return;
//       AddCamera(5.0f, platform::Color(0.93f, 0.96f, 1.0f, 1.0f), {0, 0, -10});
//   }

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/backend/headless/HeadlessWindow.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "support/TestEngine.h"

namespace testing_support {

class PictureStage : public ::testing::Test {
protected:
    void SetUp() override;
    // Steps frames until `done` holds, at most `frames` of them; false when it never did.
    bool Pump(const std::function<bool()>& done, int frames = 600);
    // An orthographic camera tagged as the main one.
    platform::Camera* AddCamera(float orthographicSize, platform::Color background,
                                platform::Vector3 position);
    // Steps a frame, draws it in `window` and saves it as `file` in the build folder.
    const platform::SoftwareRenderer& Shoot(platform::HeadlessWindow& window, const std::string& file);
    // The share of pixels (every second one each way) that differ from the top-left one, the background.
    static float DrawnShare(const platform::SoftwareRenderer& picture);

    TestEngine engine;
};

}  // namespace testing_support

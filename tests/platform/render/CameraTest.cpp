// Orthographic camera conversions at phone and tablet aspects, and the main-camera choice.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

struct ScreenSize {
    int width;
    int height;
};

// Runs each test at several screen sizes. The size is static state, so TearDown sets it back to
// 1280 x 720 for the tests that follow.
class CameraAspectTest : public ::testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override { Screen::SetSize(GetParam().width, GetParam().height); }
    void TearDown() override { Screen::SetSize(1280, 720); }
    testing_support::TestEngine engine;
};

TEST_P(CameraAspectTest, ConversionsRoundTripAndMatchTheViewEdges) {
    const float w = static_cast<float>(GetParam().width);
    const float h = static_cast<float>(GetParam().height);
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({2, -1, -10});
    Camera* cam = go->AddComponent<Camera>();
    cam->orthographicSize = 5;
    ASSERT_EQ(Camera::main(), cam);
    EXPECT_FLOAT_EQ(cam->aspect(), w / h);

    // Size 5 is half the view's height, and the width follows the aspect. On 1024 x 768 this gives
    // 5 * 1024 / 768 = 6.67, so the view runs from x -4.67 to 8.67 around the camera's x of 2.
    const float halfW = 5 * w / h;
    struct Case {
        Vector3 screen;
        Vector3 world;
    };
    // Pixel y counts upwards: 0 is the bottom edge at -1 - 5 = -6 and h is the top edge at 4.
    // Three quarters of the height is therefore -6 + 7.5 = 1.5.
    const Case cases[] = {
        {{0, 0, 0}, {2 - halfW, -6, -10}},
        {{w, h, 0}, {2 + halfW, 4, -10}},
        {{w / 2, h / 2, 10}, {2, -1, 0}},  // z is the distance in front of the camera
        {{w / 4, h * 0.75f, 0}, {2 - halfW / 2, 1.5f, -10}},
    };
    for (const auto& c : cases) {
        const Vector3 world = cam->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(world.x, c.world.x, 1e-3f);
        EXPECT_NEAR(world.y, c.world.y, 1e-3f);
        EXPECT_NEAR(world.z, c.world.z, 1e-3f);
        const Vector3 back = cam->WorldToScreenPoint(world);
        // One world unit covers 76.8 to 108 pixels at these sizes, so 0.01 pixel is a tighter
        // limit than the 0.001 units allowed above.
        EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
        // The frame's view maps the same world point to the same pixel.
        const Vector2 px = cam->View().Apply({world.x, world.y});
        EXPECT_NEAR(px.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(px.y, c.screen.y, 1e-2f);
    }
    // Viewport coordinates run from 0 to 1 whatever the pixel size, so (1, 1) is the top right
    // corner.
    const Vector3 topRight = cam->ViewportToWorldPoint({1, 1, 0});
    EXPECT_NEAR(topRight.x, 2 + halfW, 1e-3f);
    EXPECT_NEAR(topRight.y, 4, 1e-3f);
}

// The name generator gives each case a suffix such as 1024x768. Suffixes must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Aspects, CameraAspectTest,
                         ::testing::Values(ScreenSize{1024, 768}, ScreenSize{1920, 1080},
                                           ScreenSize{2340, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// An untagged camera is only the fallback: it is chosen while no enabled camera has the tag, and
// again as soon as the tagged one is disabled.
TEST(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    testing_support::TestEngine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* plain = GameObject::Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), plain);
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    Camera* tagged = go->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), plain);
    // Deactivating the object rules a camera out just as disabling the component does, which
    // leaves none to choose.
    plain->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace platform

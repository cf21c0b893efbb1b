// Canvas modes: overlay canvases draw after the world by sort order; a camera canvas lies in front
// of its camera in world units, sorts among the world's renderers and takes taps through the camera.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestKit.h"

namespace platform::ui {
namespace {

using testkit::Add;
using testkit::Finger;
using testkit::MakeCanvas;
using testkit::MakeRect;

class CanvasModesTest : public ::testing::Test {
protected:
    testing_support::TestEngine engine;
    testkit::ScreenSize screen{800, 600};
    Finger finger{engine};
    Camera* camera = nullptr;

    void SetUp() override {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({1, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 3.0f;  // 100 pixels per world unit
    }

    // Index in draw order of the item using this texture in a list.
    static int DrawIndex(const DrawList& list, const std::shared_ptr<Texture>& tex) {
        for (size_t i = 0; i < list.order().size(); ++i)
            if (list.items()[list.order()[i]].texture == tex) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(CanvasModesTest, OverlayCanvasesDrawAfterTheWorldBySortOrder) {
    const auto low = Texture::Create(1, 1, {255, 0, 0, 255});
    const auto high = Texture::Create(1, 1, {0, 255, 0, 255});
    Canvas* a = MakeCanvas("a", 3);
    Canvas* b = MakeCanvas("b", -1);  // made later, sorted lower
    auto* ia = Add<Image>(MakeRect("in a", a->transform(), {100, 100}));
    ia->sprite = Sprite::Create(high);
    auto* ib = Add<Image>(MakeRect("in b", b->transform(), {100, 100}));
    ib->sprite = Sprite::Create(low);
    engine.Step();
    const DrawList& screenList = RenderSystem::screenList();
    EXPECT_LT(DrawIndex(screenList, low), DrawIndex(screenList, high));
    EXPECT_EQ(-1, DrawIndex(RenderSystem::worldList(), high));
    // Pixels: the 100 x 100 box sits at the screen centre.
    const DrawVertex& v = screenList.vertices()[screenList.items()[screenList.order().back()].firstVertex];
    EXPECT_NEAR(350, v.position.x, 0.01f);
    EXPECT_NEAR(250, v.position.y, 0.01f);
}

TEST_F(CanvasModesTest, CameraCanvasSortsWithTheWorldAndTakesTapsThroughItsCamera) {
    Canvas* canvas = MakeCanvas("camera canvas");
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->sortingOrder = 5;
    const auto uiTex = Texture::Create(1, 1, {0, 0, 255, 255});
    RectTransform* rt = MakeRect("button", canvas->transform(), {100, 100});
    Add<Image>(rt)->sprite = Sprite::Create(uiTex);
    auto* button = Add<Button>(rt);
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });

    const auto below = Texture::Create(1, 1, {255, 255, 0, 255});
    const auto above = Texture::Create(1, 1, {255, 0, 255, 255});
    GameObject* under = GameObject::Create("under");
    auto* su = under->AddComponent<SpriteRenderer>();
    su->sprite = Sprite::Create(below);
    su->sortingOrder = 0;
    GameObject* over = GameObject::Create("over");
    auto* so = over->AddComponent<SpriteRenderer>();
    so->sprite = Sprite::Create(above);
    so->sortingOrder = 30;  // e.g. a sticker lifted over the tray
    engine.Step();

    const DrawList& world = RenderSystem::worldList();
    ASSERT_NE(-1, DrawIndex(world, uiTex));
    EXPECT_LT(DrawIndex(world, below), DrawIndex(world, uiTex));
    EXPECT_LT(DrawIndex(world, uiTex), DrawIndex(world, above));
    EXPECT_EQ(-1, DrawIndex(RenderSystem::screenList(), uiTex));

    // 100 pixels are one world unit; the canvas centre is the camera's.
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    EXPECT_NEAR(0.5f, corners[0].x, 1e-4f);
    EXPECT_NEAR(-0.5f, corners[0].y, 1e-4f);
    EXPECT_NEAR(1.5f, corners[2].x, 1e-4f);
    EXPECT_NEAR(90.0f, corners[0].z, 1e-4f);

    finger.Tap({400, 300});
    EXPECT_EQ(1, clicks);
    finger.Tap({460, 300});  // beside it
    EXPECT_EQ(1, clicks);
}

}  // namespace
}  // namespace platform::ui

// Tap raycaster: the top-most collider under a point, through the camera, and switched off.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2DRaycaster.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

// Fixture with one camera at the origin of the x-y plane, seeing x from -4 to 4 and y from -3 to
// 3, with the raycaster on the same object.
class Physics2DRaycasterTest : public ::testing::Test {
protected:
    testing_support::TestEngine engine;
    Physics2DRaycaster* raycaster = nullptr;

    // The screen size is static state that outlives a test. These initialisers run before SetUp
    // changes it, so TearDown can put the earlier size back.
    int savedWidth = Screen::width();
    int savedHeight = Screen::height();

    void SetUp() override {
        Screen::SetSize(800, 600);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 3.0f;  // 8 x 6 world units on 800 x 600 pixels
        raycaster = cam->AddComponent<Physics2DRaycaster>();
    }
    void TearDown() override { Screen::SetSize(savedWidth, savedHeight); }

    // Makes a collider of 2 x 2 units, reaching 1 unit each way from the position. Without a layer
    // no SpriteRenderer is added and the order argument has no effect.
    static BoxCollider2D* Tile(const std::string& name, Vector3 position, const char* layer = nullptr,
                               int order = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        if (layer) {
            auto* r = go->AddComponent<SpriteRenderer>();
            r->SetSortingLayerName(layer);
            r->sortingOrder = order;
        }
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = {2, 2};
        return box;
    }
};

// Every tile covers (0.5, 0.5), so only the sorting decides. Sticker beats Default despite order
// -5, and BGLayer stays last despite order 100 and the nearest z. Order 3 puts "ordered" above the
// tiles without a renderer, z -1 comes next, and at equal z the later creation wins.
TEST_F(Physics2DRaycasterTest, TopMostByLayerOrderDepthThenCreation) {
    BoxCollider2D* bare = Tile("bare", {0, 0, 0});
    BoxCollider2D* later = Tile("later", {0, 0, 0});
    BoxCollider2D* nearer = Tile("nearer", {0, 0, -1});
    BoxCollider2D* ordered = Tile("ordered", {0, 0, 5}, "Default", 3);
    BoxCollider2D* sticker = Tile("sticker", {0, 0, 9}, "Sticker", -5);
    BoxCollider2D* background = Tile("background", {0, 0, -9}, "BGLayer", 100);

    EXPECT_EQ(raycaster->RaycastAll({0.5f, 0.5f}),
              (std::vector<Collider2D*>{sticker, ordered, nearer, later, bare, background}));
    EXPECT_EQ(raycaster->Raycast({0.5f, 0.5f}), sticker);
    // The tiles end at x = 1, so a point at 3.5 misses them all.
    EXPECT_EQ(raycaster->Raycast({3.5f, 0}), nullptr);
}

TEST_F(Physics2DRaycasterTest, ScreenPointsGoThroughTheCamera) {
    BoxCollider2D* right = Tile("right", {3, 2, 0});
    // Pixel (700, 500) is world (3, 2) for an 8 x 6 view centred on the origin.
    EXPECT_EQ(raycaster->RaycastScreen({700, 500}), right);
    // The centre pixel is world (0, 0), outside the tile, which spans x 2 to 4 and y 1 to 3.
    EXPECT_EQ(raycaster->RaycastScreen({400, 300}), nullptr);
}

TEST_F(Physics2DRaycasterTest, SwitchedOffRaycasterAndCollidersHitNothing) {
    BoxCollider2D* tile = Tile("tile", {0, 0, 0});
    raycaster->SetEnabled(false);
    EXPECT_EQ(raycaster->Raycast({0, 0}), nullptr);
    EXPECT_EQ(raycaster->RaycastScreen({400, 300}), nullptr);
    // Switching back on proves that the misses above came from the raycaster's state and not from
    // the tile's placement.
    raycaster->SetEnabled(true);
    EXPECT_EQ(raycaster->Raycast({0, 0}), tile);
    tile->SetEnabled(false);
    EXPECT_EQ(raycaster->Raycast({0, 0}), nullptr);
}

}  // namespace
}  // namespace platform

// Sprite renderers in the frame build: geometry, flips, slicing, bounds and what gets drawn.
#include <gtest/gtest.h>

#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

// Puts sprite renderers into a small scene, builds frames and checks the draw list that comes out.
// Make creates an object carrying the shared box sprite, RenderSystem::BuildFrame turns the scene
// into items and vertices, and Corners copies one item's vertices back. A changed property shows
// up in the list after the next BuildFrame, so the tests build again after each round of edits.
// Where drawing order matters, the list's order() is read instead of the item index.
struct SpriteRendererTest : ::testing::Test {
    testing_support::TestEngine engine;
    // 200x100 pixels at 100 per unit: 2 x 1 units, pivot at the bottom-left quarter.
    std::shared_ptr<Sprite> sprite = Sprite::Create(Texture::Create(200, 100), {0.25f, 0.5f}, 100.0f, "box");

    SpriteRenderer* Make(const std::string& name, Transform* parent = nullptr) {
        auto* sr = GameObject::Create(name, parent)->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        return sr;
    }
    // The argument indexes items(), not a place in the drawing order, and it isn't range-checked,
    // so a frame holding that item must have been built. Positions are copied out, so the result
    // outlives the next BuildFrame.
    std::vector<Vector3> Corners(int item) {
        const auto& list = RenderSystem::worldList();
        const auto& it = list.items()[static_cast<size_t>(item)];
        std::vector<Vector3> out;
        for (std::uint32_t i = 0; i < it.vertexCount; ++i)
            out.push_back(list.vertices()[it.firstVertex + i].position);
        return out;
    }
};

TEST_F(SpriteRendererTest, QuadFollowsPivotTransformAndFlip) {
    SpriteRenderer* sr = Make("a");
    sr->transform()->SetPosition({10, 0, 0});
    sr->transform()->SetLocalScale({2, 2, 1});
    RenderSystem::BuildFrame();
    auto c = Corners(0);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0], Vector3(10 - 1, -1, 0));  // bottom-left: pivot 0.25 of 2 units, scaled by 2
    EXPECT_EQ(c[2], Vector3(10 + 3, 1, 0));   // top-right
    // The bounds must agree with the scaled quad: 10 - 1 = 9 on the left and 10 + 3 = 13 on the
    // right.
    Bounds b = sr->bounds();
    EXPECT_NEAR(b.min().x, 9, 1e-4f);
    EXPECT_NEAR(b.max().x, 13, 1e-4f);

    sr->flipX = true;
    RenderSystem::BuildFrame();
    c = Corners(0);
    // Corner order follows the sprite, not the screen: the left edge, 1 unit left of the pivot,
    // lands 1 unit right of it, and the right edge goes from +3 to -3. So c[0] now lies to the
    // right of c[2].
    EXPECT_EQ(c[0], Vector3(10 + 1, -1, 0));  // mirrored about the pivot
    EXPECT_EQ(c[2], Vector3(10 - 3, 1, 0));
}

TEST_F(SpriteRendererTest, SlicedKeepsBordersAndStretchesTheMiddle) {
    auto framed = Sprite::Create(Texture::Create(100, 100), Rect(0, 0, 100, 100), {0.5f, 0.5f}, 100.0f,
                                 Vector4{20, 20, 20, 20}, "frame");
    SpriteRenderer* sr = Make("panel");
    sr->sprite = framed;
    sr->drawMode = SpriteDrawMode::Sliced;
    sr->size = {4, 2};
    RenderSystem::BuildFrame();
    const auto c = Corners(0);
    ASSERT_EQ(c.size(), 36u);  // nine quads
    EXPECT_EQ(c[0], Vector3(-2, -1, 0));
    EXPECT_EQ(c[2], Vector3(-1.8f, -0.8f, 0));  // corner quad keeps its 20 px = 0.2 units
    EXPECT_NEAR(sr->bounds().size().x, 4, 1e-4f);
    // Too small for both borders: the corners shrink and meet in the middle.
    sr->size = {0.2f, 0.2f};
    RenderSystem::BuildFrame();
    // Two borders of 0.2 need 0.4 units but only 0.2 are there, so the middle row and column
    // vanish. Four corner quads of 4 vertices remain.
    EXPECT_EQ(Corners(0).size(), 16u);
}

TEST_F(SpriteRendererTest, HiddenThingsAreNotDrawn) {
    SpriteRenderer* a = Make("inactive parent");
    SpriteRenderer* child = Make("child", a->transform());
    SpriteRenderer* disabled = Make("disabled");
    SpriteRenderer* clear = Make("clear");
    SpriteRenderer* empty = Make("no sprite");
    disabled->SetEnabled(false);
    clear->color = Color(1, 1, 1, 0);
    empty->sprite = nullptr;
    (void)child;
    RenderSystem::BuildFrame();
    // Five renderers exist; the disabled one, the one with alpha 0 and the one without a sprite
    // add no item at all.
    EXPECT_EQ(RenderSystem::worldList().size(), 2u);  // a and its child
    // Only the parent is switched off; the child has to vanish through the hierarchy.
    a->gameObject()->SetActive(false);
    RenderSystem::BuildFrame();
    EXPECT_EQ(RenderSystem::worldList().size(), 0u);
}

TEST_F(SpriteRendererTest, TiesDrawInHierarchyOrderChildrenAfterParents) {
    SpriteRenderer* root1 = Make("root1");
    SpriteRenderer* root2 = Make("root2");
    // Created after root2 but expected before it, which tells hierarchy order apart from creation
    // order.
    SpriteRenderer* child = Make("child of 1", root1->transform());
    SpriteRenderer* front = Make("front");
    front->sortingOrder = 1;
    SpriteRenderer* behind = Make("behind");
    // Same sorting order as the roots but a larger z, which counts as farther away and so is drawn
    // first.
    behind->transform()->SetPosition({0, 0, 1});
    const auto& list = RenderSystem::worldList();
    // Items are told apart by their red value.
    root1->color = Color(0.1f, 0, 0);
    child->color = Color(0.2f, 0, 0);
    root2->color = Color(0.3f, 0, 0);
    front->color = Color(0.4f, 0, 0);
    behind->color = Color(0.5f, 0, 0);
    RenderSystem::BuildFrame();
    std::vector<float> drawn;
    // order() holds indices into items(), so each step goes from draw position to item to its
    // first vertex.
    for (auto idx : list.order()) drawn.push_back(list.vertices()[list.items()[idx].firstVertex].color.r);
    EXPECT_EQ(drawn, (std::vector<float>{0.5f, 0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST_F(SpriteRendererTest, SkewFromTheMaterialShearsLocally) {
    SpriteRenderer* sr = Make("skewed");
    sr->material()->SetFloat("SkewX", 0.5f);
    RenderSystem::BuildFrame();
    const auto c = Corners(0);
    // The corner at (-0.5, 0.5) moves by 0.5 * 0.5 to x = -0.25, while the bottom one at y = -0.5
    // moves the other way to -0.75.
    EXPECT_EQ(c[1], Vector3(-0.5f + 0.5f * 0.5f, 0.5f, 0));  // top-left moves right by skew * y
    EXPECT_EQ(c[0], Vector3(-0.5f - 0.5f * 0.5f, -0.5f, 0));
}

TEST_F(SpriteRendererTest, MaskAddsAMaskItemWithItsRange) {
    auto* mask = GameObject::Create("mask")->AddComponent<SpriteMask>();
    mask->sprite = sprite;
    mask->isCustomRangeActive = true;
    mask->frontSortingOrder = 4;
    RenderSystem::BuildFrame();
    // Fatal on purpose: items()[0] below would be out of range in an empty list.
    ASSERT_EQ(RenderSystem::worldList().size(), 1u);
    const auto& item = RenderSystem::worldList().items()[0];
    EXPECT_TRUE(item.isMask);
    EXPECT_TRUE(item.maskRange.custom);
    EXPECT_EQ(item.maskRange.front.order, 4);
}

}  // namespace
}  // namespace platform

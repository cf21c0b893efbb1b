// Procedural meshes: transformed, tinted, textured; bad triangles are skipped with one warning.
#include <gtest/gtest.h>

#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

TEST(MeshRendererTest, DrawsTheMeshAndSkipsBadTriangles) {
    testing_support::TestEngine engine;
    auto* mr = GameObject::Create("mesh")->AddComponent<MeshRenderer>();
    mr->mesh = std::make_shared<Mesh>();
    mr->mesh->name = "piece";
    mr->mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    mr->mesh->colors = {Color::Red(), Color::Red(), Color::Red(), Color::Red()};
    // Two good triangles and a third whose index 9 is beyond the four vertices. Only the bad one
    // is dropped, which leaves six indices.
    mr->mesh->triangles = {0, 2, 1, 1, 2, 3, 0, 1, 9};
    mr->color = Color(1, 1, 1, 0.5f);
    mr->transform()->SetPosition({2, 0, 0});
    mr->transform()->SetLocalScale({2, 2, 1});
    auto tex = Texture::Create(4, 4);
    mr->texture = tex;

    RenderSystem::BuildFrame();
    // The second build shows that the warning is not repeated each frame and that the list is
    // refilled rather than added to.
    RenderSystem::BuildFrame();
    const auto& list = RenderSystem::worldList();
    ASSERT_EQ(list.size(), 1u);
    const DrawItem& item = list.items()[0];
    EXPECT_EQ(item.indexCount, 6u);
    EXPECT_EQ(item.texture, tex);
    // Scale comes before position: (1, 1) doubles to (2, 2) and moves by 2 to (4, 2).
    EXPECT_EQ(list.vertices()[item.firstVertex + 3].position, Vector3(4, 2, 0));
    // The vertex colour is multiplied by the renderer's colour, so red stays red and takes the
    // alpha of 0.5.
    EXPECT_EQ(list.vertices()[item.firstVertex].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(engine.log().Count("triangle index out of range"), 1);
    // The bounds are in world units: a width of 1 scaled by 2.
    EXPECT_NEAR(mr->bounds().size().x, 2, 1e-5f);
}

}  // namespace
}  // namespace platform

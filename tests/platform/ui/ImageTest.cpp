// Image meshes: fitted aspect, fills, nine slices that shrink in small rects; a held button draws
// smaller without touching its transform.
#include <gtest/gtest.h>

#include <limits>

#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestKit.h"

namespace platform::ui {
namespace {

using testkit::Add;
using testkit::MakeCanvas;
using testkit::MakeRect;

// Checks image geometry by the vertices produced. The table test calls PopulateMesh directly, with
// no engine step, and compares the mesh's bounding box and vertex count with each case. The button
// test goes the whole way instead: it steps the engine, presses with a finger and reads the width
// from the screen draw list.
Rect MeshBounds(const UIMesh& mesh) {
    // Starts inside out so that the first vertex sets all four edges; a mesh without vertices
    // stays inside out and matches no case.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const UIMesh::Part& p : mesh.parts)
        for (const DrawVertex& v : p.vertices) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST(ImageTest, MeshesFollowTypeAndAspect) {
    testing_support::TestEngine engine;
    testkit::ScreenSize screen(800, 600);
    Canvas* canvas = MakeCanvas();
    // Twice as wide as high, with 20 pixel borders on all four sides; the expected boxes and quad
    // counts follow from these numbers.
    const auto wide = Sprite::Create(Texture::Create(200, 100), Rect{0, 0, 200, 100}, {0.5f, 0.5f}, 100.0f,
                                     Vector4{20, 20, 20, 20});
    struct Case {
        const char* name;
        Image::Type type;
        bool preserveAspect;
        float fill;
        int fillOrigin;
        Vector2 size;
        Rect bounds;  // local units around the centre pivot
        int quads;
    };
    // Fitting 2:1 into 100 x 100 gives 100 x 50, so y starts at -25. A 30% fill of 100 is 30 wide,
    // from -50 on the left or from 50 - 30 = 20 on the right. In a rect 30 wide the two 20 wide
    // borders do not fit: they shrink to share it and the middle column vanishes, leaving 2
    // columns by 3 rows, 6 quads.
    const Case cases[] = {
        {"stretched", Image::Type::Simple, false, 1, 0, {100, 100}, {-50, -50, 100, 100}, 1},
        {"fitted into a square", Image::Type::Simple, true, 1, 0, {100, 100}, {-50, -25, 100, 50}, 1},
        {"fitted into a tall rect", Image::Type::Simple, true, 1, 0, {40, 100}, {-20, -10, 40, 20}, 1},
        {"filled 30% from the left", Image::Type::Filled, false, 0.3f, 0, {100, 50}, {-50, -25, 30, 50}, 1},
        {"filled 30% from the right", Image::Type::Filled, false, 0.3f, 1, {100, 50}, {20, -25, 30, 50}, 1},
        {"nine slices", Image::Type::Sliced, false, 1, 0, {300, 100}, {-150, -50, 300, 100}, 9},
        {"nine slices narrower than the borders",
         Image::Type::Sliced,
         false,
         1,
         0,
         {30, 100},
         {-15, -50, 30, 100},
         6},
    };
    for (const Case& c : cases) {
        auto* image = Add<Image>(MakeRect(c.name, canvas->transform(), c.size));
        image->sprite = wide;
        image->type = c.type;
        image->preserveAspect = c.preserveAspect;
        image->fillAmount = c.fill;
        image->fillOrigin = c.fillOrigin;
        UIMesh mesh;
        image->PopulateMesh(mesh);
        const Rect b = MeshBounds(mesh);
        EXPECT_NEAR(c.bounds.x, b.x, 1e-3f) << c.name;
        EXPECT_NEAR(c.bounds.y, b.y, 1e-3f) << c.name;
        EXPECT_NEAR(c.bounds.width, b.width, 1e-3f) << c.name;
        EXPECT_NEAR(c.bounds.height, b.height, 1e-3f) << c.name;
        // Stops the test on failure, since parts[0] is read next and an empty mesh has none.
        ASSERT_EQ(1u, mesh.parts.size()) << c.name;
        EXPECT_EQ(static_cast<size_t>(c.quads) * 4, mesh.parts[0].vertices.size()) << c.name;
    }
}

TEST(ImageTest, HeldButtonDrawsSmallerAroundItsPivot) {
    testing_support::TestEngine engine;
    testkit::ScreenSize screen(800, 600);
    testkit::Finger finger(engine);
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect("button", canvas->transform(), {100, 100});
    auto* image = Add<Image>(rt);
    image->sprite = Sprite::Create(Texture::Create(4, 4));
    auto* button = Add<Button>(rt);
    button->pressedScale = 0.9f;
    // Finds the button's item by its texture, which nothing else here uses. Vertices 0 and 2 are
    // opposite corners of the quad, so their x difference is the drawn width. With no such item it
    // returns 0, which fails every check below.
    auto drawnWidth = [&] {
        const DrawList& list = RenderSystem::screenList();
        for (const DrawItem& item : list.items())
            if (item.texture == image->sprite->texture()) {
                const auto& v = list.vertices();
                return v[item.firstVertex + 2].position.x - v[item.firstVertex].position.x;
            }
        return 0.0f;
    };
    engine.Step();
    EXPECT_NEAR(100, drawnWidth(), 1e-3f);
    finger.Down({400, 300});
    // 100 x 0.9, read straight after the press with no further step.
    EXPECT_NEAR(90, drawnWidth(), 1e-3f);
    EXPECT_EQ(Vector3(1, 1, 1), rt->localScale());
    finger.Up();
    EXPECT_NEAR(100, drawnWidth(), 1e-3f);
}

}  // namespace
}  // namespace platform::ui

// Vector shapes: each kind covers the area it should.
#include <gtest/gtest.h>

#include "platform/render/Shape.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

// Reads the vertices as a plain triangle list, three per triangle. Overlapping triangles count
// twice, so a shape that covers a spot twice measures too large.
float Area(const std::vector<Vector3>& tris) {
    float a = 0;
    // Comparing i + 2 with the size avoids unsigned wraparound on an empty list, which gives 0.
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vector3 u = tris[i + 1] - tris[i], v = tris[i + 2] - tris[i];
        // Half the cross product in the xy plane; z is ignored. Taking the absolute value keeps
        // triangles of opposite winding from cancelling out.
        a += std::fabs(u.x * v.y - u.y * v.x) / 2;
    }
    return a;
}

TEST(ShapeTest, KindsCoverTheirArea) {
    testing_support::TestEngine engine;
    struct Case {
        const char* what;
        std::function<void(Shape&)> setup;
        float area;
        // Relative to area, not an absolute margin.
        float tolerance;
    };
    const float pi = Mathf::PI;
    const Case cases[] = {
        {"disc",
         [](Shape& x) {
             x.kind = ShapeKind::Disc;
             x.radius = 1;
         },
         pi, 0.01f},
        {"ring",
         [](Shape& x) {
             x.kind = ShapeKind::Disc;
             x.hollow = true;
             x.radius = 1;
             // The band must straddle the radius: pi * (1.1² - 0.9²) = 0.4 pi. Lying wholly inside
             // it would give 0.36 pi and fail.
             x.thickness = 0.2f;
         },
         2 * pi * 0.2f, 0.01f},
        {"half arc",
         [](Shape& x) {
             x.kind = ShapeKind::Arc;
             x.radius = 1;
             x.thickness = 0.2f;
             x.angleStart = 0;
             x.angleEnd = 180;
         },
         pi * 0.2f, 0.01f},
        {"quarter slice",
         [](Shape& x) {
             x.kind = ShapeKind::DiscSlice;
             x.radius = 2;
             x.angleStart = 0;
             x.angleEnd = 90;
         },
         pi, 0.01f},
        {"line",
         [](Shape& x) {
             x.kind = ShapeKind::Line;
             x.start = {0, 0, 0};
             // A 3-4-5 triangle makes the length 5, so 5 * 0.5 = 2.5 leaves no room for end caps.
             x.end = {3, 4, 0};
             x.thickness = 0.5f;
         },
         2.5f, 1e-3f},
        {"open polyline",
         [](Shape& x) {
             x.kind = ShapeKind::Polyline;
             // Two segments of length 2; a closing third would add about 0.28.
             x.points = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
             x.thickness = 0.1f;
         },
         0.4f, 0.01f},
        {"rectangle",
         [](Shape& x) {
             x.kind = ShapeKind::Rectangle;
             x.width = 3;
             x.height = 2;
         },
         6, 1e-3f},
        {"rounded rectangle",
         [](Shape& x) {
             x.kind = ShapeKind::Rectangle;
             x.width = 2;
             x.height = 2;
             // Half the side, so the corners meet and leave a unit circle.
             x.cornerRadius = 1;
         },
         pi, 0.01f},
        {"border",
         [](Shape& x) {
             x.kind = ShapeKind::Rectangle;
             x.hollow = true;
             x.width = 3;
             x.height = 2;
             // Here the border grows inwards only, leaving a 2.6 by 1.6 hole.
             x.thickness = 0.2f;
         },
         6 - 2.6f * 1.6f, 1e-3f},
    };
    for (const auto& c : cases) {
        Shape* s = GameObject::Create(c.what)->AddComponent<Shape>();
        c.setup(*s);
        // The fixed 1e-4 adds slack for float rounding; the rectangle may be off by 0.0061.
        EXPECT_NEAR(Area(s->BuildTriangles()), c.area, c.area * c.tolerance + 1e-4f) << c.what;
    }
}

}  // namespace
}  // namespace platform

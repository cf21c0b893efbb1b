// Collider shapes in the world: points at edges, turned and scaled objects, bounds, contact and distance.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

// Places box, circle and polygon colliders on transformed objects and checks the answers to point,
// bounds, contact and distance queries. The helpers build an object with its transform first and
// then attach a collider, whose shape is given in the object's local space. Queries are made
// straight after creation or a change, without stepping the engine, so the answers must follow the
// current transform and enabled state. The engine belongs to the fixture, so each test starts with
// a new one.
class Collider2DTest : public ::testing::Test {
protected:
    testing_support::TestEngine engine;

    // The values are local, so with a parent the world placement also includes the parent's
    // position, turn and scale. Angles are in degrees.
    static GameObject* At(Vector3 position, Vector3 euler = {}, Vector3 scale = {1, 1, 1},
                          Transform* parent = nullptr) {
        GameObject* go = GameObject::Create("obj", parent);
        go->transform()->SetLocalPosition(position);
        go->transform()->SetLocalEulerAngles(euler);
        go->transform()->SetLocalScale(scale);
        return go;
    }
    static BoxCollider2D* Box(GameObject* go, Vector2 size, Vector2 offset = {}) {
        auto* c = go->AddComponent<BoxCollider2D>();
        c->size = size;
        c->offset = offset;
        return c;
    }
    static CircleCollider2D* Circle(GameObject* go, float radius, Vector2 offset = {}) {
        auto* c = go->AddComponent<CircleCollider2D>();
        c->radius = radius;
        c->offset = offset;
        return c;
    }
    // The points keep the winding they are given, which lets a test pass a clockwise outline on
    // purpose.
    static PolygonCollider2D* Poly(GameObject* go, Polygon points) {
        auto* c = go->AddComponent<PolygonCollider2D>();
        c->points = std::move(points);
        return c;
    }
};

// The two answers are kept apart because bounds are an axis-aligned rectangle: a point can be
// inside them and still miss a turned, round or concave shape.
struct PointCase {
    const char* what;
    Vector2 point;
    bool inShape;
    bool inBounds;
};

// Points exactly on an edge or corner count as inside, for the shape as well as for its bounds.
void CheckPoints(const Collider2D* c, std::initializer_list<PointCase> cases) {
    for (const PointCase& p : cases) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(c->OverlapPoint(p.point), p.inShape);
        EXPECT_EQ(c->BoundsContainPoint(p.point), p.inBounds);
    }
}

TEST_F(Collider2DTest, BoxPointsAtEdgesUnderTurnsAndScales) {
    // 2 x 1 box centred at (1, 1).
    CheckPoints(Box(At({1, 1, 0}), {2, 1}), {
                                                {"centre", {1, 1}, true, true},
                                                {"left edge", {0, 1}, true, true},
                                                {"top-right corner", {2, 1.5f}, true, true},
                                                {"just right of it", {2.01f, 1}, false, false},
                                                {"just above it", {1, 1.51f}, false, false},
                                            });
    // Turned 45 degrees: the corners reach 1.414 along the axes; the box's bounds are wider than the box.
    CheckPoints(Box(At({0, 0, 0}, {0, 0, 45}), {2, 2}), {
                                                            {"near a corner", {1.3f, 0}, true, true},
                                                            {"outside an edge", {0.9f, 0.9f}, false, true},
                                                            {"past the corner", {1.5f, 0}, false, false},
                                                        });
    // Stretched 3x in x by its parent, offset 1 unit to the right in local space (3 in the world).
    GameObject* parent = At({10, 0, 0}, {}, {3, 1, 1});
    // In the world the box spans x = 10 + 3 * (1 - 0.5) = 11.5 to 10 + 3 * (1 + 0.5) = 14.5. The
    // point at 14.6 is therefore just outside, and so is the parent's own origin at 10.
    CheckPoints(Box(At({0, 0, 0}, {}, {1, 1, 1}, parent->transform()), {1, 1}, {1, 0}),
                {
                    {"stretched centre", {13, 0}, true, true},
                    {"stretched left edge", {11.5f, 0.5f}, true, true},
                    {"beyond the stretch", {14.6f, 0}, false, false},
                    {"the parent's origin", {10, 0}, false, false},
                });
}

TEST_F(Collider2DTest, CirclePointsAndItsBoundingSquare) {
    // Radius 0.5 scaled by the larger of x and y: 1 in the world.
    const CircleCollider2D* c = Circle(At({0, 0, 0}, {}, {2, 1, 1}), 0.5f);
    // The point (0.9, 0.9) is about 1.27 from the centre, beyond the radius of 1 but within the
    // square around the circle.
    CheckPoints(c, {
                       {"on the circle", {1, 0}, true, true},
                       {"inside", {0, 0.99f}, true, true},
                       {"corner of the square", {0.9f, 0.9f}, false, true},
                       {"outside both", {1.01f, 0}, false, false},
                   });
    // Extents are half sizes, so they equal the world radius on both axes although the object is
    // scaled only in x.
    EXPECT_NEAR(c->bounds().extents.x, 1.0f, 1e-5f);
    EXPECT_NEAR(c->bounds().extents.y, 1.0f, 1e-5f);
    // The offset turns with the object.
    const CircleCollider2D* turned = Circle(At({5, 0, 0}, {0, 0, 90}), 0.25f, {1, 0});
    // A quarter turn takes the offset (1, 0) to (0, 1), which moves the centre from (6, 0) to (5,
    // 1).
    CheckPoints(turned, {{"turned centre", {5, 1}, true, true}, {"unturned centre", {6, 0}, false, false}});
}

TEST_F(Collider2DTest, ConcavePolygonPoints) {
    const Polygon l{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const PolygonCollider2D* c = Poly(At({0, 0, 0}), l);
    // The notch point (1.5, 1.5) tells the true outline from its convex hull, whose edge from (2,
    // 1) to (1, 2) passes exactly through it.
    CheckPoints(c, {
                       {"lower arm", {1.5f, 0.5f}, true, true},
                       {"upper arm", {0.5f, 1.5f}, true, true},
                       {"inner corner", {1, 1}, true, true},
                       {"in the notch", {1.5f, 1.5f}, false, true},
                       {"outside", {2.5f, 0.5f}, false, false},
                   });
    // Clockwise points and a mirrored object give the same outline.
    const PolygonCollider2D* mirrored = Poly(At({0, 0, 0}, {}, {-1, 1, 1}), Polygon(l.rbegin(), l.rend()));
    // Scaling x by -1 reflects the L, so the arm point (1.5, 0.5) is looked for at (-1.5, 0.5).
    // The reflection also flips the winding, which turns the reversed points counter-clockwise
    // again in the world.
    CheckPoints(mirrored, {{"mirrored lower arm", {-1.5f, 0.5f}, true, true},
                           {"mirrored notch", {-1.5f, 1.5f}, false, true}});
}

TEST_F(Collider2DTest, SwitchedOffCollidersAnswerNothing) {
    GameObject* go = At({3, 3, 0});
    BoxCollider2D* box = Box(go, {2, 2});
    BoxCollider2D* other = Box(At({3, 3, 0}), {1, 1});
    // Both queries must succeed first, or the refusals below would prove nothing.
    ASSERT_TRUE(box->OverlapPoint({3, 3}));
    ASSERT_TRUE(box->IsTouching(other));

    box->SetEnabled(false);
    EXPECT_FALSE(box->OverlapPoint({3, 3}));
    EXPECT_FALSE(box->BoundsContainPoint({3, 3}));
    EXPECT_FALSE(box->IsTouching(other));
    // Contact is asked from both sides, because the enabled collider must refuse a disabled
    // partner too.
    EXPECT_FALSE(other->IsTouching(box));
    // A distance to a disabled collider is marked invalid, so callers have to look at that flag
    // before using the number.
    EXPECT_FALSE(box->Distance(other).isValid);
    EXPECT_EQ(box->bounds().size(), Vector3());

    box->SetEnabled(true);
    // The component is enabled again here, so only the inactive object can silence it.
    // Reactivating the object brings the answers back without touching the collider.
    go->SetActive(false);
    EXPECT_FALSE(box->OverlapPoint({3, 3}));
    EXPECT_FALSE(Physics2D::IsTouching(other, box));
    go->SetActive(true);
    EXPECT_TRUE(box->OverlapPoint({3, 3}));
}

TEST_F(Collider2DTest, ContactAndDistanceBetweenShapes) {
    // The shapes are given as functions so that a pair is created only when its case runs, and
    // never stands in the scene with the other pairs.
    struct Case {
        const char* what;
        std::function<Collider2D*()> a;
        std::function<Collider2D*()> b;
        bool touching;
        float distance;
    };
    const Case cases[] = {
        {"boxes sharing an edge",
         [] {
             return Box(At({0, 0, 0}), {2, 2});
         },
         [] {
             return Box(At({2, 0, 0}), {2, 2});
         },
         true, 0.0f},
        {"boxes a little apart",
         [] {
             return Box(At({0, 0, 0}), {2, 2});
         },
         [] {
             return Box(At({2.5f, 0, 0}), {2, 2});
         },
         false, 0.5f},
        {"box inside a box",
         [] {
             return Box(At({0, 0, 0}), {4, 4});
         },
         [] {
             return Box(At({0, 0, 0}), {1, 1});
         },
         true, 0.0f},
        {"turned box reaching a box",
         [] {
             return Box(At({0, 0, 0}, {0, 0, 45}), {2, 2});
         },
         [] {
             // The turned box reaches x = 1.414 and this one begins at 1.9 - 0.5 = 1.4, so they
             // overlap by about 0.014. Without the turn the first box would end at 1 and miss.
             return Box(At({1.9f, 0, 0}), {1, 1});
         },
         true, 0.0f},
        {"circles apart",
         [] {
             return Circle(At({0, 0, 0}), 1.0f);
         },
         [] {
             return Circle(At({3, 0, 0}), 1.0f);
         },
         false, 1.0f},
        {"circles touching",
         [] {
             return Circle(At({0, 0, 0}), 1.0f);
         },
         [] {
             return Circle(At({2, 0, 0}), 1.0f);
         },
         true, 0.0f},
        {"circle short of a box corner",
         [] {
             return Circle(At({2, 2, 0}), 1.0f);
         },
         [] {
             // The nearest point of the box is its corner (1, 1), which is 1.414 from the circle's
             // centre; taking off the radius leaves 0.414.
             return Box(At({0, 0, 0}), {2, 2});
         },
         false, std::sqrt(2.0f) - 1.0f},
        {"circle inside a box",
         [] {
             return Circle(At({0, 0, 0}), 0.2f);
         },
         [] {
             return Box(At({0, 0, 0}), {4, 4});
         },
         true, 0.0f},
        {"box in the notch of an L",
         [] {
             // The box begins at 1.5 - 0.4 = 1.1 on both axes, while the walls of the notch stand
             // at x = 1 and y = 1, so the gap is 0.1. Treating the L as convex would report
             // contact instead.
             return Box(At({1.5f, 1.5f, 0}), {0.8f, 0.8f});
         },
         [] {
             return Poly(At({0, 0, 0}), {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
         },
         false, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Collider2D* a = c.a();
        Collider2D* b = c.b();
        EXPECT_EQ(a->IsTouching(b), c.touching);
        EXPECT_EQ(b->IsTouching(a), c.touching);
        const ColliderDistance2D d = a->Distance(b);
        EXPECT_TRUE(d.isValid);
        EXPECT_EQ(d.isOverlapped, c.touching);
        // Overlapping shapes report a distance of zero, not a negative depth, as the box inside a
        // box shows.
        EXPECT_NEAR(d.distance, c.distance, 1e-3f);
        EXPECT_NEAR(Vector2::Distance(d.pointA, d.pointB), c.distance, 1e-3f);
        // Each reported point must belong to its own collider. For touching shapes the two
        // coincide, so that one point has to lie in both.
        EXPECT_TRUE(a->OverlapPoint(d.pointA));
        EXPECT_TRUE(b->OverlapPoint(d.pointB));
        // The pair is removed at once rather than later, so the next case starts without it.
        DestroyImmediate(a->gameObject());
        DestroyImmediate(b->gameObject());
    }
}

TEST_F(Collider2DTest, PointQueriesOrderByDepthThenCreation) {
    // Smaller z comes first: -1, then the trigger at 0, then the two boxes at 5, which share a
    // depth and keep the order they were created in.
    BoxCollider2D* back = Box(At({0, 0, 5}), {2, 2});
    BoxCollider2D* front = Box(At({0, 0, -1}), {2, 2});
    BoxCollider2D* sameDepthLater = Box(At({0, 0, 5}), {2, 2});
    BoxCollider2D* trigger = Box(At({0, 0, 0}), {2, 2});
    trigger->isTrigger = true;
    Box(At({5, 0, -9}), {1, 1});  // elsewhere

    EXPECT_EQ(Physics2D::OverlapPointAll({0.5f, 0.5f}),
              (std::vector<Collider2D*>{front, trigger, back, sameDepthLater}));
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), front);
    // This switch is static and outlives the fixture, so it is turned on again below. The checks
    // in between do not end the test when they fail, so the reset is still reached.
    Physics2D::queriesHitTriggers = false;
    EXPECT_EQ(Physics2D::OverlapPointAll({0.5f, 0.5f}),
              (std::vector<Collider2D*>{front, back, sameDepthLater}));
    Physics2D::queriesHitTriggers = true;
    front->SetEnabled(false);
    // With the front box off, the next in depth is the trigger at z = 0. It can be found only
    // because the switch is on again.
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), trigger);
    // The stacked boxes end at 1 and the separate one starts at x = 4.5, so nothing covers (3, 3)
    // and the single query gives null.
    EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), nullptr);
}

}  // namespace
}  // namespace platform

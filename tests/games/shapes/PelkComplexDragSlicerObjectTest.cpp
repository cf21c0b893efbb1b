// The slicer's slice object and controller: the cut line's steps towards the finger and their cap, the
// cut after every point, what a cut leaves sliceable, the push that parts the pieces, and the shared
// instance.

#include <gtest/gtest.h>

#include <vector>

#include "games/shapes/SlicerRig.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using platform::Vector2;
using shapecut::SlicerRig;
using slicer2d::Vector2D;

// Drives the slicer controller directly on a fresh SlicerRig for each case, mostly without playing
// a finger. ForceAddPoint feeds an edge point, the centre and another edge point, in that order,
// and the third one makes the cut. The same points list in pelkSlicerObject is where Draw starts
// its line and what a cut is made from, so some tests fill or clear it by hand. Finished cuts are
// seen through the rig's slice listener, which keeps the pieces of each report.
TEST(PelkComplexDragSlicerObjectTest, TheLineStepsTowardsTheFingerAtMost151TimesThenJumps) {
    struct Case {
        const char* what;
        bool towardsInput;  // Draw() towards the input's own position, else Draw(finger)
        Vector2D finger;
        size_t points;  // the collected point, the steps, the finger
        // The x of the point just before the finger. With steps of 0.25 towards 10, the line
        // stands at 9.75 after 39 steps, 0.25 away. That is more than half a scale, so
        // Draw(finger) takes a fortieth step to 10.0, but it is not more than a whole scale, so
        // Draw() stops there.
        double lastStepX;
    };
    // Visual scale 0.25: Draw(finger) steps while more than half a scale away, Draw() while more than one.
    const Case cases[] = {
        {"ten units: forty steps", false, {10, 0}, 42, 10.0},
        {"ten units towards the input: thirty-nine steps", true, {10, 0}, 41, 9.75},
        {"a hundred units: capped", false, {100, 0}, 153, 151 * 0.25},
        {"a hundred units towards the input: capped", true, {100, 0}, 153, 151 * 0.25},
        {"the finger on the point", false, {0, 0}, 2, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlicerRig r;
        r.slicer->visuals.visualScale = 0.25f;
        r.slicer->pelkSlicerObject.pointsList = {{0, 0}};
        if (c.towardsInput) {
            r.slicer->input.Set(0, c.finger, true, false);
            r.slicer->Draw();
        } else {
            r.slicer->Draw(c.finger.ToVector2());
        }
        const auto& line = r.slicer->visuals.linePoints();
        // The size is asserted first because the next check indexes the last point but one.
        ASSERT_EQ(line.size(), c.points);
        EXPECT_NEAR(line[line.size() - 2].x, c.lastStepX, 1e-4);
        EXPECT_EQ(line.back().x, c.finger.x) << "the line ends at the finger";
        EXPECT_EQ(line.front().x, 0.0);
    }
}

TEST(PelkComplexDragSlicerObjectTest, WithNoPointsTheLineIsClearedAndTheCentreLetGo) {
    SlicerRig r;
    r.slicer->pelkSlicerObject.pointsList = {{0, 0}};
    r.slicer->Draw(Vector2(3, 0));
    ASSERT_FALSE(r.slicer->visuals.linePoints().empty());
    // The shape is put by hand in the state of an edge point and the centre being held. Clearing
    // the points list and drawing again must then drop the centre alone, which leaves one
    // collected point.
    r.shape->activatedControlPoints = {r.shape->controlPoints[0], r.shape->centerPoint};
    r.shape->centerPosActive = true;
    r.slicer->pelkSlicerObject.pointsList.clear();
    r.slicer->Draw(Vector2(3, 0));
    EXPECT_TRUE(r.slicer->visuals.linePoints().empty());
    EXPECT_EQ(r.Collected(), 1);
    EXPECT_FALSE(r.shape->centerPosActive);
    // Nothing is drawn while the visual settings say not to.
    r.slicer->visuals.drawSlicer = false;
    // The list is filled again so that the drawSlicer flag is the only thing left that can keep
    // the line empty.
    r.slicer->pelkSlicerObject.pointsList = {{0, 0}};
    r.slicer->Draw(Vector2(3, 0));
    EXPECT_TRUE(r.slicer->visuals.linePoints().empty());
}

TEST(PelkComplexDragSlicerObjectTest, CuttingAfterEveryPointKeepsThePointsUntilACutSucceeds) {
    SlicerRig r;
    // With this set a cut is tried at each added point. A try that fails must leave the list
    // alone, or the third point would have no path to complete.
    r.slicer->pelkSlicerObject.endSliceIfPossible = true;
    r.slicer->ForceAddPoint(r.Edge(0));
    r.slicer->ForceAddPoint(r.Centre());
    EXPECT_EQ(r.slices.Reports(), 0) << "a path into the middle cuts nothing";
    EXPECT_EQ(r.slicer->pelkSlicerObject.pointsList.size(), 2u);
    r.slicer->ForceAddPoint(r.Edge(3));
    EXPECT_EQ(r.slices.Reports(), 1);
    EXPECT_TRUE(r.slicer->pelkSlicerObject.pointsList.empty());
    // The path is open after a cut in this mode, so another stroke can follow without a Reset.
    EXPECT_FALSE(r.slicer->pelkSlicerObject.lockPath);
}

TEST(PelkComplexDragSlicerObjectTest, ACutShapeAndItsPiecesAreNotCutAgain) {
    SlicerRig r;
    r.slicer->ForceAddPoint(r.Edge(0));
    r.slicer->ForceAddPoint(r.Centre());
    r.slicer->ForceAddPoint(r.Edge(4));
    ASSERT_EQ(r.slices.Reports(), 1);
    const auto pieces = r.slices.listener->reports.front();
    ASSERT_EQ(pieces.size(), 2u);
    for (const auto& piece : pieces) {
        EXPECT_NE(piece->GetComponent<platform::PolygonCollider2D>(), nullptr);
        EXPECT_NE(piece->GetComponent<platform::MeshRenderer>(), nullptr);
        // Without a Sliceable2D a piece gives a later stroke nothing to cut, although it has a
        // collider and a mesh of its own.
        EXPECT_EQ(piece->GetComponent<slicer2d::Sliceable2D>(), nullptr);
    }
    EXPECT_FALSE(r.shape->GetComponent<platform::SpriteRenderer>()->enabled())
        << "the pieces stand in its place";
    // Reset comes before the second stroke so that points or a lock left by the first cut cannot
    // be what stops it. The shape itself has to refuse.
    r.slicer->Reset();
    r.slicer->ForceAddPoint(r.Edge(2));
    r.slicer->ForceAddPoint(r.Centre());
    r.slicer->ForceAddPoint(r.Edge(6));
    EXPECT_EQ(r.slices.Reports(), 1);
}

TEST(PelkComplexDragSlicerObjectTest, ACutPushesItsPiecesApartOnlyWhenAskedTo) {
    for (const bool push : {true, false}) {
        SCOPED_TRACE(push ? "pushed" : "not pushed");
        SlicerRig r;
        r.slicer->pelkSlicerObject.addForce = push;
        r.slicer->ForceAddPoint(r.Edge(1));
        r.slicer->ForceAddPoint(r.Centre());
        r.slicer->ForceAddPoint(r.Edge(5));
        const auto pieces = r.slices.listener->reports.front();
        ASSERT_EQ(pieces.size(), 2u);
        // One second is long enough for the push to run out, after which the SliceDrift component
        // is gone from the piece.
        r.rig.engine.Advance(1.0f);
        const float apart = platform::Vector3::Distance(pieces[0]->transform()->position(),
                                                        pieces[1]->transform()->position());
        if (push) {
            EXPECT_GT(apart, 0.1f);
            EXPECT_LT(apart, 1.0f) << "a nudge, not a throw";
            EXPECT_EQ(pieces[0]->GetComponent<slicer2d::SliceDrift>(), nullptr) << "the push has died away";
        } else {
            // Pieces that are not pushed share one transform position, so the distance is exactly
            // zero even though their outlines lie side by side.
            EXPECT_EQ(apart, 0.0f);
        }
    }
}

TEST(PelkComplexDragSlicerObjectTest, TheSharedInstanceIsTheLastControllerAndIsClearedWhenItGoes) {
    SlicerRig r;
    EXPECT_EQ(PelkSlicerController::instance.get(), r.slicer);
    // Adding the component is enough to take over the shared instance. No frame has to run first.
    auto* second = platform::GameObject::Create("Second")->AddComponent<PelkSlicerController>();
    EXPECT_EQ(PelkSlicerController::instance.get(), second);
    platform::DestroyImmediate(r.slicer->gameObject());
    EXPECT_EQ(PelkSlicerController::instance.get(), second) << "an older controller going leaves the newer";
    platform::DestroyImmediate(second->gameObject());
    EXPECT_EQ(PelkSlicerController::instance.get(), nullptr);
    EXPECT_FALSE(PelkSlicerController::instance.IsDestroyed()) << "cleared, not left dangling";
}

}  // namespace

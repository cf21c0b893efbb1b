// Dragging with scripted touches: one finger drags app-wide, a blocked claim, a closed gate ending a
// drag, the program-started drag with and without a collider, the hand-over of a running drag, and
// the hub freeing a finger that nobody releases.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/Draggable.h"
#include "gamekit/GameTile.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "support/LogAudit.h"
#include "support/ManagerRig.h"
#include "support/TestEngine.h"

namespace {

using platform::Vector3;

// Plays scripted touches against draggable tiles and checks what the drag code reports and leaves
// behind. The fixture subscribes this counter to the four drag events, so a test queues a gesture,
// steps the engine, and compares the counts with the tile's state, the hub's active finger and the
// input's record of the running drag. A tile must exist and have had its first frame before a
// gesture begins. The hub and input are shared by a test's tiles, so tests that loop over cases
// clean up after each one.
class DragCounter : public platform::Component {
public:
    std::map<std::string, int> counts;
    void OnStart(Draggable*) { ++counts["start"]; }
    void OnMove(Draggable*) { ++counts["move"]; }
    void OnCollision(Draggable*) { ++counts["collision"]; }
    void OnRelease(Draggable* d) {
        ++counts["release"];
        // The count is raised before this nested stop, so a second report of the same release
        // would show up as 2.
        if (letGoAgain && d) d->DragStop(true);
    }
    bool letGoAgain = false;  // as a listener that drops the object itself would
};

class DraggableTest : public ::testing::Test {
protected:
    void SetUp() override {
        counter =
            platform::GameObject::Create("Counter", rig.managers->transform())->AddComponent<DragCounter>();
        rig.events->DragStart.Subscribe(counter, &DragCounter::OnStart);
        rig.events->DragMove.Subscribe(counter, &DragCounter::OnMove);
        rig.events->DragCollision.Subscribe(counter, &DragCounter::OnCollision);
        rig.events->DragRelease.Subscribe(counter, &DragCounter::OnRelease);
    }

    Draggable* MakeTile(Vector3 at, bool withCollider = true) {
        auto* go = platform::GameObject::Create("Tile");
        go->transform()->SetPosition(at);
        // Added before the Draggable, which takes its collider when first enabled. The height of 2
        // makes the quarter lift used in later tests 0.5.
        if (withCollider) go->AddComponent<platform::BoxCollider2D>()->size = platform::Vector2(2.0f, 2.0f);
        auto* tile = go->AddComponent<Draggable>();
        engine.Step();  // first enabled: home position and collider taken
        return tile;
    }

    // Runs until the script is used up, at most five seconds, so a gesture must be shorter than
    // that. The extra frame lets the effects of the last touch settle before anything is read.
    void PlayGestures() {
        engine.RunUntil([] { return !platform::ScriptedInput::Busy(); }, 5.0f);
        engine.Step();
    }

    // An event that never came reads as 0, because the map creates the missing entry; a misspelt
    // name reads as 0 as well.
    int Count(const std::string& what) { return counter->counts[what]; }

    // Declared before the rig, so the engine exists when the rig is built and outlives it.
    testing_support::TestEngine engine;
    testing_support::ManagerRig rig;
    DragCounter* counter = nullptr;
};

TEST_F(DraggableTest, DragKeepsTheGrabOffsetAndEndsWhenTheFingerLifts) {
    Draggable* tile = MakeTile({0, 0, 0});
    EXPECT_NEAR(tile->targetPos.x, 0.0f, 1e-5f);
    platform::ScriptedInput::DragWorld({{0.5f, 0.5f, 0}, {3.5f, 1.5f, 0}}, 10);
    engine.Step();  // Began
    EXPECT_EQ(Count("start"), 1);
    EXPECT_TRUE(tile->isDragging);
    EXPECT_EQ(rig.hub->GetActiveFinger(), 0);
    EXPECT_TRUE(rig.input->DragIsActive());
    PlayGestures();

    EXPECT_EQ(Count("start"), 1);
    // One move for each of the ten steps; the frame that starts the drag counts as a start, not a
    // move.
    EXPECT_EQ(Count("move"), 10);
    EXPECT_EQ(Count("release"), 1);
    EXPECT_EQ(Count("collision"), 0);
    const Vector3 p = tile->transform()->position();
    // The finger travels by (3, 1) and the tile with it. Had the tile jumped to the fingertip, it
    // would end at (3.5, 1.5).
    EXPECT_NEAR(p.x, 3.0f, 0.02f);
    EXPECT_NEAR(p.y, 1.0f, 0.02f);
    // Dragging brings the tile to z -5, and the release leaves it there.
    EXPECT_FLOAT_EQ(p.z, -5.0f);
    EXPECT_FALSE(tile->isDragging);
    EXPECT_EQ(rig.hub->GetActiveFinger(), -1);
    EXPECT_FALSE(rig.input->DragIsActive());
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Warning), 0);
}

TEST_F(DraggableTest, PickingUpATileStopsItsGlideHome) {
    Draggable* piece = MakeTile({0, 0, 0});
    auto* tile = piece->gameObject()->AddComponent<GameTile>();
    float glide = 0.0f;
    // Five seconds is long enough for the glide to be still under way at pick-up. Finishing the
    // tween instead of killing it would push glide to 1.
    tile->resetTween = platform::Tween::Value(0.0f, 1.0f, 5.0f, [&glide](float v) { glide = v; });
    platform::ScriptedInput::DragWorld({{0, 0, 0}, {1, 0, 0}}, 4);
    engine.Step();
    EXPECT_TRUE(piece->isDragging);
    EXPECT_FALSE(tile->resetTween.IsActive());
    engine.Step();
    EXPECT_LT(glide, 0.5f);  // killed where it stood, not finished
}

TEST_F(DraggableTest, OffsetFingerSitsAQuarterOfTheColliderAboveTheFingertip) {
    Draggable* tile = MakeTile({0, 0, 0});
    tile->offsetFinger = true;
    platform::ScriptedInput::DragWorld({{0.5f, 0.5f, 0}, {3.0f, 1.0f, 0}}, 6);
    PlayGestures();
    const Vector3 p = tile->transform()->position();
    EXPECT_NEAR(p.x, 3.0f, 0.02f);
    // The finger ends at y 1.0 and a quarter of the height 2 is added. The grab offset of (0.5,
    // 0.5) plays no part here; keeping it would give (2.5, 0.5).
    EXPECT_NEAR(p.y, 1.5f, 0.02f);
}

TEST_F(DraggableTest, TouchWithoutTheClaimOnlyReportsCollisions) {
    struct Case {
        const char* name;
        int otherFinger;  // a finger that owns the drag already, or -1
        bool allowDrag;
    };
    // The scripted touch is finger 0. In the first case finger 3 holds the claim; in the second
    // nobody does, so allowDrag alone must stop the drag.
    for (const Case& c : {Case{"claimed elsewhere", 3, true}, Case{"not draggable", -1, false}}) {
        counter->counts.clear();
        Draggable* tile = MakeTile({0, 0, 0});
        tile->allowDrag = c.allowDrag;
        rig.hub->SetActiveFinger(c.otherFinger);
        platform::ScriptedInput::TapWorld({0.2f, 0.2f, 0}, 5);
        PlayGestures();
        // Began, four held frames and Ended: the touch lies inside on six frames.
        EXPECT_EQ(Count("collision"), 6) << c.name;
        EXPECT_EQ(Count("start"), 0) << c.name;
        EXPECT_FALSE(tile->isDragging) << c.name;
        EXPECT_NEAR(tile->transform()->position().x, 0.0f, 1e-5f) << c.name;
        // Removed at once, or this tile would lie under the next case's touch and add to its
        // collision count.
        platform::DestroyImmediate(tile->gameObject());
        rig.hub->SetActiveFinger(-1);
    }
}

TEST_F(DraggableTest, ClosingTheGateEndsTheDragOnTheNextFrame) {
    Draggable* tile = MakeTile({0, 0, 0});
    platform::ScriptedInput::DragWorld({{0, 0, 0}, {4, 0, 0}}, 30);
    engine.Step();
    engine.Step();
    engine.Step();
    ASSERT_TRUE(tile->isDragging);
    rig.input->SetEnabled(false, rig.managers, false);
    // Read before the next frame, so the last check proves that neither the closing frame nor the
    // rest of the 30-step script moves the tile.
    const float xWhenClosed = tile->transform()->position().x;
    engine.Step();
    EXPECT_EQ(Count("release"), 1);
    EXPECT_FALSE(tile->isDragging);
    EXPECT_EQ(rig.hub->GetActiveFinger(), -1);
    EXPECT_FALSE(rig.input->DragIsActive());
    PlayGestures();
    // The finger lifts only now, after the drag has already ended, and must not report a second
    // release.
    EXPECT_EQ(Count("release"), 1);
    EXPECT_FLOAT_EQ(tile->transform()->position().x, xWhenClosed);
}

TEST_F(DraggableTest, ProgramStartedDragPlacesTheObjectAtTheFinger) {
    struct Case {
        bool withCollider;
        float lift;  // a quarter of the collider's height; none without one
    };
    for (const Case& c : {Case{true, 0.5f}, Case{false, 0.0f}}) {
        counter->counts.clear();
        // The tile starts far from the touch at (2, 1), so the touch cannot pick it up and only
        // SetDragging can start the drag.
        Draggable* tile = MakeTile({-4, -2, 0}, c.withCollider);
        platform::ScriptedInput::TapWorld({2, 1, 0}, 10);
        engine.Step();  // the finger is down
        tile->SetDragging();
        // Read without a step in between: SetDragging itself must place the tile, at y 1.5 with a
        // collider and 1.0 without.
        const Vector3 p = tile->transform()->position();
        EXPECT_NEAR(p.x, 2.0f, 0.02f);
        EXPECT_NEAR(p.y, 1.0f + c.lift, 0.02f);
        EXPECT_FLOAT_EQ(p.z, -5.0f);
        EXPECT_TRUE(tile->isDragging);
        EXPECT_EQ(tile->fingerIndex, 0);
        EXPECT_EQ(Count("start"), 1);
        PlayGestures();
        EXPECT_EQ(Count("release"), 1) << "the lifted finger ends the program-started drag";
        platform::DestroyImmediate(tile->gameObject());
    }
}

TEST_F(DraggableTest, ALetGoFromInsideTheReleaseIsToldOnceAndClearsTheRecordOnce) {
    platform::LogCapture log;
    counter->letGoAgain = true;
    Draggable* tile = MakeTile({0, 0, 0});
    platform::ScriptedInput::DragWorld({{0, 0, 0}, {2, 0, 0}}, 10);
    PlayGestures();
    EXPECT_EQ(Count("start"), 1);
    EXPECT_EQ(Count("release"), 1);
    EXPECT_FALSE(tile->isDragging);
    EXPECT_FALSE(rig.input->DragIsActive());
    // The nested stop and the outer one must not both clear the drag record.
    EXPECT_FALSE(log.Contains("does not match"));
}

TEST_F(DraggableTest, TransferHandsARunningDragToTheNextObject) {
    platform::LogCapture log;
    Draggable* first = MakeTile({0, 0, 0});
    // Its collider spans x 5 to 7 while the finger stays within 0 to 2, so it can only get the
    // finger through TransferDrag.
    Draggable* next = MakeTile({6, 0, 0});
    platform::ScriptedInput::DragWorld({{0, 0, 0}, {2, 0, 0}}, 10);
    engine.Step();
    engine.Step();
    ASSERT_TRUE(first->isDragging);
    ASSERT_TRUE(rig.input->IsActiveDrag(first->gameObject()));
    next->TransferDrag(first);
    // With dragging off, the first tile cannot claim the finger again while it is still down.
    EXPECT_FALSE(first->allowDrag);
    EXPECT_EQ(first->fingerIndex, -1);
    EXPECT_TRUE(next->isDragging);
    EXPECT_EQ(next->fingerIndex, 0);
    EXPECT_TRUE(rig.input->IsActiveDrag(next->gameObject())) << "the record follows the finger";
    const float nextX = next->transform()->position().x;
    engine.Step();
    EXPECT_GT(next->transform()->position().x, nextX);  // the same finger now moves the next object
    PlayGestures();
    EXPECT_FALSE(next->isDragging);
    EXPECT_FALSE(rig.input->DragIsActive()) << "the lift cleared the next object's own record";
    EXPECT_TRUE(testing_support::LogAudit(log).Warnings().empty())
        << testing_support::LogAudit::Join(testing_support::LogAudit(log).Warnings());
}

TEST_F(DraggableTest, HubFreesAClaimedFingerAfterASecondWithoutTouches) {
    rig.hub->SetActiveFinger(0);  // a game's own gesture claimed it and never lets go
    // The two advances bracket the one-second limit: still claimed at 0.9 s, free at 1.1 s.
    engine.Advance(0.9f);
    EXPECT_EQ(rig.hub->GetActiveFinger(), 0);
    engine.Advance(0.2f);
    EXPECT_EQ(rig.hub->GetActiveFinger(), -1);

    // While a finger stays down the claim is kept; the second counts from the lift.
    rig.hub->SetActiveFinger(0);
    // Held well away from the origin for about two seconds. The check at 1.8 s is past the limit,
    // so it fails if the timer ignores the held finger; the later checks fall about 0.9 s and 1.1
    // s after the lift.
    platform::ScriptedInput::TapWorld({-7, -4, 0}, 120);
    engine.Advance(1.8f);
    EXPECT_EQ(rig.hub->GetActiveFinger(), 0);
    engine.Advance(0.2f + 0.9f);
    EXPECT_EQ(rig.hub->GetActiveFinger(), 0);
    engine.Advance(0.2f);
    EXPECT_EQ(rig.hub->GetActiveFinger(), -1);
}

}  // namespace

// Trigger enter / stay / exit over stepped frames: order, switched-off and destroyed colliders.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

// Shared by all recorders, so the lines keep the order of the calls across objects. StepAndTake
// empties it after each step.
std::vector<std::string> journal;

// Notes every trigger event as "<object> <event> <other object>".
class TriggerRecorder : public Component {
public:
    // Optional hook for a test. It runs after the event is noted, so the line is in the journal
    // even when the hook destroys an object or throws.
    std::function<void(Collider2D*)> onEnter;

    void OnTriggerEnter2D(Collider2D* other) override {
        Note("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(Collider2D* other) override { Note("stay", other); }
    void OnTriggerExit2D(Collider2D* other) override { Note("exit", other); }

private:
    void Note(const char* event, Collider2D* other) {
        journal.push_back(name() + " " + event + " " + other->gameObject()->name);
    }
};

using Lines = std::vector<std::string>;

// Fixture whose tests move or switch colliders, step one frame and compare the exact list of
// events.
class Physics2DTriggerTest : public ::testing::Test {
protected:
    testing_support::TestEngine engine;

    // The journal is a global and would otherwise carry lines over from the preceding test.
    void SetUp() override { journal.clear(); }

    // Makes an object with a recorder and a box of the default size. The distances in these tests
    // rely on that size: boxes 0.8 apart must touch and boxes 1.3 apart must not.
    static BoxCollider2D* Body(const std::string& name, Vector2 position, bool trigger) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<TriggerRecorder>();
        auto* box = go->AddComponent<BoxCollider2D>();
        box->isTrigger = trigger;
        return box;
    }
    // Advances one frame and hands over the events noted since the last call, leaving the journal
    // empty so that the next result holds new lines only.
    Lines StepAndTake() {
        engine.Step();
        Lines out = journal;
        journal.clear();
        return out;
    }
    static void MoveTo(Collider2D* c, Vector2 p) { c->transform()->SetPosition(p); }
};

TEST_F(Physics2DTriggerTest, EnterStayExitOverFrames) {
    BoxCollider2D* tracer = Body("tracer", {-5, 0}, false);
    Body("point", {0, 0}, true);
    // At a distance of 5 the boxes do not touch, so the first step reports nothing.
    EXPECT_EQ(StepAndTake(), Lines{});

    MoveTo(tracer, {-0.5f, 0});
    EXPECT_EQ(StepAndTake(), (Lines{"tracer enter point", "point enter tracer"}));
    // A touching pair counts as one contact, although both sides get an event.
    EXPECT_EQ(Physics2D::contactCount(), 1u);
    EXPECT_EQ(StepAndTake(), (Lines{"tracer stay point", "point stay tracer"}));
    MoveTo(tracer, {0.5f, 0});  // still overlapping
    EXPECT_EQ(StepAndTake(), (Lines{"tracer stay point", "point stay tracer"}));

    MoveTo(tracer, {5, 0});
    EXPECT_EQ(StepAndTake(), (Lines{"tracer exit point", "point exit tracer"}));
    EXPECT_EQ(StepAndTake(), Lines{});
    EXPECT_EQ(Physics2D::contactCount(), 0u);
}

// Pairs are reported by the creation order of their earlier object, then of the later one, and
// within a pair the earlier object hears first. Exits of all pairs come before the other events.
TEST_F(Physics2DTriggerTest, EventsFollowCreationOrderWithExitsFirst) {
    BoxCollider2D* tracer = Body("tracer", {-5, 0}, false);
    Body("p1", {0, 0}, true);
    Body("p2", {0.8f, 0}, true);  // overlaps p1 too: two triggers touching report to each other
    Body("wall", {0.4f, 5}, false);

    EXPECT_EQ(StepAndTake(), (Lines{"p1 enter p2", "p2 enter p1"}));
    // At x = 0.4 the tracer is 0.4 from both p1 and p2 and enters both. The wall has the same x
    // but is 5 units up, so it never shows up in the journal.
    MoveTo(tracer, {0.4f, 0});
    EXPECT_EQ(StepAndTake(), (Lines{"tracer enter p1", "p1 enter tracer", "tracer enter p2",
                                    "p2 enter tracer", "p1 stay p2", "p2 stay p1"}));
    // Leaving p1 but not p2: the exit comes before the stays.
    MoveTo(tracer, {1.3f, 0});
    // At x = 1.3 the tracer is 1.3 from p1, which is too far, but 0.5 from p2, which still
    // touches.
    EXPECT_EQ(StepAndTake(), (Lines{"tracer exit p1", "p1 exit tracer", "tracer stay p2", "p2 stay tracer",
                                    "p1 stay p2", "p2 stay p1"}));
}

// Two overlaps that must stay silent: a and b touch but neither is a trigger, while the two
// triggers on c belong to one object.
TEST_F(Physics2DTriggerTest, OnlyPairsWithATriggerOnDifferentObjectsReport) {
    Body("a", {0, 0}, false);
    Body("b", {0.5f, 0}, false);
    BoxCollider2D* c = Body("c", {5, 0}, true);
    auto* second = c->gameObject()->AddComponent<CircleCollider2D>();  // same object: never a pair
    second->isTrigger = true;
    EXPECT_EQ(StepAndTake(), Lines{});
    EXPECT_EQ(Physics2D::contactCount(), 0u);
}

TEST_F(Physics2DTriggerTest, SwitchingOffEndsTheContactForBothSides) {
    BoxCollider2D* tracer = Body("tracer", {0, 0}, false);
    BoxCollider2D* point = Body("point", {0, 0}, true);
    EXPECT_EQ(StepAndTake(), (Lines{"tracer enter point", "point enter tracer"}));

    // Nothing moves here, so the exit comes from the switch alone. The object with the disabled
    // collider still hears its own exit.
    point->SetEnabled(false);
    EXPECT_EQ(StepAndTake(), (Lines{"tracer exit point", "point exit tracer"}));
    EXPECT_EQ(StepAndTake(), Lines{});
    point->SetEnabled(true);
    EXPECT_EQ(StepAndTake(), (Lines{"tracer enter point", "point enter tracer"}));

    // Deactivating the whole object works like disabling the collider: even the inactive tracer
    // gets its exit, and reactivating it gives a fresh enter rather than a stay.
    tracer->gameObject()->SetActive(false);
    EXPECT_EQ(StepAndTake(), (Lines{"tracer exit point", "point exit tracer"}));
    tracer->gameObject()->SetActive(true);
    EXPECT_EQ(StepAndTake(), (Lines{"tracer enter point", "point enter tracer"}));

    // The boxes still overlap, but without a trigger in the pair the contact no longer counts, and
    // the next step ends it with an exit.
    point->isTrigger = false;
    EXPECT_EQ(StepAndTake(), (Lines{"tracer exit point", "point exit tracer"}));
}

// Unlike switching off, destroying a collider sends no exit to either side; its contacts are just
// dropped.
TEST_F(Physics2DTriggerTest, DestroyedColliderLeavesTheWorldQuietly) {
    BoxCollider2D* tracer = Body("tracer", {0, 0}, false);
    BoxCollider2D* point = Body("point", {0, 0}, true);
    Body("other", {0.5f, 0}, true);
    // Sets up the three contacts tracer-point, tracer-other and point-other; their enter events
    // are not of interest here.
    StepAndTake();

    Destroy(point->gameObject());  // goes at the end of this frame
    EXPECT_EQ(StepAndTake(), (Lines{"tracer stay point", "point stay tracer", "tracer stay other",
                                    "other stay tracer", "point stay other", "other stay point"}));
    // Both contacts of the destroyed point are gone without an exit line, and the remaining pair
    // goes on with a stay.
    EXPECT_EQ(StepAndTake(), (Lines{"tracer stay other", "other stay tracer"}));
    EXPECT_EQ(Physics2D::contactCount(), 1u);

    // Only the collider goes: its object stays and hears nothing more.
    DestroyImmediate(tracer);
    // The other object is still there, yet it gets no exit for the vanished tracer either.
    EXPECT_EQ(StepAndTake(), Lines{});
    EXPECT_EQ(Physics2D::contactCount(), 0u);
    EXPECT_EQ(engine.log().CountAtLeast(LogLevel::Warning), 0);
}

TEST_F(Physics2DTriggerTest, CallbackThatDestroysTheOtherSideStopsItsEvents) {
    BoxCollider2D* tracer = Body("tracer", {-5, 0}, false);
    // The Ref turns false once its object is destroyed, which a raw pointer could not show.
    const Ref<BoxCollider2D> point = Body("point", {0, 0}, true);
    // Runs inside the tracer's own enter event, before the point has been told. The point is gone
    // when its turn comes, so "point enter tracer" must not appear.
    tracer->GetComponent<TriggerRecorder>()->onEnter = [](Collider2D* other) {
        DestroyImmediate(other->gameObject());
    };
    MoveTo(tracer, {0, 0});
    EXPECT_EQ(StepAndTake(), (Lines{"tracer enter point"}));
    EXPECT_FALSE(point);
    // The half-reported contact must not linger and produce a stay or an exit in the next frame.
    EXPECT_EQ(StepAndTake(), Lines{});
}

// An exception from one handler must not leave the step or keep the other side from its event. The
// tracer's line is present because the recorder notes it before calling the hook.
TEST_F(Physics2DTriggerTest, ThrowingHandlerIsLoggedAndOthersStillHear) {
    Body("tracer", {0, 0}, false)->GetComponent<TriggerRecorder>()->onEnter = [](Collider2D*) {
        throw std::runtime_error("boom");
    };
    Body("point", {0, 0}, true);
    EXPECT_EQ(StepAndTake(), (Lines{"tracer enter point", "point enter tracer"}));
    EXPECT_EQ(engine.log().CountAtLeast(LogLevel::Exception), 1);
}

}  // namespace
}  // namespace platform

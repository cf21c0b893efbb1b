// Taps with scripted touches: a new touch, a finger sliding onto the object once, no taps during a
// drag or with the gate closed, two touches over two overlapping objects, the circle's bounding square.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Touchable.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "support/ManagerRig.h"
#include "support/TestEngine.h"

namespace {

using platform::Vector3;

// Keeps the names in the order they were raised, so a test can check order and repeats as well as
// the count.
class TouchRecorder : public platform::Component {
public:
    std::vector<std::string> touched;
    void OnTouched(Touchable* t) { touched.push_back(t ? t->gameObject()->name : "null"); }
};

class TouchableTest : public ::testing::Test {
protected:
    void SetUp() override {
        recorder = platform::GameObject::Create("Recorder", rig.managers->transform())
                       ->AddComponent<TouchRecorder>();
        rig.events->ObjectTouched.Subscribe(recorder, &TouchRecorder::OnTouched);
    }

    // Makes a square box centred on the given point: size 2 at the origin covers -1 to 1 on both
    // axes.
    Touchable* MakeBox(const std::string& name, Vector3 at, float size) {
        auto* go = platform::GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<platform::BoxCollider2D>()->size = platform::Vector2(size, size);
        auto* t = go->AddComponent<TouchableObject>();
        // One frame passes before any gesture, so the new object is already running when the touch
        // comes.
        engine.Step();
        return t;
    }

    void PlayGestures() {
        // Gestures are queued first and played here. The step after the loop lets the objects
        // handle the last input; the 5 s limit keeps a stuck gesture from hanging the test.
        engine.RunUntil([] { return !platform::ScriptedInput::Busy(); }, 5.0f);
        engine.Step();
    }

    // Members are built in this order and destroyed in reverse, so the engine outlives the rig.
    testing_support::TestEngine engine;
    testing_support::ManagerRig rig;
    TouchRecorder* recorder = nullptr;
};

TEST_F(TouchableTest, NewTouchInsideRaisesOnce) {
    MakeBox("Balloon", {0, 0, 0}, 2);
    platform::ScriptedInput::TapWorld({0.5f, -0.5f, 0}, 20);
    platform::ScriptedInput::TapWorld({4, 0, 0}, 1);  // elsewhere
    PlayGestures();
    EXPECT_EQ(recorder->touched, std::vector<std::string>{"Balloon"});
}

TEST_F(TouchableTest, SlidingOntoTheObjectCountsOnceUntilSeenOutside) {
    Touchable* t = MakeBox("Letter", {0, 0, 0}, 2);
    t->allowDragEntry = true;
    // In, across, out at the far side, and back in.
    platform::ScriptedInput::DragWorld({{-3, 0, 0}, {3, 0, 0}, {0, 0, 0}}, 40);
    PlayGestures();
    // The finger enters at x = -1, leaves at x = 1 on its way to 3, and enters again on the way
    // back to 0: two entries, two raises. Staying inside adds none.
    EXPECT_EQ(recorder->touched, (std::vector<std::string>{"Letter", "Letter"}));

    recorder->touched.clear();
    t->allowDragEntry = false;
    // The same crossing starts outside at x = -3, so without allowDragEntry it is not a touch on
    // the object.
    platform::ScriptedInput::DragWorld({{-3, 0, 0}, {3, 0, 0}}, 20);
    PlayGestures();
    EXPECT_TRUE(recorder->touched.empty());
}

TEST_F(TouchableTest, NothingWhileAFingerDragsOrTheGateIsClosed) {
    MakeBox("Balloon", {0, 0, 0}, 2)->allowDragEntry = true;
    // Finger 0 is marked as dragging, which alone must silence the tap.
    rig.hub->SetActiveFinger(0);
    platform::ScriptedInput::TapWorld({0, 0, 0}, 1);
    PlayGestures();
    // With the dragging finger cleared, the closed gate is the only thing left to block the next
    // two gestures.
    rig.hub->SetActiveFinger(-1);
    rig.input->SetEnabled(false, rig.managers, false);
    platform::ScriptedInput::TapWorld({0, 0, 0}, 1);
    // Drag entry is allowed on this box, so this slide would count if the gate were open.
    platform::ScriptedInput::DragWorld({{-3, 0, 0}, {0, 0, 0}}, 10);
    PlayGestures();
    EXPECT_TRUE(recorder->touched.empty());
}

TEST_F(TouchableTest, EachObjectAnswersTheFirstTouchInsideIt) {
    MakeBox("Big", {0, 0, 0}, 4);
    MakeBox("Small", {1.5f, 0, 0}, 1);
    platform::ScriptedInput::TapWorld({0, 0, 0}, 1);     // touch 0: only inside Big
    platform::ScriptedInput::TapWorld({1.5f, 0, 0}, 1);  // touch 1: inside both
    PlayGestures();
    // Big covers x from -2 to 2 and Small from 1 to 2. Touch 1 lies in Big as well, but Big has
    // answered touch 0, so its name appears once.
    EXPECT_EQ(recorder->touched, (std::vector<std::string>{"Big", "Small"}));
}

TEST_F(TouchableTest, CircleIsHitTestedByItsBoundingSquare) {
    auto* go = platform::GameObject::Create("Bubble");
    go->transform()->SetPosition({5, 0, 0});
    go->AddComponent<platform::CircleCollider2D>()->radius = 1.0f;
    go->AddComponent<TouchableObject>();
    engine.Step();
    // The offset is 0.9 on each axis, about 1.27 from the centre and so beyond the radius of 1,
    // yet within 1 on both axes.
    platform::ScriptedInput::TapWorld({5.9f, 0.9f, 0}, 1);  // outside the circle, inside its square
    platform::ScriptedInput::TapWorld({5, 1.2f, 0}, 1);     // outside both: no second raise
    PlayGestures();
    EXPECT_EQ(recorder->touched, std::vector<std::string>{"Bubble"});
}

}  // namespace

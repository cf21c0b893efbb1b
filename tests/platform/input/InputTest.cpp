// Touch phases from scripted gestures, raw events and the mouse fallback; recording and replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

struct InputTest : ::testing::Test {
    testing_support::TestEngine engine;
    // Phases of touch 0 over the next frames ("-" when there is no touch).
    std::vector<std::string> Phases(int frames) {
        std::vector<std::string> out;
        for (int i = 0; i < frames; ++i) {
            engine.Step();
            out.push_back(Input::touchCount() ? ToString(Input::GetTouch(0).phase) : "-");
        }
        return out;
    }
    static InputEvent Ev(InputEvent::Type type, Vector2 p, long long finger = 1) {
        InputEvent e;
        e.type = type;
        e.position = p;
        e.finger = finger;
        return e;
    }
};

using Strings = std::vector<std::string>;

TEST_F(InputTest, ScriptedGesturesGiveTheRightPhases) {
    struct Case {
        const char* what;
        std::function<void()> script;
        Strings phases;
    };
    const Case cases[] = {
        {"tap",
         [] {
             ScriptedInput::TapScreen({10, 10});
         },
         {"Began", "Ended", "-"}},
        {"held tap",
         [] {
             ScriptedInput::TapScreen({10, 10}, 3);
         },
         {"Began", "Stationary", "Stationary", "Ended", "-"}},
        {"drag",
         [] {
             ScriptedInput::DragScreen({{0, 0}, {30, 0}}, 3);
         },
         {"Began", "Moved", "Moved", "Moved", "Ended", "-"}},
    };
    for (const auto& c : cases) {
        c.script();
        EXPECT_EQ(Phases(static_cast<int>(c.phases.size())), c.phases) << c.what;
        EXPECT_FALSE(ScriptedInput::Busy()) << c.what;
    }
}

TEST_F(InputTest, DragMovesEvenlyAlongThePathWithDeltas) {
    ScriptedInput::DragScreen({{0, 0}, {30, 0}, {30, 30}}, 6);
    engine.Step();
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(0, 0));
    std::vector<Vector2> seen;
    for (int i = 0; i < 6; ++i) {
        engine.Step();
        seen.push_back(Input::GetTouch(0).position);
        EXPECT_NEAR(Input::GetTouch(0).deltaPosition.Magnitude(), 10.0f, 1e-3f);
    }
    EXPECT_EQ(seen[2], Vector2(30, 0));
    EXPECT_EQ(seen[5], Vector2(30, 30));
}

TEST_F(InputTest, TapAtAWorldPointLandsWhereTheCameraShowsIt) {
    Screen::SetSize(800, 600);
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({0, 0, -10});
    Camera* cam = go->AddComponent<Camera>();
    ScriptedInput::TapWorld({1, 2, 0});
    engine.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    const Vector3 world = cam->ScreenToWorldPoint(Vector3(Input::GetTouch(0).position));
    EXPECT_NEAR(world.x, 1, 1e-3f);
    EXPECT_NEAR(world.y, 2, 1e-3f);
    Screen::SetSize(1280, 720);
}

TEST_F(InputTest, TwoFingersGetIndicesInOrderAndTheFirstDrivesTheMouse) {
    ScriptedInput::TapScreen({1, 1}, 4);
    engine.Step();
    ScriptedInput::TapScreen({50, 50}, 2);
    engine.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(1, 1, 0));

    Input::SetMultiTouchEnabled(false);
    ScriptedInput::TapScreen({70, 70}, 2);
    engine.Step();
    engine.Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(1, 1));
}

TEST_F(InputTest, MouseIsTouchZeroWhenNoFingerIsDown) {
    Input::Feed(Ev(InputEvent::Type::MouseDown, {5, 6}));
    engine.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::Feed(Ev(InputEvent::Type::MouseMove, {9, 6}));
    engine.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(4, 0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Input::Feed(Ev(InputEvent::Type::MouseUp, {9, 6}));
    engine.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    engine.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    // The right button is a mouse button only.
    InputEvent right = Ev(InputEvent::Type::MouseDown, {5, 6});
    right.button = 1;
    Input::Feed(right);
    engine.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, ATapInsideOneFrameStillBeginsAndEnds) {
    Input::Feed(Ev(InputEvent::Type::FingerDown, {3, 3}));
    Input::Feed(Ev(InputEvent::Type::FingerUp, {3, 3}));
    EXPECT_EQ(Phases(3), (Strings{"Began", "Ended", "-"}));
}

TEST_F(InputTest, GetTouchOutOfRangeWarns) {
    const Touch t = Input::GetTouch(3);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_TRUE(engine.log().Contains(LogLevel::Warning, "GetTouch"));
}

TEST(InputRecordingTest, ARecordingReplaysTheSameTouches) {
    auto snapshot = [] {
        std::string s;
        for (const Touch& t : Input::touches())
            s += std::to_string(t.fingerId) + ToString(t.phase) +
                 std::to_string(static_cast<int>(t.position.x)) + ",";
        return s;
    };
    std::string path;
    std::vector<std::string> original;
    {
        testing_support::TestEngine engine;
        path = engine.dataDir() + "/touches.txt";
        InputRecorder rec;
        ASSERT_TRUE(rec.Start(path));
        ScriptedInput::DragScreen({{0, 0}, {40, 0}}, 4);
        engine.Step();
        ScriptedInput::TapScreen({100, 100});
        for (int i = 0; i < 8; ++i) {
            original.push_back(snapshot());
            engine.Step();
        }
        EXPECT_GT(rec.linesWritten(), 6);
        rec.Stop();
        std::ifstream copy(path);
        ASSERT_TRUE(copy.good());
        path = testing_support::MakeTempDir("replay") + "/touches.txt";
        std::ofstream(path) << copy.rdbuf();
    }
    testing_support::TestEngine engine;  // a fresh run: the clock starts again
    InputReplayer replay;
    ASSERT_TRUE(replay.Start(path));
    engine.Step();
    std::vector<std::string> replayed;
    for (int i = 0; i < 8; ++i) {
        replayed.push_back(snapshot());
        engine.Step();
    }
    EXPECT_EQ(replayed, original);
    EXPECT_TRUE(replay.finished());
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}

TEST_F(InputTest, ReplaySkipsMalformedLinesAndMissingFilesFail) {
    InputReplayer replay;
    EXPECT_FALSE(replay.Start(engine.dataDir() + "/missing.txt"));
    ASSERT_TRUE(replay.StartFromText("# header\n1 0.0 0 Began 5 5\nnot a line\n2 0.1 0 Sideways 1 1\n"));
    EXPECT_EQ(replay.records().size(), 1u);
    EXPECT_EQ(engine.log().Count("malformed"), 2);
}

// A written replay waits for what is on screen: a touch after a wait line comes only once the object has
// stood under the point for the wait's seconds without a break or a move, at its own time counted from
// then; a quit line asks to stop.
TEST_F(InputTest, ReplayWaitsForTheScreenThenCountsItsTimesFromThere) {
    InputReplayer replay;
    bool onScreen = false;
    std::string standing = "at 1";
    std::vector<std::string> asked;
    replay.SetProbe([&](Vector2 p, const std::string& name) {
        asked.push_back(name + " " + std::to_string(static_cast<int>(p.x)));
        return onScreen ? standing : std::string();
    });
    int quits = 0;
    replay.SetQuit([&] { ++quits; });
    ASSERT_TRUE(
        replay.StartFromText("wait 40 50 Button 0.5\n0 0.25 0 Began 40 50\n0 0.35 0 Ended 40 50\n"
                             "quit 1.0\n"));
    EXPECT_EQ(replay.records().size(), 4u);
    auto began = [] { return Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began; };
    auto framesUntil = [&](const std::function<bool()>& done) {
        for (int frame = 1; frame <= 600; ++frame) {
            engine.Step();
            if (done()) return frame;
        }
        return -1;
    };

    for (int i = 0; i < 30; ++i) engine.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(asked.front(), "Button 40");
    // On screen, off for a frame (the hold starts again), moving (again), then still for good.
    onScreen = true;
    for (int i = 0; i < 20; ++i) engine.Step();
    onScreen = false;
    engine.Step();
    onScreen = true;
    for (int i = 0; i < 20; ++i) {
        standing = "at " + std::to_string(i);
        engine.Step();
    }
    const int heldFrames = 30;                              // 0.5 s
    const int tapFrames = 15;                               // the touch's own 0.25 s from there
    EXPECT_EQ(framesUntil(began), heldFrames + tapFrames);  // the hold began on the last move
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(framesUntil([&] { return quits > 0; }), 45);  // at 1.0 s from the wait's end
    EXPECT_TRUE(replay.finished());
}

// A wait that asks for open input counts its seconds only while the game takes touches: a closed gate
// breaks the hold as a move does, so the touch comes the wait's seconds after the gate opens, however long
// the object stood there before.
TEST_F(InputTest, ReplayWaitForOpenInputHoldsOnlyWhileTheGameTakesTouches) {
    InputReplayer replay;
    replay.SetProbe([](Vector2, const std::string&) { return std::string("at 1"); });
    bool open = false;
    replay.SetInputOpen([&] { return open; });
    ASSERT_TRUE(replay.StartFromText("wait 40 50 Button 0.25 open\n0 0.1 0 Began 40 50\n"));
    ASSERT_EQ(replay.records().size(), 2u);
    EXPECT_TRUE(replay.records().front().open);
    for (int i = 0; i < 60; ++i) engine.Step();  // a second on screen, closed to touches
    EXPECT_EQ(Input::touchCount(), 0);
    open = true;
    for (int i = 0; i < 10; ++i) engine.Step();
    open = false;  // closed again for a frame: the hold starts over
    engine.Step();
    open = true;
    int frames = 0;
    while (Input::touchCount() == 0 && frames < 600) {
        engine.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 1 + 15 + 6);  // the hold starts on the first open frame: 0.25 s, then the touch's 0.1 s
    EXPECT_EQ(engine.log().Count("nothing can tell"), 0);
}

TEST_F(InputTest, ReplayWaitWithoutAProbeGoesOnAndBadWaitLinesAreSkipped) {
    InputReplayer replay;
    ASSERT_TRUE(
        replay.StartFromText("wait 1 2 Button\nwait 1 2 Button -1\nquit soon\nwait 1 2 Button 0.1\n"
                             "wait 1 2 Button 0.1 shut\nwait 1 2 Button 0.1 open now\n"
                             "0 0.0 0 Began 5 5\n"));
    EXPECT_EQ(replay.records().size(), 2u);
    EXPECT_EQ(engine.log().Count("malformed"), 5);
    engine.Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(engine.log().Contains(LogLevel::Warning, "nothing can look at the screen"));
}

// A file that asks for open input still plays where nothing can tell: its waits look at the object alone.
TEST_F(InputTest, ReplayWaitForOpenInputWithoutAGateLooksAtTheObjectAlone) {
    InputReplayer replay;
    replay.SetProbe([](Vector2, const std::string&) { return std::string("at 1"); });
    ASSERT_TRUE(
        replay.StartFromText("wait 1 2 Button 0.0 open\nwait 1 2 Button 0.0 open\n0 0.0 0 Began 5 5\n"));
    engine.Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(engine.log().Count("nothing can tell"), 1);
}

}  // namespace
}  // namespace platform

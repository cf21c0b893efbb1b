// A touch that begins over the UI belongs to the UI: the world object under it is neither tapped nor
// dragged, even when the finger then moves off the UI; the same touch beside the UI reaches it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Draggable.h"
#include "core/Touchable.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestKit.h"
#include "support/ManagerRig.h"
#include "support/TestEngine.h"

namespace {

using platform::Vector3;
namespace testkit = platform::ui::testkit;

class WorldHeard : public platform::Component {
public:
    int touches = 0;
    int dragStarts = 0;
    void OnTouched(Touchable*) { ++touches; }
    void OnDragStart(Draggable*) { ++dragStarts; }
};

class TouchOverUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        heard = platform::GameObject::Create("Heard", rig.managers->transform())->AddComponent<WorldHeard>();
        rig.events->ObjectTouched.Subscribe(heard, &WorldHeard::OnTouched);
        rig.events->DragStart.Subscribe(heard, &WorldHeard::OnDragStart);
        // A tappable target on the left, a draggable tile on the right, both under the UI panel.
        platform::GameObject* target = platform::GameObject::Create("Target");
        target->transform()->SetPosition(kTarget);
        target->AddComponent<platform::BoxCollider2D>()->size = {1.0f, 1.0f};
        target->AddComponent<TouchableObject>();
        platform::GameObject* tile = platform::GameObject::Create("Tile");
        tile->transform()->SetPosition(kTile);
        tile->AddComponent<platform::BoxCollider2D>()->size = {1.0f, 1.0f};
        tile->AddComponent<Draggable>();
        // A panel across the middle of the screen, over both.
        platform::ui::Canvas* canvas = testkit::MakeCanvas("Overlay");
        panel = testkit::MakeRect("Panel", canvas->transform(), {700, 120})->gameObject();
        panel->AddComponent<platform::ui::Image>();
        engine.Step();
    }

    void Play() {
        engine.RunUntil([] { return !platform::ScriptedInput::Busy(); }, 5.0f);
        engine.Step();
    }

    static constexpr Vector3 kTarget{-1.5f, 0.0f, 0.0f};
    static constexpr Vector3 kTile{1.5f, 0.0f, 0.0f};

    testing_support::TestEngine engine;
    testkit::ScreenSize screen{800, 600};
    testing_support::ManagerRig rig;
    WorldHeard* heard = nullptr;
    platform::GameObject* panel = nullptr;
};

TEST_F(TouchOverUiTest, ATouchThatBeginsOverTheUiNeverReachesTheWorld) {
    platform::ScriptedInput::TapWorld(kTarget, 3);
    platform::ScriptedInput::DragWorld({kTile, kTile + Vector3{0.0f, 3.0f, 0.0f}}, 20);  // off the panel
    Play();
    EXPECT_EQ(heard->touches, 0);
    EXPECT_EQ(heard->dragStarts, 0);

    panel->SetActive(false);
    engine.Step();
    platform::ScriptedInput::TapWorld(kTarget, 3);
    platform::ScriptedInput::DragWorld({kTile, kTile + Vector3{0.0f, 3.0f, 0.0f}}, 20);
    Play();
    EXPECT_EQ(heard->touches, 1);
    EXPECT_EQ(heard->dragStarts, 1);
}

}  // namespace

// Small shell pieces: the back button's one-second guard and its developer overlay, the wait ring's
// dashes, and the home screen's arrows over three players and a player without an icon.

#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/ChildButton.h"
#include "shell/GameSplash.h"
#include "shell/HomeButton.h"
#include "shell/LoadingPanelThrobber.h"
#include "shell/SaveManager.h"
#include "shell/ShellUi.h"
#include "support/ManagerRig.h"
#include "support/TestEngine.h"

namespace {

// Counts the returns home: each one raises HandleGameQuit.
class QuitCounter : public platform::Component {
public:
    int quits = 0;
    void OnQuit() { ++quits; }
};

class ShellPiecesTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* canvasObject = platform::GameObject::CreateWithTransform<platform::ui::RectTransform>("Canvas");
        canvasObject->AddComponent<platform::ui::Canvas>();
        platform::DontDestroyOnLoad(canvasObject);  // the back button outlives the scene changes it starts
        canvas = canvasObject->transform();
    }
    testing_support::TestEngine engine;
    // Without the wipe a scene change is over in a little more than half a second.
    testing_support::ManagerRig rig{{16.0f / 9.0f, false, false}};
    platform::Transform* canvas = nullptr;
};

TEST_F(ShellPiecesTest, BackButtonTapsWithinOneSecondStartOneReturn) {
    auto* back = platform::Templates::Instantiate(HomeButton::kTemplate, canvas)->GetComponent<HomeButton>();
    rig.hub->backButton = back;
    struct Case {
        float gap;
        int returns;
    };
    auto* counter = rig.managers->AddComponent<QuitCounter>();
    rig.events->HandleGameQuit.Subscribe(counter, &QuitCounter::OnQuit);
    for (const Case& c : {Case{0.5f, 1}, Case{1.2f, 2}}) {
        back->lastClickTime = -1.0f;
        counter->quits = 0;
        back->HandleClick();
        engine.Advance(c.gap);
        back->HandleClick();
        EXPECT_EQ(counter->quits, c.returns) << c.gap;
        engine.Advance(3.0f);
    }
}

TEST_F(ShellPiecesTest, TheDeveloperOverlayIsOffUnlessTheSettingTurnsItOn) {
    auto* back = platform::Templates::Instantiate(HomeButton::kTemplate, canvas)->GetComponent<HomeButton>();
    engine.Step();
    EXPECT_FALSE(back->fpsmeter->gameObject()->activeSelf());
    EXPECT_FALSE(back->gameinfo->gameObject()->activeSelf());
    platform::Settings::SetInt(ShellUi::kDeveloperToolsSetting, 1);
    auto* dev = platform::Templates::Instantiate(HomeButton::kTemplate, canvas)->GetComponent<HomeButton>();
    engine.Advance(1.5f);
    EXPECT_TRUE(dev->fpsmeter->gameObject()->activeSelf());
    EXPECT_EQ(dev->fpsmeter->text, "fps: 60");
    EXPECT_NE(dev->gameinfo->text.find("C: NONE"), std::string::npos) << dev->gameinfo->text;
    platform::Settings::DeleteKey(ShellUi::kDeveloperToolsSetting);
}

TEST_F(ShellPiecesTest, AThirtyDegreeRingHasTwelveDashes) {
    LoadingPanelThrobber* ring = LoadingPanelThrobber::Build(canvas, {0, 0});
    engine.Step();
    ASSERT_EQ(ring->dashes.size(), 12u);
    // Before the first spin step each copy is a little lighter than the one before, up to 0.54.
    auto grey = [](const platform::Ref<platform::GameObject>& dash) {
        return dash->GetComponentInChildren<platform::ui::Image>(true)->color().r;
    };
    EXPECT_NEAR(ring->dashes[11]->transform()->localEulerAngles().z, 30.0f, 1e-3f);  // -330 degrees
    // Spinning: the head is bright (0.7) and moves on by one dash every 0.07 s.
    EXPECT_NEAR(grey(ring->dashes[static_cast<size_t>(ring->startDash)]), 0.7f, 1e-5f);
    const int head = ring->startDash;
    engine.Advance(0.07f);
    EXPECT_EQ(ring->startDash, (head + 1) % 12);
}

TEST_F(ShellPiecesTest, ArrowsStepThroughThreePlayersAndBack) {
    rig.managers->AddComponent<SaveManager>()->InitAndLoad();
    for (const char* name : {"Ann", "Bo", "Cy"}) rig.users->AddUserStub(name);
    ASSERT_TRUE(platform::SceneManager::LoadScene("SceneSplash"));
    engine.Step();
    engine.Step();
    auto* splash = platform::FindObjectOfType<GameSplash>();
    ASSERT_NE(splash, nullptr);
    auto shown = [&] {
        std::string names;
        for (const auto& b : splash->activeChildButtons)
            if (b->activeSelf()) names += b->GetComponent<ChildButton>()->uName;
        return names;
    };
    EXPECT_TRUE(splash->nextArrow->activeSelf());
    EXPECT_EQ(shown(), "Cy");
    const char* order[] = {"Bo", "Ann", "Cy"};
    for (const char* name : order) {
        splash->NextClick();
        EXPECT_EQ(shown(), name);
    }
    splash->PrevClick();
    EXPECT_EQ(shown(), "Ann");
    // A player added in the grown-ups area has no icon: the button keeps its own picture.
    auto* button = splash->activeChildButtons[0]->GetComponent<ChildButton>();
    EXPECT_EQ(button->uIcon, "");
    EXPECT_EQ(button->uNameField->richText, false);
}

}  // namespace

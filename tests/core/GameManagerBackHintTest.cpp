// The hub's back-button hint (the hand's one tap, the bounce loop, its end and its one rest pose) and
// the play stop on the way back to the topics.

#include <gtest/gtest.h>

#include <stdexcept>

#include "characters/MonkeyController.h"
#include "core/GameManager.h"
#include "core/MusicManager.h"
#include "core/SoundManager.h"
#include "gamekit/BaseGame.h"
#include "gamekit/TutorialHand.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "support/ManagerRig.h"
#include "support/TestEngine.h"

namespace {

using platform::Vector2;
using platform::ui::RectTransform;

class GameManagerBackHintTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!platform::SceneManager::HasScene("SceneGame"))
            platform::SceneManager::RegisterScene("SceneGame", [] {});
        hub = rig.hub;
        rig.managers->AddComponent<SoundManager>();
        // A back button on the UI, as the first scene has it.
        auto* buttonObject =
            platform::GameObject::CreateWithTransform<RectTransform>("Back", rig.managers->transform());
        buttonObject->AddComponent<HomeButton>();
        button = static_cast<RectTransform*>(buttonObject->transform());
        button->SetAnchoredPosition({-60, 40});
        hub->backButton = buttonObject->GetComponent<HomeButton>();

        // The hint canvas beside it with its hand at (10, 20).
        auto* canvas = platform::GameObject::Create("BackTutorial", rig.managers->transform());
        canvas->SetActive(false);
        auto* handObject =
            platform::GameObject::CreateWithTransform<RectTransform>("Hand", canvas->transform());
        handRect = static_cast<RectTransform*>(handObject->transform());
        handRect->SetAnchoredPosition({10, 20});
        hand = handObject->AddComponent<TutorialHand>();
        for (auto* part : {&hand->handUp, &hand->handDown}) {
            auto* go = platform::GameObject::Create("Part", handObject->transform());
            go->AddComponent<platform::SpriteRenderer>();
            *part = go;
        }
        canvas->SetActive(true);  // the hand wakes with its start position
        canvas->SetActive(false);
        hub->backTutorial = canvas;
    }
    float ButtonY() const { return button->anchoredPosition().y; }
    float ButtonScaleY() const { return button->localScale().y; }
    void Advance(float s) { engine.Advance(s); }

    testing_support::TestEngine engine;
    testing_support::ManagerRig rig;
    GameManager* hub = nullptr;
    RectTransform* button = nullptr;
    RectTransform* handRect = nullptr;
    TutorialHand* hand = nullptr;
};

TEST_F(GameManagerBackHintTest, TheHandMovesTapsFadesAndIsPutAwayAfterTwoAndAQuarterSeconds) {
    ASSERT_EQ(hand->startPos, platform::Vector3(10, 20, 0));
    hub->DoBackTutorial(false);
    EXPECT_TRUE(engine.log().Contains("v_button_return_to_game_2"));  // the voice was asked for
    EXPECT_TRUE(hub->backTutorial->activeSelf());
    EXPECT_TRUE(hand->handUp->activeSelf());
    Advance(1.26f);
    EXPECT_NEAR(handRect->anchoredPosition().x, 49.0f, 1e-3);
    EXPECT_NEAR(handRect->anchoredPosition().y, -1.4f, 1e-3);
    EXPECT_TRUE(hand->handDown->activeSelf());  // pressed, and it stays down
    Advance(0.5f);
    EXPECT_TRUE(hand->handUp->activeSelf());  // the fade shows the raised hand first
    EXPECT_TRUE(hub->backTutorial->activeSelf());
    Advance(0.5f);
    EXPECT_FALSE(hub->backTutorial->activeSelf());
    EXPECT_NEAR(handRect->anchoredPosition().x, 10.0f, 1e-3);
    EXPECT_NEAR(handRect->anchoredPosition().y, 20.0f, 1e-3);
}

TEST_F(GameManagerBackHintTest, TheLoopBouncesEveryTwoSecondsAndRestsOnceSwitchedOff) {
    hub->SetTutorialMode();
    Advance(0.2f);
    EXPECT_NEAR(button->localScale().x, 1.1f, 1e-3);
    hub->SetTutorialMode();  // one loop at a time: a second would cut the first bounce at 2.45 s
    Advance(2.05f + 0.55f);  // the first bounce peaks 0.55 s after 2.25 s
    EXPECT_NEAR(ButtonY(), 50.0f, 0.05f);
    Advance(0.7f);
    EXPECT_NEAR(ButtonY(), 40.0f, 1e-3);
    EXPECT_NEAR(ButtonScaleY(), 1.1f, 1e-3);

    hub->DisabledTutorialMode();  // at 3.5 s: the loop tests again at 4.25 s, after one more bounce
    EXPECT_FALSE(hub->inTutorialMode);
    Advance(0.75f + 0.55f);
    EXPECT_NEAR(ButtonY(), 50.0f, 0.05f);
    Advance(0.45f + 1.0f + 0.26f);
    EXPECT_NEAR(ButtonY(), 40.0f, 1e-3);
    EXPECT_NEAR(button->localScale().x, 1.0f, 1e-3);
    EXPECT_NEAR(ButtonScaleY(), 1.0f, 1e-3);
    Advance(3.0f);
    EXPECT_NEAR(ButtonY(), 40.0f, 1e-3);  // no loop left bouncing
}

TEST_F(GameManagerBackHintTest, ABounceStartedMidBounceKeepsTheOneRestPose) {
    hub->DoBackTutorial(true);
    Advance(0.55f);
    EXPECT_NEAR(ButtonY(), 50.0f, 0.05f);
    hub->DoBackTutorial(true);  // at the top of the first bounce
    Advance(0.55f);
    EXPECT_NEAR(ButtonY(), 50.0f, 0.05f);  // 10 above the rest, not 20
    hub->DisabledTutorialMode();
    Advance(5.0f);
    EXPECT_NEAR(ButtonY(), 40.0f, 1e-3);
    EXPECT_NEAR(ButtonScaleY(), 1.0f, 1e-3);
    EXPECT_NEAR(button->anchoredPosition().x, -60.0f, 1e-3);
}

// A game whose exit fails, with a routine of its own still running.
class FailingGame : public BaseGame {
public:
    void ExitGameFromButton() override { throw std::runtime_error("exit broke"); }
    platform::Routine ForeverCo() {
        while (true) co_await platform::Wait(1.0f);
    }
};

TEST_F(GameManagerBackHintTest, PlayStopHaltsGameAndMusicEvenWhenTheExitFails) {
    auto* game = platform::GameObject::Create("Game")->AddComponent<FailingGame>();
    const platform::RoutineHandle forever = game->StartRoutine(game->ForeverCo());
    ASSERT_TRUE(platform::IsRoutineRunning(forever));
    hub->activeGame = game;

    auto* musicObject = platform::GameObject::Create("Music");
    auto* music = musicObject->AddComponent<MusicManager>();
    auto* source = music->_musicSources[0].get();
    source->SetClip(platform::AudioClip::FromSamples(std::vector<float>(44100, 0.0f), 1, "theme"));
    source->SetVolume(0.5f);
    source->Play();
    music->activeSource = 0;
    music->activeTrack = MusicManager::MUSIC_TRACKS::MAIN_THEME;

    hub->StartGoToTopics();
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Warning, "exit broke"));
    EXPECT_FALSE(platform::IsRoutineRunning(forever));
    EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    EXPECT_EQ(music->activeTrack, MusicManager::MUSIC_TRACKS::NONE);
    EXPECT_TRUE(hub->IsWiping());  // the way back goes on
}

TEST_F(GameManagerBackHintTest, PlayStopWithNothingRegisteredRunsTheRestUnchanged) {
    hub->StartGoToTopics();
    EXPECT_TRUE(hub->IsWiping());
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Warning), 0);
}

}  // namespace

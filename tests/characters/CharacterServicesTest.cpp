// The characters' default wiring on a small pack with the real sound and music managers: the drop-in's
// sounds and theme, the no clip, the run loop's source, the bubble's fade; and a scene without managers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FigureFixture.h"
#include "characters/CharacterServices.h"
#include "characters/MonkeyController.h"
#include "core/CoreTestPack.h"
#include "core/MusicManager.h"
#include "core/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Templates.h"

using Anim = Constants::MONKEY_ANIMATIONS;
using Cat = Constants::GAME_CATEGORIES;
using platform::AudioSource;

namespace {

// Runs a MonkeyController on a small built figure and starts its transitions as routines on a
// separate host object. Tests that need sound call StartManagers first, then read the results from
// the engine log and from the audio sources on the managers object; the others run without
// managers. The character services are shared by the whole program, so they are reset before and
// after each test.
class CharacterServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        characters::ResetServices();
        // Set after the reset, so that the reset cannot undo it.
        characters::services().activeCategory = [] { return Cat::READING; };
        fig = chartest::Figure::Make();
        // Each clip gets its own four frame numbers: animStand starts at 0, animYes at 4, and so
        // on up to animRun at 16.
        int first = 0;
        for (const char* name : {"animStand", "animYes", "animNo", "animJump", "animRun"}) {
            chartest::AddNumberedClip(*fig.lib, name, first, 4);
            first += 4;
        }
        monkey = fig.root->AddComponent<MonkeyController>();
        host = platform::GameObject::Create("GameFlow")->AddComponent<Host>();
    }
    void TearDown() override { characters::ResetServices(); }

    // Only the theme is in the pack: every other sound asked for by key says so by name.
    void StartManagers() {
        rig.pack.Sound("tobble_theme", 2.0f);
        rig.Start<SoundManager, MusicManager>();
        // Drops whatever startup logged, so the tests count only messages caused by their own
        // calls.
        rig.engine.log().Clear();
    }
    int PlayingSources() const {
        int n = 0;
        // A playing source adds one and a silent one adds zero, since the bool converts to int.
        for (AudioSource* s : rig.managers->GetComponents<AudioSource>()) n += s->isPlaying();
        return n;
    }
    static std::shared_ptr<platform::AudioClip> Clip(const std::string& name) {
        return platform::AudioClip::FromSamples(std::vector<float>(22050, 0.1f), 1, name);
    }

    // Has no behaviour of its own; it is there to run the routines.
    struct Host : platform::Component {};
    core_test::PackRig rig;
    chartest::Figure fig;
    MonkeyController* monkey = nullptr;
    Host* host = nullptr;
};

TEST_F(CharacterServicesTest, TheDropInAsksForItsSoundsVoiceAndChatterAndStartsTheTopicTheme) {
    StartManagers();
    host->StartRoutine(monkey->MonkeyDropInTransition({0, -1, 0}, 1.1f, 0));
    rig.Advance(3.5f);
    // None of these keys is in the pack, so each request leaves one message. A count of exactly
    // one shows the sound was asked for, and not asked for twice.
    for (const char* key : {"monkeydrop02", "Quiz Correct Answer 6", "monkeywhoosh", "monkey drop",
                            "kettle drum low", "v_intro_tobble", "tobble_Chatter"})
        EXPECT_EQ(rig.engine.log().Count(std::string("Audio Asset does not exist ") + key), 1) << key;
    MusicManager* music = rig.managers->GetComponent<MusicManager>();
    EXPECT_EQ(music->activeTrack, MusicManager::MUSIC_TRACKS::TOBBLE);
    // Checked before the cast below, where a negative index would turn into a huge one.
    ASSERT_GE(music->activeSource, 0);
    AudioSource* theme = music->_musicSources[static_cast<size_t>(music->activeSource)].get();
    ASSERT_TRUE(theme && theme->clip());
    EXPECT_EQ(theme->clip()->name, "tobble_theme");
    EXPECT_TRUE(theme->isPlaying());
    EXPECT_NEAR(theme->volume(), MusicManager::MUSIC_VOL_BED, 1e-4);
}

TEST_F(CharacterServicesTest, TheNoClipAndTheRunLoopPlayOnTheSoundManager) {
    StartManagers();
    monkey->soundNo = Clip("no clip");
    monkey->runLoop = Clip("run clip");
    monkey->DoNoAnim(0);
    // Counted before the run starts, so the loop's source cannot be mistaken for the no clip's.
    EXPECT_EQ(PlayingSources(), 1);

    host->StartRoutine(monkey->StartTransitionAnimation(Anim::WALK, {4, 0, 0}, 1, 0.39f, 0));
    rig.Advance(0.2f);
    // The same pointer is read again after the run, so the source has to outlive it: the run's end
    // stops it but does not destroy it.
    AudioSource* loop = monkey->runLoopSource.get();
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->gameObject(), rig.managers);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_TRUE(loop->loop());
    ASSERT_TRUE(loop->clip());
    EXPECT_EQ(loop->clip()->name, "run clip");
    rig.Advance(1);
    EXPECT_FALSE(loop->isPlaying());  // the run's end stops it
}

TEST_F(CharacterServicesTest, HidingTheBubbleFadesItsSpritesBeforeItGoes) {
    // The controller is given this template by name, so the key here and the one in
    // thoughtBubblePrefab must match.
    platform::Templates::Register("ServicesTestBubble", [](platform::Transform* parent) {
        platform::GameObject* go = platform::GameObject::Create("Bubble", parent);
        go->AddComponent<platform::SpriteRenderer>()->sprite =
            platform::Sprite::Create(platform::Texture::White(), {0.5f, 0.5f}, 100.0f, "puff");
        return go;
    });
    monkey->thoughtBubblePrefab = "ServicesTestBubble";
    platform::GameObject* bubble = monkey->ShowThoughtBubble(nullptr, 0, false, {});
    ASSERT_NE(bubble, nullptr);
    platform::SpriteRenderer* puff = bubble->GetComponent<platform::SpriteRenderer>();
    monkey->HideThoughtBubble();
    rig.engine.Advance(0.25f);
    // A quarter of a second in, the alpha must be between the two bounds: an instant hide and a
    // fade that has not begun both fail.
    EXPECT_GT(puff->color.a, 0.2f);
    EXPECT_LT(puff->color.a, 0.8f);
    // The reference turns false once the object is destroyed, whereas the raw bubble and puff
    // pointers would dangle. The bubble must be gone 0.65 seconds after hiding, 0.25 plus 0.4.
    platform::Ref<platform::GameObject> kept(bubble);
    rig.engine.Advance(0.4f);
    EXPECT_FALSE(kept);
}

TEST_F(CharacterServicesTest, WithoutManagersTheCallsAreSilentAndANullClipStillWarns) {
    monkey->runLoop = Clip("run clip");
    host->StartRoutine(monkey->MonkeyDropInTransition({0, -1, 0}, 1.1f, 0));
    host->StartRoutine(monkey->StartTransitionAnimation(Anim::WALK, {4, 0, 0}, 1, 0.39f, 6));
    monkey->DoNoAnim(0);  // no soundNo
    rig.engine.Advance(8);
    // Exactly one warning, from the unset no clip; the drop-in and the run must not add their own.
    EXPECT_EQ(rig.engine.log().Count("Attempt to play null audio clip"), 1);
    // The run clip is set, yet without a sound manager no source is made for it.
    EXPECT_FALSE(monkey->runLoopSource);
    EXPECT_EQ(rig.engine.log().CountAtLeast(platform::LogLevel::Error), 0);
}

}  // namespace

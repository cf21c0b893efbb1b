// The music: one track at a time on two alternating sources, stepped fades, silence that stays silent,
// starts still waiting for their clip, and the player's music switch.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/CoreTestPack.h"
#include "core/MusicManager.h"
#include "platform/audio/AudioSource.h"
#include "shell/UserManager.h"

namespace {

using Track = MusicManager::MUSIC_TRACKS;
using platform::AudioSource;

class MusicManagerTest : public ::testing::Test {
protected:
    // Only the tests of starts still waiting for their clip hold one back: while a clip is held back
    // the frames cannot wait for the loader, and loads land when they land.
    virtual bool HoldBackQuenna() const { return false; }
    void SetUp() override {
        rig.pack.Sound("game_intro", 2.0f).Sound("tobble_theme", 2.0f);
        if (HoldBackQuenna()) {
            rig.pack.SlowSound("quenna_theme");
        } else {
            rig.pack.Sound("quenna_theme", 2.0f);
        }
        rig.Start<MusicManager, UserManager>([this](platform::GameObject* managers) {
            auto* speakers = platform::GameObject::Create("Music", managers->transform());
            for (int i = 0; i < 2; ++i) {
                sources[i] = speakers->AddComponent<AudioSource>();
                music().push_back(sources[i]);
            }
            sources[0]->SetVolume(0.8f);
        });
        manager = rig.managers->GetComponent<MusicManager>();
        rig.engine.log().Clear();
    }
    std::vector<platform::Ref<AudioSource>>& music() {
        return rig.managers->GetComponent<MusicManager>()->_musicSources;
    }
    bool Playing(int i) const { return sources[i]->isPlaying(); }
    float Volume(int i) const { return sources[i]->volume(); }
    // Plays a track and waits until its clip has started.
    void StartTrack(Track track, float volume, int expectedSource) {
        manager->PlayMusic(track, volume);
        ASSERT_TRUE(rig.RunUntil([&] { return Playing(expectedSource); }, 1.0f));
    }

    core_test::PackRig rig;
    MusicManager* manager = nullptr;
    AudioSource* sources[2] = {nullptr, nullptr};
};

TEST_F(MusicManagerTest, SourcesLoopAndStartStopped) {
    EXPECT_TRUE(sources[0]->loop());
    EXPECT_TRUE(sources[1]->loop());
    EXPECT_FALSE(manager->IsMusicPlaying());
    EXPECT_EQ(manager->activeTrack, Track::NONE);
    EXPECT_EQ(manager->activeSource, -1);
}

TEST_F(MusicManagerTest, TheSameTrackOnlyFadesAndANewOneTakesTheOtherSource) {
    StartTrack(Track::MAIN_THEME, MusicManager::MUSIC_VOL_LOUD, 0);
    EXPECT_FLOAT_EQ(Volume(0), 0.5f);
    ASSERT_TRUE(sources[0]->clip());
    EXPECT_EQ(sources[0]->clip()->name, "game_intro");
    rig.Advance(0.5f);
    const float into = sources[0]->time();
    manager->PlayMusic(Track::MAIN_THEME, MusicManager::MUSIC_VOL_BED);
    EXPECT_GE(sources[0]->time(), into);  // not restarted
    EXPECT_EQ(manager->activeSource, 0);
    ASSERT_TRUE(rig.RunUntil([&] { return Volume(0) == MusicManager::MUSIC_VOL_BED; }, 3.0f));

    manager->PlayMusic(Track::TOBBLE, MusicManager::MUSIC_VOL_BED);
    EXPECT_FALSE(Playing(0));  // at once, no cross-fade
    EXPECT_EQ(manager->activeSource, 1);
    EXPECT_EQ(manager->activeTrack, Track::TOBBLE);
    ASSERT_TRUE(rig.RunUntil([&] { return Playing(1); }, 1.0f));
    EXPECT_FLOAT_EQ(Volume(1), 0.15f);
    ASSERT_TRUE(sources[1]->clip());
    EXPECT_EQ(sources[1]->clip()->name, "tobble_theme");
    manager->PlayMusic(Track::MAIN_THEME, MusicManager::MUSIC_VOL_LOUD);
    EXPECT_EQ(manager->activeSource, 0);  // they take turns
}

TEST_F(MusicManagerTest, FadesStepTwoHundredthsEveryTenthOfASecond) {
    StartTrack(Track::MAIN_THEME, MusicManager::MUSIC_VOL_LOUD, 0);
    manager->setMusicVolume(MusicManager::MUSIC_VOL_BED);
    std::vector<float> levels{Volume(0)};
    for (int i = 0; i < 20; ++i) {
        rig.Advance(0.1f);
        levels.push_back(Volume(0));
    }
    // 0.48, 0.46, ... until within 0.03 of 0.15, then exactly 0.15.
    for (size_t k = 0; k + 1 < levels.size() && levels[k] > 0.18f + 1e-4f; ++k)
        EXPECT_NEAR(levels[k], 0.48f - 0.02f * static_cast<float>(k), 1e-4) << k;
    EXPECT_FLOAT_EQ(levels.back(), 0.15f);
    EXPECT_GE(levels[15], 0.15f);
    EXPECT_FLOAT_EQ(levels[17], 0.15f);

    // Already within 0.03: the level jumps there at once.
    manager->setMusicVolume(0.13f);
    EXPECT_FLOAT_EQ(Volume(0), 0.13f);

    // A level moved past the target by someone else ends the fade instead of stepping away for ever.
    manager->setMusicVolume(0.5f);
    sources[0]->SetVolume(0.9f);
    rig.Advance(0.3f);
    EXPECT_FLOAT_EQ(Volume(0), 0.5f);
}

TEST_F(MusicManagerTest, SilenceStaysSilentThroughFadesAndLevelChanges) {
    StartTrack(Track::MAIN_THEME, MusicManager::MUSIC_VOL_BED, 0);
    manager->setMusicVolume(MusicManager::MUSIC_VOL_LOUD);  // a fade up is running ...
    rig.Advance(0.2f);
    manager->silenceMusic();  // ... and ends here
    EXPECT_FLOAT_EQ(Volume(0), 0.0f);
    EXPECT_TRUE(Playing(0));  // inaudible, still playing
    EXPECT_EQ(manager->activeTrack, Track::NONE);
    manager->setMusicVolume(MusicManager::MUSIC_VOL_BED);
    rig.Advance(1.0f);
    EXPECT_FLOAT_EQ(Volume(0), 0.0f);
    EXPECT_FALSE(manager->IsMusicPlaying());

    // The next start of any track, the same included, begins it again from its start.
    manager->PlayMusic(Track::MAIN_THEME, MusicManager::MUSIC_VOL_BED);
    ASSERT_TRUE(rig.RunUntil([&] { return Playing(0) && Volume(0) > 0.0f; }, 1.0f));
    EXPECT_NEAR(sources[0]->time(), 0.0f, 0.1f);

    manager->StopMusic();
    EXPECT_FALSE(manager->IsMusicPlaying());
    EXPECT_FLOAT_EQ(Volume(0), 0.0f);
}

class PendingMusicTest : public MusicManagerTest {
protected:
    bool HoldBackQuenna() const override { return true; }
};

TEST_F(PendingMusicTest, AStartStillWaitingForItsClipIsCancelledByLaterCalls) {
    // quenna_theme's clip only comes when the test releases it.
    manager->PlayMusic(Track::QUENNA, MusicManager::MUSIC_VOL_LOUD);
    rig.Advance(0.2f);
    manager->PlayMusic(Track::TOBBLE, MusicManager::MUSIC_VOL_BED);
    rig.pack.Release("quenna_theme", 1.0f);
    ASSERT_TRUE(rig.RunUntil([&] { return Playing(1); }, 1.0f));
    rig.Advance(0.5f);
    EXPECT_FALSE(Playing(0));  // two tracks never play at once
    EXPECT_EQ(manager->activeTrack, Track::TOBBLE);

    manager->PlayMusic(Track::MAIN_THEME, MusicManager::MUSIC_VOL_LOUD);
    manager->silenceMusic();  // before the clip has come
    rig.Advance(0.5f);
    EXPECT_FALSE(manager->IsMusicPlaying());
}

TEST_F(PendingMusicTest, APendingStartBeginsAtTheNewestLevel) {
    manager->PlayMusic(Track::QUENNA, MusicManager::MUSIC_VOL_LOUD);
    rig.Advance(0.1f);
    manager->PlayMusic(Track::QUENNA, MusicManager::MUSIC_VOL_QUIET);
    rig.pack.Release("quenna_theme", 1.0f);
    ASSERT_TRUE(rig.RunUntil([&] { return Playing(0); }, 1.0f));
    EXPECT_FLOAT_EQ(Volume(0), MusicManager::MUSIC_VOL_QUIET);
}

TEST_F(MusicManagerTest, AMissingClipGivesUpAfterTwoSecondsAndTheTrackStaysActive) {
    rig.assets->assetsAudioClips.erase(
        std::remove(rig.assets->assetsAudioClips.begin(), rig.assets->assetsAudioClips.end(), "tobble_theme"),
        rig.assets->assetsAudioClips.end());
    manager->PlayMusic(Track::TOBBLE, MusicManager::MUSIC_VOL_BED);
    EXPECT_TRUE(
        rig.engine.log().Contains(platform::LogLevel::Warning, "Audio Asset does not exist tobble_theme"));
    rig.Advance(2.5f);
    EXPECT_FALSE(manager->IsMusicPlaying());
    EXPECT_EQ(manager->activeTrack, Track::TOBBLE);
}

TEST_F(MusicManagerTest, AMutedPlayerHearsNoMusic) {
    auto* users = rig.managers->GetComponent<UserManager>();
    users->activeUser = std::make_shared<UserData>("Kim", "icon_lemon");
    users->activeUser->musicMuted = 1;
    manager->PlayMusic(Track::MAIN_THEME, MusicManager::MUSIC_VOL_LOUD);
    rig.Advance(0.5f);
    EXPECT_FALSE(manager->IsMusicPlaying());
    EXPECT_EQ(manager->activeTrack, Track::NONE);
    EXPECT_TRUE(manager->isMuted());

    users->activeUser->musicMuted = 0;
    StartTrack(Track::MAIN_THEME, MusicManager::MUSIC_VOL_LOUD, 0);
    users->activeUser->musicMuted = 1;
    manager->setMusicVolume(MusicManager::MUSIC_VOL_BED);  // muted: silences instead
    EXPECT_FLOAT_EQ(Volume(0), 0.0f);
    EXPECT_EQ(manager->activeTrack, Track::NONE);

    // With no active player the last value read stands.
    users->activeUser = nullptr;
    EXPECT_TRUE(manager->isMuted());
}

TEST(MusicManagerSetup, AManagerWithoutSceneSourcesMakesItsOwnTwo) {
    core_test::PackRig rig;
    rig.pack.Sound("game_intro", 1.0f);
    rig.Start<MusicManager>();
    auto* manager = rig.managers->GetComponent<MusicManager>();
    ASSERT_EQ(manager->_musicSources.size(), 2u);
    manager->PlayMusic(Track::MAIN_THEME, MusicManager::MUSIC_VOL_LOUD);
    EXPECT_TRUE(rig.RunUntil([&] { return manager->IsMusicPlaying(); }, 1.0f));
}

}  // namespace

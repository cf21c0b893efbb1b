// The scenery's small decorations: a bird starts its loop at its own point of the cycle, so a flock
// does not flap in step; the title animation's hooks play their sounds at their levels, start the main
// theme and bring the character in at the end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "FigureFixture.h"
#include "characters/Bird.h"
#include "characters/CharacterServices.h"
#include "characters/IntroAnim.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Camera.h"
#include "support/TestEngine.h"

namespace {

using chartest::Figure;

class DecorationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        characters::ResetServices();
        characters::services().playClip = [this](const std::shared_ptr<platform::AudioClip>& clip,
                                                 float volume) { played.emplace_back(clip.get(), volume); };
        characters::services().playMusic = [this](characters::MusicTrack track, float volume) {
            music.emplace_back(track, volume);
        };
    }
    void TearDown() override { characters::ResetServices(); }

    // A bird flapping through a ten-frame loop, started at `offset` of its cycle.
    Figure Flying(float offset) {
        Figure f = Figure::Make();
        chartest::AddNumberedClip(*f.lib, "fly", 0, 10);
        f.player->PlayAnim(DataAnimPlayback("fly", AnimPlayMode::Loop));
        f.root->AddComponent<Bird>()->cycleOffset = offset;
        return f;
    }

    testing_support::TestEngine engine;
    std::vector<std::pair<platform::AudioClip*, float>> played;
    std::vector<std::pair<characters::MusicTrack, float>> music;
};

TEST_F(DecorationsTest, EachBirdStartsAtItsOwnPointOfTheCycle) {
    struct Case {
        float offset;
        int frame;  // how many clip frames it runs ahead of a bird without offset
    };
    const Case cases[] = {{0.0f, 0}, {0.4f, 4}, {0.75f, 7}, {1.2f, 2}, {-0.3f, 7}};
    std::vector<Figure> flock;
    for (const Case& c : cases) flock.push_back(Flying(c.offset));
    // A few frames on, each bird stays ahead of the first by its offset, around the loop.
    engine.Advance(0.2f);
    const int lead = flock[0].Shown();
    ASSERT_GE(lead, 0);
    for (size_t i = 0; i < flock.size(); ++i) {
        const int ahead = ((flock[i].Shown() - lead) % 10 + 10) % 10;
        const int off = std::abs(ahead - cases[i].frame);
        EXPECT_LE(std::min(off, 10 - off), 1) << "offset " << cases[i].offset << " shows " << ahead;
    }
}

TEST_F(DecorationsTest, ABirdWithoutAPlayingLoopIsLeftAlone) {
    auto* lone = platform::GameObject::Create("Bird")->AddComponent<Bird>();
    lone->cycleOffset = 0.5f;
    Figure idle = Figure::Make();  // a player with nothing playing
    idle.root->AddComponent<Bird>()->cycleOffset = 0.5f;
    engine.Step();
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Error), 0);
}

TEST_F(DecorationsTest, TitleHooksPlayTheirSoundsAndEndWithTheCharacter) {
    auto* camObject = platform::GameObject::Create("Main Camera");
    camObject->tag = "MainCamera";
    auto* camera = camObject->AddComponent<platform::Camera>();
    camera->orthographicSize = 8;
    auto* intro = platform::GameObject::Create("Intro")->AddComponent<IntroAnim>();
    intro->starPing = platform::AudioClip::FromSamples({0.0f}, 1, "star");
    intro->whoosh = platform::AudioClip::FromSamples({0.0f}, 1, "whoosh");
    intro->drumhigh = platform::AudioClip::FromSamples({0.0f}, 1, "drum");
    Figure character = Figure::Make();
    chartest::AddNumberedClip(*character.lib, "IntroAnim", 0, 5);
    character.root->SetActive(false);
    intro->monkeyAnim = character.player;
    engine.Step();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);

    intro->PlayStarPing();
    intro->PlayWhoosh();
    intro->PlayDrumHigh();
    ASSERT_EQ(played.size(), 3u);
    const std::pair<platform::AudioClip*, float> expected[] = {
        {intro->starPing.get(), 0.7f}, {intro->whoosh.get(), 0.8f}, {intro->drumhigh.get(), 0.85f}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(played[i].first, expected[i].first) << i;
        EXPECT_FLOAT_EQ(played[i].second, expected[i].second) << i;
    }

    intro->StartMusic();
    intro->IntroComplete();  // asks for the theme again
    ASSERT_EQ(music.size(), 2u);
    for (const auto& [track, volume] : music) {
        EXPECT_EQ(track, characters::MusicTrack::MAIN_THEME);
        EXPECT_FLOAT_EQ(volume, 0.6f);
    }
    EXPECT_TRUE(character.root->activeSelf());
    ASSERT_NE(character.player->activeAnim(), nullptr);
    EXPECT_EQ(character.player->activeAnim()->name, "IntroAnim");
}

TEST_F(DecorationsTest, IntroCompleteWithoutACharacterStillStartsTheMusic) {
    auto* intro = platform::GameObject::Create("Intro")->AddComponent<IntroAnim>();
    intro->PlayStarPing();  // no clip set: handed on as empty, nothing breaks
    intro->IntroComplete();
    EXPECT_EQ(music.size(), 1u);
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Error), 0);
}

}  // namespace

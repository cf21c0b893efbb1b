// Game backgrounds: which entry a load takes, the one call-back per instance, failed loads, and the
// dimming of the drawings (sprites and particles).

#include <gtest/gtest.h>

#include <string>

#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "shell/GameBg.h"
#include "shell/GameBgObject.h"
#include "support/TestEngine.h"

namespace {

// Five test backgrounds "BgTest0".."BgTest4", each with two drawings holding a sprite and particles.
void RegisterTestBackgrounds() {
    for (int i = 0; i < 5; ++i) {
        const std::string key = "BgTest" + std::to_string(i);
        // The factory keeps its own copy of the key, because the loop's string is gone by the time
        // a load runs it. A reference would dangle.
        platform::Templates::Register(key, [key](platform::Transform* parent) {
            platform::BuildBatch batch;
            platform::GameObject* root = platform::GameObject::Create(key, parent);
            auto* container = root->AddComponent<GameBgContainer>();
            // Each pass builds one drawing and links it to the container: "Left" fills bgLeft and
            // any other side fills bgRight, so a third name in this list would overwrite the right
            // drawing.
            for (const char* side : {"Left", "Right"}) {
                platform::GameObject* drawing = platform::GameObject::Create(side, root->transform());
                GameBgObject* object = drawing->AddComponent<GameBgObject>();
                platform::GameObject* piece = platform::GameObject::Create("Piece", drawing->transform());
                // Red, green and blue differ so that the fade test can tell a change of alpha
                // alone from a change of the whole colour.
                piece->AddComponent<platform::SpriteRenderer>()->color =
                    platform::Color(1.0f, 0.5f, 0.25f, 1.0f);
                piece->SetActive(false);  // hidden pieces are dimmed too
                drawing->AddComponent<platform::ParticleSystem>();
                (std::string(side) == "Left" ? container->bgLeft : container->bgRight) = object;
            }
            return root;
        });
    }
}

// Every test gets a new engine and one GameBg with the five entries. The engine is a member, so it
// exists before SetUp creates the first object.
class GameBgTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestBackgrounds();
        bg = platform::GameObject::Create("GameBg")->AddComponent<GameBg>();
        bg->availableBgs = {"BgTest0", "BgTest1", "BgTest2", "BgTest3", "BgTest4"};
    }
    // The name of the background object the GameBg holds after its load, or "" when none arrived.
    std::string LoadedName() {
        // Reading the name also moves the clock by 0.1 s, which is what lets a pending load
        // arrive. Tests therefore call this before they look at loadedBG or the callback count.
        engine.Advance(0.1f);
        return bg->loadedBG ? bg->loadedBG->gameObject()->name : std::string();
    }
    testing_support::TestEngine engine;
    GameBg* bg = nullptr;
    int callbacks = 0;
    // All callbacks made here raise the same counter, so calls from several GameBg instances in
    // one test add up.
    GameBg::Callback Count() {
        return [this] { ++callbacks; };
    }
};

TEST_F(GameBgTest, RunningIndexWrapsAroundTheList) {
    EXPECT_EQ(bg->SetBGs(nullptr, Count(), false, 12), nullptr);
    EXPECT_EQ(LoadedName(), "BgTest2");  // 12 modulo 5
    EXPECT_EQ(callbacks, 1);
    ASSERT_TRUE(bg->leftObject);
    ASSERT_TRUE(bg->rightObject);
    EXPECT_EQ(bg->loadedBG->transform()->parent(), bg->transform());
}

// With a set passed and -1 as the running index, the list is searched in order: entries 0 and 1
// are used, so entry 2 is taken and added to the caller's own set, whose pointer comes back.
TEST_F(GameBgTest, ExclusionTakesTheFirstUnusedEntryAndKeepsTheIndexWhenAllAreUsed) {
    GameBg::BgSet used{"BgTest0", "BgTest1"};
    EXPECT_EQ(bg->SetBGs(&used, Count(), false, -1), &used);
    EXPECT_EQ(LoadedName(), "BgTest2");
    EXPECT_EQ(used, (GameBg::BgSet{"BgTest0", "BgTest1", "BgTest2"}));

    GameBg* again = platform::GameObject::Create("GameBg2")->AddComponent<GameBg>();
    again->availableBgs = bg->availableBgs;
    // With all five names used the search finds nothing, so the index set here beforehand, 3,
    // decides the entry.
    again->selectedBG = 3;
    GameBg::BgSet all{"BgTest0", "BgTest1", "BgTest2", "BgTest3", "BgTest4"};
    again->SetBGs(&all, nullptr, false, -1);
    // LoadedName reads only the fixture's own GameBg, so the clock is moved by hand for this
    // second one.
    engine.Advance(0.1f);
    ASSERT_TRUE(again->loadedBG);
    EXPECT_EQ(again->loadedBG->gameObject()->name, "BgTest3");
}

TEST_F(GameBgTest, OneInstanceCallsBackForItsFirstLoadOnly) {
    bg->SetBGs(nullptr, Count(), false, 0);
    EXPECT_EQ(LoadedName(), "BgTest0");
    // The second load replaces the held background and raises loadCount to 2, while the callback
    // count stays at 1.
    bg->SetBGs(nullptr, Count(), false, 1);
    EXPECT_EQ(LoadedName(), "BgTest1");
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(bg->loadCount, 2);
}

TEST_F(GameBgTest, FailedLoadStillCallsBackWithAnError) {
    bg->availableBgs = {"NoSuchBackground"};
    bg->SetBGs(nullptr, Count(), false, 0);
    EXPECT_EQ(LoadedName(), "");
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(
        engine.log().Contains(platform::LogLevel::Error, "Background NoSuchBackground could not be made"));

    // The clock is not moved after this call, so the count can go from 1 to 2 only if an empty
    // list calls back inside SetBGs itself.
    GameBg* empty = platform::GameObject::Create("Empty")->AddComponent<GameBg>();
    empty->SetBGs(nullptr, Count(), false, 0);
    EXPECT_EQ(callbacks, 2);  // at once: there is nothing to wait for
}

TEST_F(GameBgTest, FadeInAfterFadeAllRestoresSpritesAndParticles) {
    bg->SetBGs(nullptr, nullptr, false, 0);
    ASSERT_EQ(LoadedName(), "BgTest0");
    // The argument true includes inactive objects. Without it the hidden "Piece" sprites would be
    // left out and the size check below would fail.
    auto sprites = bg->loadedBG->GetComponentsInChildren<platform::SpriteRenderer>(true);
    auto particles = bg->loadedBG->GetComponentsInChildren<platform::ParticleSystem>(true);
    ASSERT_EQ(sprites.size(), 2u);
    ASSERT_EQ(particles.size(), 2u);

    bg->FadeDrawings();
    for (auto* p : particles) EXPECT_FLOAT_EQ(p->startColorMax.a, GameBgObject::kDimAlpha);  // at once
    // Sprites reach the dim alpha gradually, unlike the particles checked above, so the clock runs
    // 0.05 s past the fade's length before they are compared.
    engine.Advance(GameBgObject::kFadeSeconds + 0.05f);
    for (auto* s : sprites) {
        EXPECT_NEAR(s->color.a, GameBgObject::kDimAlpha, 1e-4f);
        EXPECT_FLOAT_EQ(s->color.r, 1.0f);  // only the alpha changes
        EXPECT_FLOAT_EQ(s->color.g, 0.5f);
    }

    bg->FadeInDrawings();
    engine.Advance(GameBgObject::kFadeSeconds + 0.05f);
    for (auto* s : sprites) EXPECT_NEAR(s->color.a, 1.0f, 1e-4f);
    // Both ends of the particles' start colour range must be back at full alpha, or some new
    // particles could still come out dimmed.
    for (auto* p : particles) {
        EXPECT_FLOAT_EQ(p->startColorMin.a, 1.0f);
        EXPECT_FLOAT_EQ(p->startColorMax.a, 1.0f);
    }
}

TEST_F(GameBgTest, DelayedCallRunsOneAndAHalfSecondsAfterTheFirstFrame) {
    auto* object = platform::GameObject::Create("Drawing")->AddComponent<GameBgObject>();
    int calls = 0;
    object->delayedCall = [&] { ++calls; };
    // The two steps bracket the delay of 1.5 s: nothing has run at 1.4 s, and exactly one call has
    // been made by 1.6 s.
    engine.Advance(1.4f);
    EXPECT_EQ(calls, 0);
    engine.Advance(0.2f);
    EXPECT_EQ(calls, 1);
}

}  // namespace

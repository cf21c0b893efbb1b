// The three characters drawn headless from the default pack: standing, and mid-walk. The pictures are
// written to the build folder for a person to look at; the test checks that each figure drew its parts.
#include <gtest/gtest.h>

#include "characters/AnimController.h"
#include "characters/CharacterTemplates.h"
#include "platform/backend/headless/HeadlessWindow.h"
#include "platform/scene/Templates.h"
#include "support/PictureStage.h"

namespace {

// Places three characters side by side before one camera, keeps their animation controllers and
// waits until their sprites are loaded. The test then plays one clip on all three, shoots the
// window and measures how much of it was drawn, and does the same again with a looping clip.
class CharacterPictureTest : public testing_support::PictureStage {
protected:
    void SetUp() override {
        PictureStage::SetUp();
        // A skip or fatal failure in the base setup only returns from that call, so this body has
        // to stop itself before using the stage.
        if (IsSkipped() || HasFatalFailure()) return;
        AddCamera(2.6f, platform::Color(0.93f, 0.96f, 1.0f, 1.0f), {0, 1.8f, -10});
        const char* keys[] = {characters::kTobbleTemplate, characters::kQuennaTemplate,
                              characters::kFerrickTemplate};
        for (int i = 0; i < 3; ++i) {
            platform::GameObject* m = platform::Templates::Instantiate(keys[i]);
            ASSERT_NE(m, nullptr) << keys[i];
            // Steps of 3.2 centred on zero: x is -3.2, 0 and 3.2 for i = 0, 1 and 2.
            m->transform()->SetPosition({-3.2f + 3.2f * static_cast<float>(i), 0, 0});
            players[i] = m->GetComponentInChildren<AnimController>();
            ASSERT_NE(players[i], nullptr);
        }
        // One empty sprite library keeps the wait going, so no picture is taken of a half-loaded
        // cast.
        ASSERT_TRUE(Pump([&] {
            for (AnimController* p : players)
                if (p->animLib->sprites.empty()) return false;
            return true;
        }));
    }
    platform::HeadlessWindow window{{"characters", 960, 540}};
    AnimController* players[3] = {};
};

TEST_F(CharacterPictureTest, TheThreeCharactersStandAndWalk) {
    for (AnimController* p : players) p->PlayAnim(DataAnimPlayback("animStand", AnimPlayMode::Once));
    engine.Step();
    const float standing = DrawnShare(Shoot(window, "characters_standing.png"));
    EXPECT_GT(standing, 0.05f);
    for (AnimController* p : players) p->PlayAnim(DataAnimPlayback("animRun", AnimPlayMode::Loop));
    engine.Advance(0.12f);
    const float walking = DrawnShare(Shoot(window, "characters_walking.png"));
    EXPECT_GT(walking, 0.05f);
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Error), 0);
}

}  // namespace

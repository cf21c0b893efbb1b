// The badges scene says there is nothing there yet and brings the back button back, leading home.

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/render/TextMesh.h"
#include "shell/HomeButton.h"
#include "support/PlayHarness.h"

namespace {

using testing_support::PlayHarness;

TEST(SceneBadgesTest, SaysNothingIsThereAndOffersTheWayBack) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
    PlayHarness play;
    ASSERT_TRUE(play.Boot());
    GameManager* hub = GameManager::instance();
    hub->backTarget = "SceneGame";
    hub->StartGoToBadges();
    ASSERT_TRUE(play.RunUntil([] { return PlayHarness::ActiveScene() == "SceneBadges"; }, 3.0f));
    play.Advance(1.0f);  // past the wipe, which hides the back button on its way out
    auto* message = PlayHarness::Find<platform::TextMesh>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text, "No badges here yet.");
    HomeButton* back = hub->backButton.get();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->gameObject()->activeInHierarchy());
    EXPECT_TRUE(back->simpleButton->activeSelf());
    EXPECT_EQ(hub->backTarget, "SceneSplash");
    EXPECT_EQ(play.log().CountAtLeast(platform::LogLevel::Error), 0);
}

}  // namespace

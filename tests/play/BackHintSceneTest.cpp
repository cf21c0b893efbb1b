// The back-button hint in the real first scene: the hand is there, comes in, taps the button and is put
// away, with nothing logged about a missing hand.

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "gamekit/TutorialHand.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/LogAudit.h"
#include "support/PlayHarness.h"

namespace {

using testing_support::LogAudit;
using testing_support::PlayHarness;

TEST(BackHintSceneTest, TheFirstScenesHandTapsTheBackButtonAndIsPutAway) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
    PlayHarness play;
    ASSERT_TRUE(play.Boot());
    auto* hub = PlayHarness::Find<GameManager>();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->backTutorial);
    EXPECT_FALSE(hub->backTutorial->activeSelf());  // hidden until a hint runs
    auto* hand = hub->backTutorial->GetComponentInChildren<TutorialHand>(true);
    ASSERT_NE(hand, nullptr);
    auto* handRect = dynamic_cast<platform::ui::RectTransform*>(hand->transform());
    ASSERT_NE(handRect, nullptr);

    hub->DoBackTutorial(false);
    play.Advance(0.1f);
    ASSERT_TRUE(hub->backTutorial->activeInHierarchy());
    ASSERT_TRUE(hand->handUp);
    EXPECT_TRUE(hand->handUp->activeInHierarchy());
    auto* picture = hand->handUp->GetComponent<platform::ui::Image>();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->sprite) << "the hand's picture from the pack";
    const platform::Vector2 start{hand->startPos.x, hand->startPos.y};
    EXPECT_GT((handRect->anchoredPosition() - start).Magnitude(), 1.0f);  // on its way in

    play.Advance(1.3f);  // arrived and pressed on the button
    EXPECT_NEAR(handRect->anchoredPosition().x, 49.0f, 1e-3f);
    EXPECT_TRUE(hand->handDown->activeInHierarchy());
    EXPECT_TRUE(play.Screenshot(std::string(GAME_BINARY_DIR) + "/back_hint_tap.png"));

    play.Advance(1.2f);
    EXPECT_FALSE(hub->backTutorial->activeSelf());
    EXPECT_NEAR(handRect->anchoredPosition().x, start.x, 1e-3f);
    EXPECT_FALSE(play.log().Contains("no back-button hand"));
    EXPECT_EQ(LogAudit::Join(LogAudit(play.log()).Errors()), "");
}

}  // namespace

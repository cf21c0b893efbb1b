// The progress view: time texts, level markers, bar heights against the longest time, a view with
// no time at all, and the play-time pie (no data, slices from the top).

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/scene/Scene.h"
#include "shell/ProgressBar.h"
#include "shell/ProgressPieChart.h"
#include "shell/SettingsManager.h"
#include "shell/SettingsViewProgress.h"
#include "support/ManagerRig.h"
#include "support/TestEngine.h"

namespace {

using K = Constants::KNACK_CATEGORIES;
constexpr float kPi = std::numbers::pi_v<float>;

// Minutes are rounded first and split into hours after: 59 min 40 s is 59.67 minutes, rounds to 60
// and so reads 1h 0m. Taking the hours first would leave 60 minutes under hour 0. A half goes to
// the even minute, so 90 s and 150 s both give 2. The pie form (true) keeps the hours even when
// they are 0.
TEST(ProgressTextTest, MinutesAreRoundedBeforeTheHoursAreTaken) {
    struct Case {
        float seconds;
        const char* bar;
        const char* pie;
    };
    const Case cases[] = {
        {96 * 60, "1h 36m", "1h 36m"},
        {36 * 60, "36m", "0h 36m"},
        {59 * 60 + 40, "1h 0m", "1h 0m"},
        {0, "0m", "0h 0m"},
        {89, "1m", "0h 1m"},
        {90, "2m", "0h 2m"},  // halves to even
        {150, "2m", "0h 2m"},
        {7199, "2h 0m", "2h 0m"},
        {3600, "1h 0m", "1h 0m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgressBar::TimeText(c.seconds, false), c.bar) << c.seconds;
        EXPECT_EQ(ProgressBar::TimeText(c.seconds, true), c.pie) << c.seconds;
    }
}

TEST(ProgressTextTest, MarkersAndHeights) {
    // Both edges are tested from each side: 10 still has marker 0 and 11 has 1, 20 has 1 and 21
    // has 2. A negative score falls to 0.
    const std::pair<int, int> markers[] = {{10, 0}, {11, 1}, {20, 1}, {21, 2}, {-5, 0}, {30, 2}};
    for (auto [score, marker] : markers) EXPECT_EQ(ProgressBar::MarkerFor(score), marker) << score;
    // The longest time gets the full 3.5 and the others their share of it: 150 / 300 * 3.5 = 1.75.
    EXPECT_FLOAT_EQ(ProgressBar::HeightFor(300, 300), 3.5f);
    EXPECT_FLOAT_EQ(ProgressBar::HeightFor(150, 300), 1.75f);
    EXPECT_FLOAT_EQ(ProgressBar::HeightFor(0, 0), 0.0f);  // nothing timed anywhere: no division by zero
}

class ProgressViewTest : public ::testing::Test {
protected:
    // The player is in the list and active before the scene loads, and the settings manager is
    // looked up only after two frames.
    void Open(const UserData& player) {
        auto user = std::make_shared<UserData>(player);
        rig.users->savedUsers = {user};
        rig.users->activeUser = user;
        ASSERT_TRUE(platform::SceneManager::LoadScene("SceneSettings"));
        engine.Step();
        engine.Step();
        settings = SettingsManager::instance();
        ASSERT_NE(settings, nullptr);
        settings->GoPlayerProgressView();
        progress = settings->viewPlayerProgress->GetComponent<SettingsViewProgress>();
        engine.Advance(3.0f);  // every bar and slice has arrived
    }
    ProgressBar& Bar(K knack) {
        // kBars and progress->bars run in parallel, so the index found in the table picks the bar.
        // A knack that is not in the table gives the first bar.
        for (size_t i = 0; i < SettingsViewProgress::kBars.size(); ++i)
            if (SettingsViewProgress::kBars[i].knack == knack) return *progress->bars[i];
        return *progress->bars[0];
    }
    static float LocalY(platform::GameObject* go) { return go->transform()->localPosition().y; }

    testing_support::TestEngine engine;
    // Members are built in this order and destroyed in reverse, so the managers live wholly within
    // the engine's lifetime.
    testing_support::ManagerRig rig;
    SettingsManager* settings = nullptr;
    SettingsViewProgress* progress = nullptr;
};

TEST_F(ProgressViewTest, BarsStandForTimeAndMarkersForScores) {
    UserData player("Ada", "");
    player.knackTimeSpent = {{3, 600}, {6, 300}, {1, 900}};  // shapes has time but no score
    player.knackScores = {{3, 10.5f}, {6, 21.0f}, {10, 15.0f}};
    Open(player);
    // The 900 under key 1 has no score and is left out, so 600 is the longest time. Letters then
    // stand at 0.5 + 3.5 = 4.0, and math, with 300, at 0.5 + 1.75.
    EXPECT_FLOAT_EQ(progress->highestTimeSpent, 600.0f);
    ProgressBar& letters = Bar(K::LETTER_RECOG);
    EXPECT_NEAR(letters.BarHeight(), 4.0f, 1e-4f);
    EXPECT_EQ(letters.ShownMarker(), 0);  // 10.5 rounds to 10
    // The marker rides on the bar: 199.5 at height 4.0 and 77 at height 0.5 both fit 59.5 + 35 *
    // height.
    EXPECT_NEAR(LocalY(letters.knackLevels[0].get()), 199.5f, 1e-3f);
    EXPECT_EQ(letters.timeLabel->text, "10m");
    EXPECT_EQ(letters.label->text, "Letter Recognition");
    ProgressBar& math = Bar(K::MATH);
    EXPECT_NEAR(math.BarHeight(), 0.5f + 1.75f, 1e-4f);
    EXPECT_EQ(math.ShownMarker(), 2);
    for (K knack : {K::SHAPES, K::LETTER_FORM, K::COUNTING}) {
        ProgressBar& bar = Bar(knack);
        EXPECT_NEAR(bar.BarHeight(), 0.5f, 1e-4f) << ::ToString(knack);
        EXPECT_EQ(bar.ShownMarker(), 0);
        EXPECT_NEAR(LocalY(bar.knackLevels[0].get()), 77.0f, 1e-3f);
        EXPECT_EQ(bar.timeLabel->text, "0m");
        EXPECT_TRUE(bar.gameObject()->activeSelf());
    }
}

TEST_F(ProgressViewTest, NoTimeAnywhereLeavesEveryBarAtItsFoot) {
    Open(UserData("Ada", ""));
    EXPECT_FLOAT_EQ(progress->highestTimeSpent, 0.0f);
    for (const auto& bar : progress->bars) {
        EXPECT_NEAR(bar->BarHeight(), 0.5f, 1e-4f);
        // A zero longest time that reached a division would show up here as a NaN position.
        EXPECT_TRUE(std::isfinite(LocalY(bar->knackLevels[0].get())));
    }
    ProgressPieChart& pie = *progress->timePie;
    EXPECT_TRUE(pie.NoDataView->activeSelf());
    EXPECT_FALSE(pie.label->activeSelf());
    // With no data the Tobble slice alone fills the circle.
    EXPECT_FLOAT_EQ(pie.pieTobble->endAngle, 2.0f * kPi);
}

// The sum does not decide: these 27 seconds show the no-data view, while 10 seconds for one
// character alone draw the pie.
TEST_F(ProgressViewTest, NineSecondsEachIsTooLittleForThePie) {
    UserData player("Ada", "");
    player.quennaTimeSpent = player.tobbleTimeSpent = player.ferrickTimeSpent = 9;
    Open(player);
    EXPECT_TRUE(progress->timePie->NoDataView->activeSelf());
}

TEST_F(ProgressViewTest, SlicesStartAtTheTopWithQuenna) {
    UserData player("Ada", "");
    player.quennaTimeSpent = 60;
    player.tobbleTimeSpent = 60;
    player.ferrickTimeSpent = 120;
    Open(player);
    ProgressPieChart& pie = *progress->timePie;
    EXPECT_FALSE(pie.NoDataView->activeSelf());
    EXPECT_TRUE(pie.label->activeSelf());
    // Angles run on from the top at pi/2. Of 240 seconds, 60 are a quarter turn, so Quenna ends at
    // pi and Tobble at 1.5 pi; Ferrick's 120 take half a turn and end at 2.5 pi, the top again.
    EXPECT_NEAR(pie.pieQuenna->startAngle, kPi / 2, 1e-5f);
    EXPECT_NEAR(pie.pieQuenna->endAngle, kPi, 1e-5f);
    EXPECT_NEAR(pie.pieTobble->endAngle, 1.5f * kPi, 1e-5f);
    EXPECT_NEAR(pie.pieFerrick->endAngle, 2.5f * kPi, 1e-5f);
    // The border line ends at radius 80 on Quenna's start angle, straight up.
    EXPECT_NEAR(pie.quennaBorderLine->end.x, 0.0f, 1e-3f);
    EXPECT_NEAR(pie.quennaBorderLine->end.y, 80.0f, 1e-3f);
    EXPECT_EQ(pie.ferrickLabel->text, "0h 2m");
    EXPECT_EQ(pie.quennaLabel->text, "0h 1m");
}

TEST_F(ProgressViewTest, TenSecondsForOneCharacterDrawsThePie) {
    UserData player("Ada", "");
    player.ferrickTimeSpent = 10;
    Open(player);
    EXPECT_FALSE(progress->timePie->NoDataView->activeSelf());
    // The sweep is compared, not the end angle, because a full circle does not begin at 0 here.
    EXPECT_NEAR(progress->timePie->pieFerrick->endAngle - progress->timePie->pieFerrick->startAngle, 2 * kPi,
                1e-4f);
}

}  // namespace

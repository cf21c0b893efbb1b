// The grown-ups' progress view as a parent sees it at 1280x720: for a player who has played every topic
// every text reads at 18 px or more and no two overlap; a character without play time names no slice.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/Screen.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "shell/ProgressPieChart.h"
#include "shell/SettingsManager.h"
#include "shell/SettingsViewProgress.h"
#include "shell/UserManager.h"
#include "support/PlayHarness.h"

namespace {

using testing_support::PlayHarness;

struct Box {
    std::string text;
    float minX, minY, maxX, maxY;
};

// The drawn glyphs' box on the screen (the canvas's world units are screen pixels).
Box ScreenBox(platform::ui::Text* t) {
    const platform::Bounds b = t->textBounds();
    const platform::Matrix4x4& m = t->transform()->localToWorldMatrix();
    Box box{t->text, 1e9f, 1e9f, -1e9f, -1e9f};
    for (float x : {b.min().x, b.max().x})
        for (float y : {b.min().y, b.max().y}) {
            const platform::Vector3 p = m.MultiplyPoint({x, y, 0});
            box.minX = std::min(box.minX, p.x);
            box.maxX = std::max(box.maxX, p.x);
            box.minY = std::min(box.minY, p.y);
            box.maxY = std::max(box.maxY, p.y);
        }
    return box;
}

class ProgressLayoutTest : public ::testing::Test {
protected:
    void Open(const UserData& player) {
        if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
        ASSERT_TRUE(play.Boot());
        UserManager* users = UserManager::instance();
        ASSERT_NE(users, nullptr);
        auto user = std::make_shared<UserData>(player);
        users->savedUsers = {user};
        users->activeUser = user;
        ASSERT_TRUE(platform::SceneManager::LoadScene("SceneSettings"));
        play.Advance(0.5f);
        SettingsManager* settings = SettingsManager::instance();
        ASSERT_NE(settings, nullptr);
        settings->GoPlayerProgressView();
        play.Advance(3.0f);  // every bar and slice has arrived
        progress = settings->viewPlayerProgress->GetComponent<SettingsViewProgress>();
        ASSERT_NE(progress, nullptr);
    }
    ProgressPieChart& pie() const { return *progress->timePie; }
    // The friend's name shown with a slice's time, or "" when none shows.
    static std::string NameOf(platform::ui::Text* time) {
        for (auto* t : time->gameObject()->GetComponentsInChildren<platform::ui::Text>(false))
            if (t != time && t->isActiveAndEnabled()) return t->text;
        return "";
    }
    // Every text that shows reads at 18 px or more at 1280x720, and no two overlap.
    void ExpectReadableAndApart() const {
        std::vector<Box> boxes;
        for (platform::ui::Text* t : Texts()) {
            const float px = t->fontSizeUsed() * t->transform()->lossyScale().y;
            EXPECT_GE(px, 18.0f) << t->text;
            boxes.push_back(ScreenBox(t));
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& a = boxes[i];
                const Box& b = boxes[j];
                const bool apart =
                    a.maxX <= b.minX || b.maxX <= a.minX || a.maxY <= b.minY || b.maxY <= a.minY;
                EXPECT_TRUE(apart) << '"' << a.text << "\" over \"" << b.text << '"';
            }
    }
    // Every text of the view that shows something.
    std::vector<platform::ui::Text*> Texts() const {
        std::vector<platform::ui::Text*> shown;
        for (auto* t : progress->gameObject()->GetComponentsInChildren<platform::ui::Text>(false))
            if (!t->text.empty() && t->isActiveAndEnabled()) shown.push_back(t);
        return shown;
    }

    PlayHarness play;
    SettingsViewProgress* progress = nullptr;
};

TEST_F(ProgressLayoutTest, EveryTopicPlayedReadsCleanly) {
    ASSERT_EQ(platform::Screen::height(), 720);
    UserData player("Alexandra-Rose", "");
    int seconds = 300;
    for (const auto& row : SettingsViewProgress::kBars) {
        const int k = static_cast<int>(row.knack);
        player.knackTimeSpent[k] = seconds;
        player.knackScores[k] = static_cast<float>(seconds % 30);
        seconds += 700;
    }
    player.tobbleTimeSpent = 4000;
    player.quennaTimeSpent = 2500;
    player.ferrickTimeSpent = 1800;
    Open(player);
    EXPECT_TRUE(play.Screenshot(std::string(GAME_BINARY_DIR) + "/progress_every_topic.png"));

    ASSERT_GE(Texts().size(), 12u * 2 + 3 * 2 + 1);
    ExpectReadableAndApart();
    // Every slice carries its friend's name over its time.
    for (const auto& [time, name] :
         {std::pair{pie().tobbleLabel, "Tobble"}, std::pair{pie().quennaLabel, "Quenna"},
          std::pair{pie().ferrickLabel, "Ferrick"}})
        EXPECT_EQ(NameOf(time.get()), name);
}

TEST_F(ProgressLayoutTest, ACharacterWithoutTimeNamesNoSlice) {
    UserData player("Ada", "");
    player.tobbleTimeSpent = 600;  // the other two never played
    Open(player);
    EXPECT_EQ(pie().tobbleLabel->text, "0h 10m");
    EXPECT_EQ(NameOf(pie().tobbleLabel.get()), "Tobble");
    for (platform::ui::Text* none : {pie().quennaLabel.get(), pie().ferrickLabel.get()}) {
        EXPECT_EQ(none->text, "");
        EXPECT_FALSE(none->gameObject()->activeInHierarchy()) << "no name without time";
    }
}

TEST_F(ProgressLayoutTest, ThinNeighbouringSlicesKeepTheirLabelsApart) {
    UserData player("Ada", "");
    player.quennaTimeSpent = 30;
    player.tobbleTimeSpent = 36000;
    player.ferrickTimeSpent = 40;
    Open(player);
    ExpectReadableAndApart();
    EXPECT_TRUE(play.Screenshot(std::string(GAME_BINARY_DIR) + "/progress_thin_slices.png"));
}

}  // namespace

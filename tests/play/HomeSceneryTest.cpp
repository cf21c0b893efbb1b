// The home screen's meadow comes alive: birds flap out of step in the sky and butterflies fold their
// wings over the hills, every one on screen and clear of the title and of every button.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "characters/Bird.h"
#include "characters/Butterfly.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shell/ChildButton.h"
#include "shell/UserManager.h"
#include "support/PlayHarness.h"

namespace {

using testing_support::PlayHarness;

struct Box {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    void Add(platform::Vector2 p) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    bool Apart(const Box& o) const {
        return maxX <= o.minX || o.maxX <= minX || maxY <= o.minY || o.maxY <= minY;
    }
};

// The screen pixels a world figure's pictures cover.
Box ScreenBoxOfFigure(platform::GameObject* figure) {
    Box box;
    platform::Camera* camera = platform::Camera::main();
    for (auto* r : figure->GetComponentsInChildren<platform::SpriteRenderer>(false)) {
        if (!r->sprite) continue;
        const platform::Bounds b = r->bounds();
        for (float x : {b.min().x, b.max().x})
            for (float y : {b.min().y, b.max().y}) {
                const platform::Vector3 s = camera->WorldToScreenPoint({x, y, 0});
                box.Add({s.x, s.y});
            }
    }
    return box;
}

// The screen pixels of an element of the menu's overlay canvas (its world space is the screen's).
Box ScreenBoxOfElement(platform::GameObject* element) {
    Box box;
    auto* rt = dynamic_cast<platform::ui::RectTransform*>(element->transform());
    if (!rt) return box;
    platform::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    for (const auto& c : corners) box.Add({c.x, c.y});
    return box;
}

std::string ShownPose(Bird* bird) {
    auto* r = bird->GetComponentInChildren<platform::SpriteRenderer>(false);
    return r && r->sprite ? r->sprite->name() : "";
}

class HomeSceneryTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
        ASSERT_TRUE(play.Boot());
        ASSERT_TRUE(play.RunUntil([] { return PlayHarness::Settled("SceneSplash"); }, 10.0f));
        play.Advance(1.0f);  // the pictures are in and the menu has come in
    }
    PlayHarness play;
};

TEST_F(HomeSceneryTest, BirdsFlapOutOfStepAndButterfliesFoldTheirWings) {
    const std::vector<Bird*> birds = PlayHarness::FindAll<Bird>();
    const std::vector<Butterfly*> butterflies = PlayHarness::FindAll<Butterfly>();
    ASSERT_EQ(birds.size(), 3u);
    ASSERT_EQ(butterflies.size(), 2u);

    // Over one flap every bird shows all three of its poses, and no two show the same pose each frame.
    std::map<Bird*, std::set<std::string>> poses;
    std::map<Bird*, std::string> sequence;
    float narrowest[2] = {1.0f, 1.0f};
    for (int frame = 0; frame < 30; ++frame) {
        play.Advance(1.0f / 30.0f);
        for (Bird* b : birds) {
            poses[b].insert(ShownPose(b));
            sequence[b] += ShownPose(b) + ";";
        }
        for (size_t i = 0; i < butterflies.size(); ++i)
            narrowest[i] = std::min(narrowest[i], std::abs(butterflies[i]->wings->localScale().x));
    }
    for (Bird* b : birds) {
        EXPECT_EQ(poses[b], (std::set<std::string>{"bird_wings_up", "bird_wings_level", "bird_wings_down"}));
        for (Bird* other : birds) {
            if (other != b) {
                EXPECT_NE(sequence[b], sequence[other]) << "two birds flap in step";
            }
        }
    }
    for (float w : narrowest) EXPECT_LT(w, 0.5f) << "the wings fold to a third of their width";
    EXPECT_TRUE(play.Screenshot(std::string(GAME_BINARY_DIR) + "/home_scenery.png"));
}

// With no player the big add button stands in the middle; with players, a player's button between two
// arrows, and the small add button.
class HomeSceneryMenuTest : public HomeSceneryTest, public ::testing::WithParamInterface<int> {};

TEST_P(HomeSceneryMenuTest, TheFiguresStayOnScreenAndClearOfTheMenu) {
    if (GetParam() > 0) {
        UserManager* users = UserManager::instance();
        ASSERT_NE(users, nullptr);
        for (int i = 0; i < GetParam(); ++i)
            users->savedUsers.push_back(
                std::make_shared<UserData>("Player" + std::to_string(i), "icon_kiwi"));
        ASSERT_TRUE(platform::SceneManager::LoadScene("SceneSplash"));
        ASSERT_TRUE(play.RunUntil([] { return PlayHarness::Settled("SceneSplash"); }, 10.0f));
        play.Advance(1.0f);
        ASSERT_NE(PlayHarness::Find<ChildButton>(), nullptr);
    }
    std::vector<platform::GameObject*> menu;
    for (auto* button : PlayHarness::FindAll<platform::ui::Button>())
        if (button->gameObject()->activeInHierarchy()) menu.push_back(button->gameObject());
    ASSERT_FALSE(menu.empty());
    if (platform::GameObject* title = PlayHarness::FindObject("Title")) menu.push_back(title);
    std::vector<platform::GameObject*> figures;
    for (Bird* b : PlayHarness::FindAll<Bird>()) figures.push_back(b->gameObject());
    for (Butterfly* b : PlayHarness::FindAll<Butterfly>()) figures.push_back(b->gameObject());
    ASSERT_EQ(figures.size(), 5u);
    // A few moments of their drifting: each stays where it may be.
    for (int moment = 0; moment < 4; ++moment) {
        play.Advance(0.45f);
        for (platform::GameObject* f : figures) {
            const Box fig = ScreenBoxOfFigure(f);
            ASSERT_LT(fig.minX, fig.maxX) << f->name << " shows nothing";
            EXPECT_GE(fig.minX, 0.0f) << f->name;
            EXPECT_GE(fig.minY, 0.0f) << f->name;
            EXPECT_LE(fig.maxX, static_cast<float>(platform::Screen::width())) << f->name;
            EXPECT_LE(fig.maxY, static_cast<float>(platform::Screen::height())) << f->name;
            for (platform::GameObject* m : menu)
                EXPECT_TRUE(fig.Apart(ScreenBoxOfElement(m))) << f->name << " over " << m->name;
        }
        for (size_t i = 0; i < figures.size(); ++i)
            for (size_t j = i + 1; j < figures.size(); ++j)
                EXPECT_TRUE(ScreenBoxOfFigure(figures[i]).Apart(ScreenBoxOfFigure(figures[j])))
                    << figures[i]->name << " over " << figures[j]->name;
    }
    EXPECT_TRUE(play.Screenshot(std::string(GAME_BINARY_DIR) + "/home_scenery_" + std::to_string(GetParam()) +
                                "_players.png"));
}

INSTANTIATE_TEST_SUITE_P(Players, HomeSceneryMenuTest, ::testing::Values(0, 2));

}  // namespace

// Targets that cross the whole screen, as a child sees them where they meet the goal in the thought bubble
// and the question at the top: drawn there, they change no pixel of either (they pass behind the bubble,
// the goal's tile and the question's plate); and the plate goes with the question when it fades.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gamekit/Game.h"
#include "gamekit/GameTile.h"
#include "gamekit/QuestionPromptArea.h"
#include "games/find/FindGameView.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "support/GameSolver.h"
#include "support/PlayHarness.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using G = Constants::GAMES;
using testing_support::PlayHarness;

struct PixelBox {
    int x0, y0, x1, y1;  // screen pixels, y up
};

PixelBox ScreenBoxOf(const platform::Bounds& world) {
    platform::Camera* camera = platform::Camera::main();
    const platform::Vector3 lo = camera->WorldToScreenPoint(world.min());
    const platform::Vector3 hi = camera->WorldToScreenPoint(world.max());
    return {static_cast<int>(std::floor(std::min(lo.x, hi.x))),
            static_cast<int>(std::floor(std::min(lo.y, hi.y))),
            static_cast<int>(std::ceil(std::max(lo.x, hi.x))),
            static_cast<int>(std::ceil(std::max(lo.y, hi.y)))};
}

platform::Vector3 CentreOf(const PixelBox& b) {
    platform::Camera* camera = platform::Camera::main();
    platform::Vector3 p = camera->ScreenToWorldPoint(
        {0.5f * static_cast<float>(b.x0 + b.x1), 0.5f * static_cast<float>(b.y0 + b.y1), 0.0f});
    p.z = 0.0f;
    return p;
}

// The frame as drawn now, every pixel.
const platform::SoftwareRenderer& Drawn(platform::SoftwareRenderer& into) {
    platform::RenderSystem::BuildFrame();
    into.Render(platform::RenderSystem::CurrentFrame());
    return into;
}

// Pixels of `box` (y up) that differ between two renders of the screen.
int Differing(const platform::SoftwareRenderer& a, const platform::SoftwareRenderer& b, const PixelBox& box) {
    int count = 0;
    for (int y = std::max(0, box.y0); y < std::min(a.height(), box.y1); ++y)
        for (int x = std::max(0, box.x0); x < std::min(a.width(), box.x1); ++x) {
            const platform::Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.01f) ++count;
        }
    return count;
}

struct CrossingCase {
    const char* label;
    Cat topic;
    G game;
};

class CrossingTargetsTest : public ::testing::TestWithParam<CrossingCase> {};

// One target held where the goal's face and the question's line are: what a child sees there is the same
// as without it. It does show where nothing stands over it, so the test sees it when it is not hidden.
TEST_P(CrossingTargetsTest, PassBehindTheGoalAndTheQuestion) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack";
    const CrossingCase c = GetParam();
    PlayHarness play;
    kit::Game* game = play.OpenGame(c.topic, {c.game});
    ASSERT_NE(game, nullptr);
    const auto* view = testing_support::ViewOf<FindGameView>(*game);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(play.RunUntil([view] { return view->activeItems.size() >= 2; }, 60.0f));
    play.Advance(1.0f);
    ASSERT_FALSE(view->activeItems.empty());
    platform::GameObject* target = view->activeItems.back().get();
    ASSERT_NE(target, nullptr);
    for (const auto& item : view->activeItems) {
        if (!item) continue;
        platform::Tweens::Kill(item->transform());
        if (item.get() != target) item->SetActive(false);
    }
    QuestionPromptArea* banner = game->questionPromptArea.get();
    ASSERT_TRUE(banner && banner->textArea && !banner->textArea->text.empty()) << "no question shown";
    GameTile* goal = game->solution.get();
    ASSERT_NE(goal, nullptr);
    platform::TextMesh* goalFace = goal->gameObject()->GetComponentInChildren<platform::TextMesh>();
    ASSERT_TRUE(goalFace && !goalFace->text.empty()) << "the goal shows no text";

    struct Place {
        const char* what;
        PixelBox box;
        bool hidden;  // the target is hidden there
    };
    const platform::Vector3 middle = platform::Camera::main()->ScreenToWorldPoint(
        {0.62f * static_cast<float>(platform::Screen::width()),
         0.5f * static_cast<float>(platform::Screen::height()), 0.0f});
    const PixelBox open = ScreenBoxOf({{middle.x, middle.y, 0}, {0.5f, 0.5f, 0}});
    const Place places[] = {
        {"the goal in the bubble", ScreenBoxOf(goalFace->bounds()), true},
        {"the question", ScreenBoxOf(banner->textArea->bounds()), true},
        {"open sky", open, false},
    };
    platform::SoftwareRenderer with, without;
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        target->SetActive(true);
        const platform::Vector3 at = CentreOf(p.box);
        target->transform()->SetPosition({at.x, at.y, target->transform()->position().z});
        Drawn(with);
        target->SetActive(false);
        Drawn(without);
        const int differ = Differing(with, without, p.box);
        if (p.hidden)
            EXPECT_EQ(differ, 0) << "the target shows over " << p.what;
        else
            EXPECT_GT(differ, 0) << "the target draws nothing";
    }
}

const CrossingCase kCrossing[] = {
    {"balloons", Cat::READING, G::FIND_BALLOONS},
    {"parachutes", Cat::READING, G::FIND_PARACHUTE},
    {"bubbles", Cat::MATH, G::FIND_BUBBLES},
    {"ponies", Cat::READING, G::FIND_STAMPEDE},
};
INSTANTIATE_TEST_SUITE_P(Crossing, CrossingTargetsTest, ::testing::ValuesIn(kCrossing),
                         [](const auto& info) { return std::string(info.param.label); });

// When the question fades before the sticker book, its plate goes with it: the top of the screen then
// looks as it does without the banner at all.
TEST(QuestionPlateTest, FadesWithTheQuestion) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack";
    PlayHarness play;
    kit::Game* game = play.OpenGame(Cat::READING, {G::FIND_PARACHUTE});
    ASSERT_NE(game, nullptr);
    const auto* view = testing_support::ViewOf<FindGameView>(*game);
    ASSERT_TRUE(view && play.RunUntil([view] { return !view->activeItems.empty(); }, 60.0f));
    QuestionPromptArea* banner = game->questionPromptArea.get();
    ASSERT_TRUE(banner && banner->textArea);
    for (const auto& item : view->activeItems)
        if (item) item->SetActive(false);
    // The plate stands behind the whole line, a little wider.
    const PixelBox line = ScreenBoxOf(banner->textArea->bounds());
    const PixelBox around{line.x0 - 30, line.y0 - 12, line.x1 + 30, line.y1 + 12};
    platform::SoftwareRenderer shown, bare;
    Drawn(shown);
    banner->gameObject()->SetActive(false);
    Drawn(bare);
    const int plate = Differing(shown, bare, around);
    EXPECT_GT(plate, (around.x1 - around.x0) * (around.y1 - around.y0) / 2) << "no plate behind the question";
    banner->gameObject()->SetActive(true);

    game->HideQuestionPrompt();
    play.Advance(0.5f);
    for (const auto& item : view->activeItems)
        if (item) item->SetActive(false);
    Drawn(shown);
    banner->gameObject()->SetActive(false);
    Drawn(bare);
    EXPECT_EQ(Differing(shown, bare, around), 0) << "the plate stays after its question has faded";
}

}  // namespace

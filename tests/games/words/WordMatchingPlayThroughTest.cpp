// The three games in the real app: from the home screen into their topic, whose run is the one game,
// played to its end by its solver with no error logged and no asset missing. A picture of each in play is
// written to the build folder for a person to look at.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/InputManager.h"
#include "games/words/CapitalLowercaseGame.h"
#include "games/words/CategoryGame.h"
#include "games/words/DragConnectTile.h"
#include "games/words/NamePictureMatchingGame.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "support/LogAudit.h"
#include "support/PlayHarness.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using G = Constants::GAMES;
using testing_support::LogAudit;
using testing_support::PlayHarness;

bool InputOn() {
    InputManager* input = InputManager::instance();
    return input && input->IsEnabled();
}

struct Case {
    Cat topic;
    G game;
    const char* picture;
    // True once the game is in play, with everything on screen, for the picture.
    std::function<bool(kit::Game&)> inPlay;
};

class WordMatchingPlayThroughTest : public ::testing::TestWithParam<Case> {};

TEST_P(WordMatchingPlayThroughTest, PlaysToItsEndInTheRealApp) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
    const Case c = GetParam();
    PlayHarness play;
    kit::Game* game = play.OpenGame(c.topic, {c.game}, 2);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(play.RunUntil([&] { return c.inPlay(*game); }, 30.0f));
    play.Advance(0.5f);
    EXPECT_TRUE(play.Screenshot(std::string(GAME_BINARY_DIR) + "/" + c.picture));
    EXPECT_TRUE(play.PlayGameOnScreen(*game));

    LogAudit audit(play.log());
    EXPECT_EQ(LogAudit::Join(audit.Errors()), "");
    EXPECT_EQ(LogAudit::Join(audit.MissingAssets()), "");
}

const Case kCases[] = {
    {Cat::READING, G::UPPER_LOWERCASE, "upper_lowercase_in_play.png",
     [](kit::Game& g) {
         auto& game = dynamic_cast<CapitalLowercaseGame&>(g);
         return InputOn() && game.MatchingChoice() && game.gameStarted;
     }},
    {Cat::READING, G::WORD_PICTURE_MATCH, "word_picture_match_in_play.png",
     [](kit::Game& g) {
         auto& game = dynamic_cast<NamePictureMatchingGame&>(g);
         auto* first = game.clipArts.empty() ? nullptr : game.clipArts[0]->GetComponent<DragConnectTile>();
         return InputOn() && first && first->connector && first->connector->enabled();
     }},
    {Cat::MISC, G::CATEGORY, "category_in_play.png",
     [](kit::Game& g) { return InputOn() && dynamic_cast<CategoryGame&>(g).acceptingAnswers; }},
};

// The gold dot at a tile's edge is the handle a child reaches for: a drag from the picture's dot to the
// dot of its word makes the match, as a drag from the picture does.
TEST(WordMatchingDotTest, ADragFromTheGoldDotDrawsTheLine) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
    PlayHarness play;
    auto* game =
        dynamic_cast<NamePictureMatchingGame*>(play.OpenGame(Cat::READING, {G::WORD_PICTURE_MATCH}, 2));
    ASSERT_NE(game, nullptr);
    auto connectOf = [](const platform::Ref<platform::GameObject>& tile) {
        return tile ? tile->GetComponent<DragConnectTile>() : nullptr;
    };
    ASSERT_TRUE(play.RunUntil(
        [&] {
            if (!InputOn() || game->clipArts.size() != game->words.size() || game->clipArts.empty())
                return false;
            for (const auto* list : {&game->clipArts, &game->words})
                for (const auto& tile : *list)
                    if (!connectOf(tile) || !connectOf(tile)->connector ||
                        !connectOf(tile)->connector->enabled())
                        return false;
            return true;
        },
        30.0f));
    play.Advance(0.5f);
    platform::GameObject* picture = game->clipArts[0].get();
    ASSERT_NE(picture, nullptr);
    platform::GameObject* word = nullptr;
    for (const auto& w : game->words)
        if (w && game->WordOf(w.get()) == game->WordOf(picture)) word = w.get();
    ASSERT_NE(word, nullptr);
    auto* from = picture->GetComponent<DragConnectTile>();
    auto* to = word->GetComponent<DragConnectTile>();
    ASSERT_TRUE(from && to && from->connectCircle && to->connectCircle);

    platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Both ends on the dots' outer halves, outside the picture and the word themselves.
    const platform::Vector3 a = from->connectCircle->transform()->position() + platform::Vector3(0.3f, 0, 0);
    const platform::Vector3 b = to->connectCircle->transform()->position() - platform::Vector3(0.3f, 0, 0);
    const platform::Vector3 sa = camera->WorldToScreenPoint(a), sb = camera->WorldToScreenPoint(b);
    platform::ScriptedInput::DragScreen({{sa.x, sa.y}, {sb.x, sb.y}}, 30);
    EXPECT_TRUE(play.RunUntil([&] { return game->matchesCompleted == 1; }, 10.0f))
        << "a drag from the gold dot drew no line";
}

INSTANTIATE_TEST_SUITE_P(WordGames, WordMatchingPlayThroughTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return ::ToString(info.param.game);
                         });

}  // namespace

// The solvers judge for themselves: one game of each family, played through the real screens with its
// judgement turned round once its question is on screen (a wrong tile marked right and the right one
// wrong, or the buckets' goals swapped behind their faces), must fail its play, and the failure must say
// what the game judged and where.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "gamekit/GameTileText.h"
#include "gamekit/Word.h"
#include "games/find/FindGame.h"
#include "games/numbers/ArithmeticGame.h"
#include "games/shapes/SortBucket.h"
#include "games/shapes/SortBucketGame.h"
#include "games/words/CorrectSpellingGame.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "support/GameSolver.h"
#include "support/PlayHarness.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using Games = Constants::GAMES;
using testing_support::PlayHarness;

// Runs its step on every frame of the play.
class EveryFrame : public platform::Component {
public:
    std::function<void()> step;

protected:
    void Update() override {
        if (step) step();
    }
};

// The find games judge a tap against their first option: swapped with the second once the banner has
// asked for the first, the game takes the other number as the goal.
void SwapFindGoal(kit::Game& base, bool& done) {
    auto* game = dynamic_cast<FindGame*>(&base);
    if (done || !game || game->mathOptions.size() < 2 || testing_support::BannerText(*game).empty()) return;
    std::swap(game->mathOptions[0], game->mathOptions[1]);
    done = true;
}

// Once the options are up under the word's picture, the game's word becomes a scrambled option's
// spelling.
void ScrambleTheWord(kit::Game& base, std::shared_ptr<const Word>& turned) {
    auto* game = dynamic_cast<CorrectSpellingGame*>(&base);
    if (!game || !game->targetWord || game->targetWord == turned || !game->checkForIdle) return;
    for (const auto& tile : game->wordTiles) {
        if (!tile || !tile->gameObject()->activeInHierarchy() || tile->GetStringValue().empty() ||
            tile->GetStringValue() == game->targetWord->word)
            continue;
        turned = std::make_shared<const Word>(tile->GetStringValue());
        game->targetWord = turned;
        return;
    }
}

// The adding game judges a dropped tile by its mark: the first wrong tile is marked right, the right one
// wrong.
void MarkAWrongTileRight(kit::Game& base) {
    auto* game = dynamic_cast<ArithmeticGame*>(&base);
    if (!game) return;
    bool marked = false;
    for (const auto& tile : game->answerTiles) {
        if (!tile) continue;
        const bool right = tile->GetValueInt() == game->resultValue;
        tile->isCorrect = !right && !marked;
        marked = marked || !right;
    }
}

// The buckets' goals swapped behind the faces they show.
void SwapBucketGoals(kit::Game& base, bool& done) {
    auto* game = dynamic_cast<SortBucketGame*>(&base);
    SortBucket* left = game ? game->leftBucket.get() : nullptr;
    SortBucket* right = game ? game->rightBucket.get() : nullptr;
    if (done || !left || !right || !game->checkForIdle) return;
    std::swap(left->targetString, right->targetString);
    std::swap(left->targetShape, right->targetShape);
    done = true;
}

struct Case {
    const char* name;
    Cat topic;
    Games game;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MisjudgedPlayTest : public ::testing::TestWithParam<Case> {};

TEST_P(MisjudgedPlayTest, APlayFailsWhenTheGameJudgesTheOtherWay) {
    if (!PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack at " << GAME_PACK_DIR;
    const Case c = GetParam();
    PlayHarness play;
    kit::Game* game = play.OpenGame(c.topic, {c.game}, 1);
    ASSERT_NE(game, nullptr) << ::ToString(c.game) << " never came on screen";

    platform::GameObject* turner = platform::GameObject::Create("Turner");
    platform::DontDestroyOnLoad(turner);
    platform::Ref<kit::Game> ref(game);
    bool done = false;
    std::shared_ptr<const Word> turned;
    turner->AddComponent<EveryFrame>()->step = [&, ref] {
        if (!ref) return;
        switch (c.game) {
            case Games::FIND_BALLOONS:
                SwapFindGoal(*ref.get(), done);
                break;
            case Games::SPELLING_CORRECT:
                ScrambleTheWord(*ref.get(), turned);
                break;
            case Games::ARITHMETIC:
                MarkAWrongTileRight(*ref.get());
                break;
            case Games::SORT:
                SwapBucketGoals(*ref.get(), done);
                break;
            default:
                break;
        }
    };
    const ::testing::AssertionResult played = play.PlayGameOnScreen(*game, 120.0f);
    platform::DestroyImmediate(turner);
    ASSERT_FALSE(played) << ::ToString(c.game) << " played to its end with its judgement turned round";
    EXPECT_NE(std::string(played.message()).find("the game judged"), std::string::npos) << played.message();
}

INSTANTIATE_TEST_SUITE_P(OneGameOfEachFamily, MisjudgedPlayTest,
                         ::testing::Values(Case{"Find", Cat::MATH, Games::FIND_BALLOONS},
                                           Case{"Words", Cat::READING, Games::SPELLING_CORRECT},
                                           Case{"Numbers", Cat::MATH, Games::ARITHMETIC},
                                           Case{"Shapes", Cat::MISC, Games::SORT}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

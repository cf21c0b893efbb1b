// The memory game against the real managers, touched through the screen: pairs by difficulty and topic,
// the touches that change nothing, the wrong streak and the hint on a real pair, a short list of values,
// and the end right after the last match.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/InputManager.h"
#include "core/Touchable.h"
#include "gamekit/GameTileSet.h"
#include "gamekit/GameTileShape.h"
#include "gamekit/GameTileText.h"
#include "gamekit/TutorialHand.h"
#include "gamekit/WordManager.h"
#include "games/find/MemoryGame.h"
#include "platform/log/Log.h"
#include "support/GameRig.h"

namespace {

using Topic = Constants::GAME_CATEGORIES;
using State = FlippableTile::STATE;
using testing_support::GameRig;

class MemoryRig {
public:
    explicit MemoryRig(unsigned seed = 1234) : t(seed) {
        kit::services().playVocalHint = [this](float) { ++hints; };
    }

    MemoryGame* Make(Topic topic, int difficulty, const std::function<void(MemoryGame&)>& beforeInit = {}) {
        t.ScoreAll(difficulty);
        t.rig.queue->currentGameCategory = topic;
        platform::GameObject* go = platform::Templates::Instantiate("MEMORY");
        MemoryGame* game = go ? go->GetComponent<MemoryGame>() : nullptr;
        if (game && beforeInit) beforeInit(*game);
        t.engine.Step();
        return game;
    }

    // Through the preview, the stack and the deal until touches are heard.
    bool StartPlay(MemoryGame* game) {
        game->GameStart();
        return t.engine.RunUntil([game] { return game->IsPlaying() && InputOn(); }, 20.0f);
    }

    // A finger on the card, as a child touches it; a few frames for the touch to land.
    void Touch(FlippableTile* card) {
        t.driver.TapObject(card->gameObject());
        t.driver.WaitForGestures();
        t.engine.Step();
    }

    // Turns two cards (once they lie face down again) and waits until the try is judged.
    void Try(MemoryGame* game, FlippableTile* a, FlippableTile* b) {
        ASSERT_TRUE(t.engine.RunUntil(
            [&] {
                return InputOn() && a->currentState == State::FACING_DOWN &&
                       b->currentState == State::FACING_DOWN;
            },
            10.0f));
        Touch(a);
        Touch(b);
        ASSERT_TRUE(game->IsChecking());
        ASSERT_TRUE(t.engine.RunUntil([game] { return !game->IsChecking(); }, 10.0f));
    }

    static bool InputOn() { return InputManager::instance()->IsEnabled(); }

    std::vector<std::string> Values(MemoryGame* game) {
        std::vector<std::string> values;
        for (FlippableTile* card : game->CardsWithContent())
            values.push_back(card->gameTile->GetStringValue());
        return values;
    }

    GameRig t;
    int hints = 0;
};

FlippableTile* Card(MemoryGame* game, int index) { return game->gameTiles[static_cast<size_t>(index)].get(); }

TEST(MemoryGameTest, PairsByDifficultyFromTheNumbersOfEachLevel) {
    struct Case {
        int difficulty;
        int pairs;
        int lowest, highest;
    };
    const Case cases[] = {{1, 3, 1, 8}, {2, 4, 0, 11}, {3, 6, 0, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        MemoryRig m;
        MemoryGame* game = m.Make(Topic::MATH, c.difficulty);
        ASSERT_TRUE(m.StartPlay(game));
        EXPECT_EQ(game->pairCount, c.pairs);
        const std::vector<FlippableTile*> cards = game->CardsWithContent();
        ASSERT_EQ(static_cast<int>(cards.size()), 2 * c.pairs);
        std::set<std::string> distinct;
        for (int k = 0; k < c.pairs; ++k) {
            FlippableTile* a = Card(game, 2 * k);
            FlippableTile* b = Card(game, 2 * k + 1);
            EXPECT_EQ(a->pair, k);
            EXPECT_EQ(b->pair, k);
            EXPECT_EQ(a->gameTile->GetStringValue(), b->gameTile->GetStringValue());
            const int n = std::stoi(a->gameTile->GetStringValue());
            EXPECT_TRUE(n >= c.lowest && n <= c.highest) << n;
            distinct.insert(a->gameTile->GetStringValue());
        }
        EXPECT_EQ(static_cast<int>(distinct.size()), c.pairs);
        // Dealt face down onto distinct places of the grid; the cards left over stay hidden.
        std::set<std::pair<float, float>> places;
        for (FlippableTile* card : cards) {
            EXPECT_EQ(card->currentState, State::FACING_DOWN);
            places.insert({card->transform()->localPosition().x, card->transform()->localPosition().y});
        }
        m.t.engine.Advance(1.0f);
        places.clear();
        for (FlippableTile* card : cards)
            places.insert({card->transform()->localPosition().x, card->transform()->localPosition().y});
        EXPECT_EQ(places.size(), cards.size());
        for (size_t i = cards.size(); i < game->gameTiles.size(); ++i)
            EXPECT_FALSE(game->gameTiles[i]->gameObject()->activeSelf());
        EXPECT_EQ(game->question_prompt_audio, "v_find_the_matching_numbers");
    }
}

TEST(MemoryGameTest, LettersPairUpInTheSameCase) {
    std::set<bool> casesSeen;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        MemoryRig m(seed);
        MemoryGame* game = m.Make(Topic::READING, 3);
        m.t.engine.Advance(0.5f);
        ASSERT_EQ(game->pairCount, 6);
        for (int k = 0; k < game->pairCount; ++k) {
            const std::string a = Card(game, 2 * k)->gameTile->GetStringValue();
            ASSERT_EQ(a.size(), 1u);
            EXPECT_EQ(a, Card(game, 2 * k + 1)->gameTile->GetStringValue());
            casesSeen.insert(std::isupper(static_cast<unsigned char>(a[0])) != 0);
        }
        EXPECT_EQ(game->question_prompt_audio, "v_find_the_matching_letters");
    }
    EXPECT_EQ(casesSeen.size(), 2u);
}

TEST(MemoryGameTest, TouchesOnAFaceUpCardOrDuringACheckChangeNothing) {
    MemoryRig m;
    MemoryGame* game = m.Make(Topic::MATH, 1);
    ASSERT_TRUE(m.StartPlay(game));
    FlippableTile* first = Card(game, 0);
    m.Touch(first);
    ASSERT_EQ(game->activeTiles.size(), 1u);
    ASSERT_TRUE(m.t.engine.RunUntil([&] { return first->currentState == State::FACING_UP; }, 2.0f));
    const size_t flips = m.t.SoundTimes("tile_flip").size();
    m.Touch(first);
    EXPECT_EQ(game->activeTiles.size(), 1u);
    EXPECT_EQ(first->currentState, State::FACING_UP);
    EXPECT_EQ(m.t.SoundTimes("tile_flip").size(), flips);
    EXPECT_FALSE(game->IsChecking());

    m.Touch(Card(game, 2));  // a different pair: the try is judged
    ASSERT_TRUE(game->IsChecking());
    EXPECT_FALSE(MemoryRig::InputOn());
    FlippableTile* third = Card(game, 4);
    m.Touch(third);
    // The same touch straight to the game, as if the gate had been open.
    m.t.rig.events->TriggerTouch(third->GetComponent<Touchable>());
    m.t.engine.Advance(0.3f);
    EXPECT_EQ(third->currentState, State::FACING_DOWN);
    EXPECT_EQ(game->activeTiles.size(), 2u);
    ASSERT_TRUE(m.t.engine.RunUntil([&] { return !game->IsChecking(); }, 5.0f));
    EXPECT_EQ(m.t.KnackEvents(), 2);  // one try: the main skill and the material's
}

TEST(MemoryGameTest, OneTouchOverTwoCardsStillGlidingTurnsOnlyOne) {
    MemoryRig m;
    MemoryGame* game = m.Make(Topic::MATH, 1);
    ASSERT_TRUE(m.StartPlay(game));
    // As during the deal, when play has begun and cards still pass over each other.
    FlippableTile* under = Card(game, 0);
    FlippableTile* over = Card(game, 2);
    platform::Tweens::Kill(over->transform());
    platform::Tweens::Kill(under->transform());
    over->transform()->SetLocalPosition(under->transform()->localPosition());
    m.Touch(under);
    EXPECT_EQ(game->activeTiles.size(), 1u);
    EXPECT_FALSE(game->IsChecking());
    EXPECT_TRUE(MemoryRig::InputOn());
}

TEST(MemoryGameTest, FourMissesInARowBringTheHandOntoAPairAndAMatchEndsTheStreak) {
    MemoryRig m;
    MemoryGame* game = m.Make(Topic::MATH, 2);
    ASSERT_TRUE(m.StartPlay(game));
    // Three misses, then a match: the streak starts again.
    for (int i = 0; i < 3; ++i) m.Try(game, Card(game, 0), Card(game, 2));
    EXPECT_EQ(game->wrongAnswerSinceLastCorrect, 3);
    m.Try(game, Card(game, 4), Card(game, 5));
    EXPECT_EQ(game->wrongAnswerSinceLastCorrect, 0);
    EXPECT_EQ(m.hints, 0);

    for (int i = 0; i < 3; ++i) m.Try(game, Card(game, 0), Card(game, 2));
    EXPECT_EQ(m.hints, 0);
    EXPECT_TRUE(MemoryRig::InputOn());
    m.Try(game, Card(game, 0), Card(game, 2));
    EXPECT_EQ(m.hints, 1);
    EXPECT_EQ(game->wrongAnswerSinceLastCorrect, 0);
    EXPECT_FALSE(MemoryRig::InputOn());

    // The hand points at the first two cards still on the table, which hold one pair, and input stays
    // off until the hint is over.
    const std::vector<FlippableTile*> left = game->CardsWithContent();
    ASSERT_GE(left.size(), 2u);
    EXPECT_EQ(left[0]->pair, left[1]->pair);
    for (FlippableTile* target : {left[0], left[1]}) {
        const platform::Vector3 at = target->transform()->position();
        ASSERT_TRUE(m.t.engine.RunUntil(
            [&] {
                if (!game->tutorialHand) return false;
                const platform::Vector3 p = game->tutorialHand->transform()->position();
                return std::abs(p.x - at.x) < 0.01f && std::abs(p.y - at.y) < 0.01f;
            },
            5.0f));
        if (target == left[0]) {
            EXPECT_FALSE(MemoryRig::InputOn());
        }
    }
    ASSERT_TRUE(m.t.engine.RunUntil([] { return MemoryRig::InputOn(); }, 5.0f));
    EXPECT_TRUE(game->checkForIdle);
    for (FlippableTile* card : left) EXPECT_EQ(card->currentState, State::FACING_DOWN);
}

TEST(MemoryGameTest, TheIdleHintWaitsForTheTryBeingJudged) {
    MemoryRig m;
    MemoryGame* game = m.Make(Topic::MATH, 1);
    ASSERT_TRUE(m.StartPlay(game));
    m.Touch(Card(game, 0));
    m.Touch(Card(game, 2));
    ASSERT_TRUE(game->IsChecking());
    // The idle time runs out in the middle of the check.
    game->currentTimeIdle = game->timeForIdle;
    m.t.engine.Step();
    EXPECT_EQ(m.hints, 0);
    while (game->IsChecking()) {
        EXPECT_FALSE(MemoryRig::InputOn());
        m.t.engine.Step();
    }
    EXPECT_TRUE(MemoryRig::InputOn());
    EXPECT_TRUE(game->checkForIdle);
}

TEST(MemoryGameTest, ShortOfValuesTheGameDealsFewerPairsAndStillEnds) {
    MemoryRig m;
    // No word bank in the rig: the pictures give way to the shapes, of which only two are left here.
    MemoryGame* game = m.Make(Topic::MISC, 1, [](MemoryGame& g) {
        g.availShapesMedium = {Constants::SHAPES::SQUARE, Constants::SHAPES::OVAL};
    });
    ASSERT_TRUE(m.StartPlay(game));
    EXPECT_EQ(game->pairCount, 2);
    EXPECT_EQ(game->CardsWithContent().size(), 4u);
    EXPECT_FALSE(game->introTiles[2]->gameObject()->activeSelf());
    EXPECT_EQ(game->question_prompt_audio, "v_find_the_matching_shapes");
    EXPECT_TRUE(m.t.engine.log().Contains(platform::LogLevel::Warning, "2 pairs instead of 3"));
    std::string why;
    EXPECT_TRUE(testing_support::PlayToEnd(Constants::GAMES::MEMORY, *game, m.t.driver));
}

TEST(MemoryGameTest, PicturesPairUpFromTheWordBank) {
    bool sawPictures = false;
    for (unsigned seed = 1; seed <= 12 && !sawPictures; ++seed) {
        MemoryRig m(seed);
        m.t.rig.managers->AddComponent<WordManager>();
        MemoryGame* game = m.Make(Topic::MISC, 2);
        m.t.engine.Advance(0.5f);
        if (game->question_prompt_audio != "v_find_the_matching_pictures") continue;
        sawPictures = true;
        ASSERT_EQ(game->pairCount, 4);
        for (int k = 0; k < 4; ++k) {
            auto* a = dynamic_cast<GameTileSet*>(Card(game, 2 * k)->gameTile.get());
            auto* b = dynamic_cast<GameTileSet*>(Card(game, 2 * k + 1)->gameTile.get());
            ASSERT_TRUE(a && b);
            EXPECT_EQ(a->setObjName, b->setObjName);
        }
        EXPECT_EQ(game->secondaryTrackingType, Constants::KNACK_CATEGORIES::CLASSIFICATION);
    }
    EXPECT_TRUE(sawPictures);
}

TEST(MemoryGameTest, TheGameEndsRightAfterTheLastPairPopsWithItsKnackStepReported) {
    MemoryRig m;
    MemoryGame* game = m.Make(Topic::READING, 1);
    ASSERT_TRUE(m.StartPlay(game));
    m.Try(game, Card(game, 0), Card(game, 3));  // a miss first
    m.Try(game, Card(game, 0), Card(game, 1));
    m.Try(game, Card(game, 2), Card(game, 3));
    EXPECT_FALSE(game->gameEndTriggered);
    ASSERT_TRUE(m.t.engine.RunUntil([] { return MemoryRig::InputOn(); }, 5.0f));
    m.t.engine.Advance(0.6f);  // the missed cards settle face down
    m.Touch(Card(game, 4));
    m.Touch(Card(game, 5));
    ASSERT_TRUE(game->IsChecking());
    size_t stepsAtEnd = 0;
    ASSERT_TRUE(m.t.engine.RunUntil(
        [&] {
            stepsAtEnd = m.t.recorder->knackSteps.size();
            return game->gameEndTriggered;
        },
        5.0f));
    EXPECT_EQ(stepsAtEnd, 8u);  // four tries, each on the main skill and the material's
    EXPECT_GT(m.t.recorder->knackSteps.back().second, 0.0f);
    EXPECT_TRUE(game->CardsWithContent().empty());
    ASSERT_TRUE(m.t.engine.RunUntil([&] { return m.t.EndEvents() == 1; }, 2.0f));
}

}  // namespace

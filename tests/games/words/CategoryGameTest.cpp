// Picture categories: the category of a game (never the last one when another is there, the last one again
// when it is the only one), the pictures a category hands out (in turn, wrapping round, the clips kept with
// their pictures, empty lists guarded), and the game through its template: exactly one card of the category
// per round at every difficulty, the praise of each round, taps that are no answer, and the spoken word of
// a card.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/InputManager.h"
#include "core/Touchable.h"
#include "gamekit/FlippableTile.h"
#include "gamekit/GameTileSet.h"
#include "games/words/Category.h"
#include "games/words/CategoryGame.h"
#include "games/words/CategoryManager.h"
#include "games/words/WordsTestRig.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/storage/Settings.h"

namespace {

using Topic = Constants::GAME_CATEGORIES;
using SpritePtr = std::shared_ptr<platform::Sprite>;

// Each picture is made from Texture::White(), so the tests tell them apart by name alone.
SpritePtr Picture(const std::string& name) {
    return platform::Sprite::Create(platform::Texture::White(), {0.5f, 0.5f}, 1.0f, name);
}

// Fills images directly, without going through imageKeys, and leaves voiceFiles and
// wrongAnswerCats for the test to add. An empty picture list is enough for the tests that only
// choose among names.
Category* MakeCategory(const std::string& name, const std::vector<std::string>& pictures) {
    auto* category = platform::GameObject::Create("Category_" + name)->AddComponent<Category>();
    category->name = name;
    for (const std::string& p : pictures) category->images.push_back(Picture(p));
    return category;
}

// A null sprite becomes an empty string, so each name keeps the index of its sprite.
std::vector<std::string> Names(const std::vector<SpritePtr>& sprites) {
    std::vector<std::string> names;
    for (const auto& s : sprites) names.push_back(s ? s->name() : std::string());
    return names;
}

// ---- choosing the category ----

TEST(CategoryManagerTest, TwoGamesInARowNeverShareACategory) {
    testing_support::TestEngine engine;
    // A name stored by an earlier run would rule out one category for the first pick.
    platform::Settings::DeleteKey(CategoryManager::kLastCategoryKey);
    auto* manager = platform::GameObject::Create("Categories")->AddComponent<CategoryManager>();
    for (const char* name : {"animals", "food", "toys"})
        manager->catagories.emplace_back(MakeCategory(name, {}));
    std::string last;
    std::set<std::string> used;
    // The first pick is compared with an empty name and so passes with any named category; the
    // other 29 are each compared with the pick before.
    for (int game = 0; game < 30; ++game) {
        Category* chosen = manager->GetCategory();
        ASSERT_NE(chosen, nullptr);
        EXPECT_NE(chosen->name, last) << "game " << game;
        // Read straight after the call: the choice has to be stored by GetCategory itself, not
        // later when a game ends.
        EXPECT_EQ(platform::Settings::GetString(CategoryManager::kLastCategoryKey), chosen->name);
        last = chosen->name;
        used.insert(last);
    }
    // Guards against a manager that merely swaps between two names. The order animals, food,
    // animals, food would pass the check in the loop but leave only 2 names here.
    EXPECT_EQ(used.size(), 3u);
}

TEST(CategoryManagerTest, TheOnlyCategoryIsUsedAgainAndNoneGivesNothing) {
    testing_support::TestEngine engine;
    auto* manager = platform::GameObject::Create("Categories")->AddComponent<CategoryManager>();
    manager->catagories.emplace_back(MakeCategory("animals", {}));
    // The stored name is that of the sole category, so leaving out the last one would leave
    // nothing to choose. Here the repeat has to win over the rule against repeats.
    platform::Settings::SetString(CategoryManager::kLastCategoryKey, "animals");
    Category* chosen = manager->GetCategory();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->name, "animals");

    manager->catagories.clear();
    EXPECT_EQ(manager->GetCategory(), nullptr);
    EXPECT_TRUE(engine.log().Contains("CategoryManager has no categories"));
}

// ---- the pictures of a category ----

TEST(CategoryTest, PicturesComeInTurnAndWrapRoundFromTheSecond) {
    testing_support::TestEngine engine;
    Category* pets = MakeCategory("pets", {"card_cat", "card_dog"});
    std::vector<std::string> handed;
    // The position moves on before the picture is read: with two pictures the four calls read
    // indices 1, 0, 1, 0, so the first picture comes second.
    for (int i = 0; i < 4; ++i) handed.push_back(pets->GetNextOption().sprite->name());
    EXPECT_EQ(handed, (std::vector<std::string>{"card_dog", "card_cat", "card_dog", "card_cat"}));
}

TEST(CategoryTest, AShuffleKeepsEachClipWithItsPicture) {
    testing_support::TestEngine engine(7);
    Category* pets = MakeCategory("pets", {"card_cat", "card_dog", "card_cow", "card_pig", "card_hen"});
    // Each clip takes its name from its picture: "card_cat" loses the five characters of "card_"
    // and becomes "v_cat". After a shuffle the pair at any index can then be checked by name,
    // without remembering the old order.
    for (const auto& s : pets->images)
        pets->voiceFiles.push_back(platform::AudioClip::FromSamples({0.0f}, 1, "v_" + s->name().substr(5)));
    // Without this flag a Shuffle that did nothing would pass the pairing check. It gathers over
    // five shuffles because a single even one leaves card_cat in front one time in five.
    bool moved = false;
    for (int i = 0; i < 5; ++i) {
        pets->Shuffle();
        moved = moved || pets->images[0]->name() != "card_cat";
        for (size_t k = 0; k < pets->images.size(); ++k)
            EXPECT_EQ(pets->voiceFiles[k]->name, "v_" + pets->images[k]->name().substr(5));
    }
    EXPECT_TRUE(moved);
    // The option has to take its sprite and its clip from the same index, also after the shuffles.
    const CategoryGameOption option = pets->GetNextOption();
    EXPECT_EQ(option.vo->name, "v_" + option.sprite->name().substr(5));
}

TEST(CategoryTest, EmptyPictureAndWrongAnswerListsGiveEmptyOptions) {
    testing_support::TestEngine engine;
    Category* none = MakeCategory("none", {});
    EXPECT_EQ(none->GetNextOption().sprite, nullptr);
    EXPECT_EQ(none->GetNextWrong().sprite, nullptr);
    Category* toys = MakeCategory("toys", {"card_ball"});
    // The only source of wrong answers for toys is a category without pictures, so the emptiness
    // has to pass through the second lookup as an empty option too.
    toys->wrongAnswerCats.emplace_back(none);
    EXPECT_EQ(toys->GetNextWrong().sprite, nullptr);
    // The link the other way round: a category with no pictures of its own still hands out wrong
    // answers, since those come from the linked category. With a single picture there, the turn
    // wraps back to index 0.
    none->wrongAnswerCats.emplace_back(toys);
    EXPECT_EQ(none->GetNextWrong().sprite->name(), "card_ball");
    // The three calls above that give no sprite account for the three. It is a lower bound, so one
    // call may log more than one line.
    EXPECT_GE(engine.log().CountAtLeast(platform::LogLevel::Warning), 3);
}

// ---- the game ----

class Cards {
public:
    // The score, the stored category and the clip length are all set before Make, so they are in
    // place whenever the game reads them. If Make gives null, started stays false; each test
    // therefore asserts started before it touches game.
    explicit Cards(int difficulty = 1, unsigned seed = 1234) : t(seed) {
        t.ScoreAll(difficulty);
        platform::Settings::DeleteKey(CategoryManager::kLastCategoryKey);
        t.clipSeconds["v_praise_category_animals"] = 1.2f;
        game = t.Make<CategoryGame>("CATEGORY", Topic::MISC);
        if (!game) return;
        game->GameStart();
        started = WaitForDeal();
    }
    // Both conditions are needed before a tap: the game must be taking answers and the input must
    // be switched on. The 20 seconds leave room for the introduction before the first deal.
    bool WaitForDeal() {
        return t.driver.RunUntil([&] { return game->acceptingAnswers && t.rig.input->IsEnabled(); }, 20.0f);
    }
    // Filters gameTiles through IsAnswerCard, because that list can also hold cards that are no
    // answers. The pointers are borrowed from the game, so ask again after every new deal instead
    // of keeping them.
    std::vector<FlippableTile*> Dealt() const {
        std::vector<FlippableTile*> dealt;
        for (const auto& card : game->gameTiles)
            if (game->IsAnswerCard(card.get())) dealt.push_back(card.get());
        return dealt;
    }
    // Gives null when no dealt card is wrong, so call it only once a deal is up.
    FlippableTile* AWrongCard() const {
        for (FlippableTile* card : Dealt())
            if (!game->CardIsCorrect(card)) return card;
        return nullptr;
    }
    void Tap(FlippableTile* card) { t.driver.TapObject(card->gameObject()); }
    // Answers the round with the right card and waits for the next deal (or the end).
    bool AnswerRound() {
        // Kept before the tap because the counter moves on during the wait. After the last round
        // it reaches kRoundCount and no deal follows; the test for that comes before WaitForDeal,
        // which would otherwise run out its 20 seconds and report a failure.
        const int round = game->roundCounter;
        Tap(game->CorrectCard());
        return t.driver.RunUntil([&] { return game->roundCounter > round; }, 10.0f) &&
               (game->roundCounter >= CategoryGame::kRoundCount || WaitForDeal());
    }

    wordstest::WordsTestRig t;
    CategoryGame* game = nullptr;
    bool started = false;
};

TEST(CategoryGameTest, EveryRoundDealsExactlyOneCardOfTheCategory) {
    for (int d = 1; d <= 3; ++d) {
        SCOPED_TRACE("difficulty " + std::to_string(d));
        Cards c(d, 40u + static_cast<unsigned>(d));
        ASSERT_TRUE(c.started);
        Category* category = c.game->activeCategory.get();
        ASSERT_NE(category, nullptr);
        // Taken once for all the rounds: the search below ignores order, so a later shuffle of the
        // images does no harm.
        const std::vector<std::string> own = Names(category->images);
        for (int round = 0; round < CategoryGame::kRoundCount; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            const std::vector<FlippableTile*> dealt = c.Dealt();
            // Difficulty 1 deals 3 cards, difficulty 2 deals 4 and difficulty 3 deals 5.
            ASSERT_EQ(static_cast<int>(dealt.size()), d + 2);
            int correct = 0;
            for (FlippableTile* card : dealt) {
                const std::string shown = c.game->GetSoundForTile(card);
                // The spoken word has no prefix, so "cat" is turned back into "card_cat" before
                // the search. This judges the card by the category's own pictures, independently
                // of CardIsCorrect, and the two verdicts have to agree.
                const bool ofTheCategory = std::find(own.begin(), own.end(), "card_" + shown) != own.end();
                EXPECT_EQ(ofTheCategory, c.game->CardIsCorrect(card)) << shown;
                correct += c.game->CardIsCorrect(card) ? 1 : 0;
            }
            EXPECT_EQ(correct, 1);
            ASSERT_TRUE(c.AnswerRound());
        }
        // Nothing more is tapped: the end has to follow the last right answer by itself.
        ASSERT_TRUE(c.t.driver.RunUntil([&] { return c.t.EndEvents() == 1; }, 3.0f));
        EXPECT_EQ(c.t.KnackEvents(), 3);
    }
}

TEST(CategoryGameTest, TheCategorysPraiseComesFirstThenAGenericOneThenNone) {
    Cards c;
    ASSERT_TRUE(c.started);
    const std::string praise = c.game->activeCategory->praiseClipKey;
    std::vector<int> own;
    std::vector<int> generic;
    for (int round = 0; round < CategoryGame::kRoundCount; ++round) {
        // There is no count of generic praises to read, so a round is taken to have had one when
        // lastGeneric differs before and after it.
        const int genericBefore = c.t.sound->lastGeneric;
        ASSERT_TRUE(c.AnswerRound());
        own.push_back(c.t.Count(praise));
        generic.push_back(c.t.sound->lastGeneric != genericBefore ? 1 : 0);
    }
    // These are running totals, while the generic list holds one entry per round. A steady 1 means
    // the category's praise played in the first round and not again; with {0, 1, 0} the third
    // round has neither.
    EXPECT_EQ(own, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(generic, (std::vector<int>{0, 1, 0}));
}

TEST(CategoryGameTest, TheInstructionCardAndTheIntroCardsAreNoAnswers) {
    Cards c;
    ASSERT_TRUE(c.started);
    for (FlippableTile* card : {c.game->instructTile.get(), c.game->introTiles[0].get()}) {
        // OnTouch is called directly, past the input, so it is the game that has to turn these
        // cards away.
        c.game->OnTouch(card->GetComponent<Touchable>());
        c.t.engine.Advance(1.5f);
    }
    EXPECT_EQ(c.t.KnackEvents(), 0);
    EXPECT_TRUE(c.game->acceptingAnswers);

    // A wrong card is an answer: the knack moves down and the cards stay for another try.
    c.Tap(c.AWrongCard());
    ASSERT_TRUE(c.t.driver.RunUntil([&] { return c.t.KnackEvents() == 1; }, 3.0f));
    EXPECT_LT(c.t.recorder->knackSteps[0].second, 0.0f);
    // No new cards are expected here: the wait is for answers and input to come back, and the
    // counter still at 0 shows that it is the same round.
    ASSERT_TRUE(c.WaitForDeal());
    EXPECT_EQ(c.game->roundCounter, 0);
    // Nor is a card whose answer is being judged tapped again.
    FlippableTile* right = c.game->CorrectCard();
    c.Tap(right);
    c.t.engine.Advance(0.2f);
    // Sent 0.2 seconds after the real tap, while that answer is still being judged, and again past
    // the input. The total of 2 below is the wrong card and one right answer; a second judgement
    // would make it 3.
    c.game->OnTouch(right->GetComponent<Touchable>());
    ASSERT_TRUE(c.t.driver.RunUntil([&] { return c.game->roundCounter == 1; }, 5.0f));
    c.t.engine.Advance(1.0f);
    EXPECT_EQ(c.t.KnackEvents(), 2);
}

TEST(CategoryGameTest, ACardSpeaksTheWordOfItsPicture) {
    Cards c;
    ASSERT_TRUE(c.started);
    FlippableTile* card = c.game->CorrectCard();
    // The cast gives null if the card carries another kind of tile, which the next assertion
    // catches before activeSprite is read.
    auto* picture = dynamic_cast<GameTileSet*>(card->gameTile.get());
    ASSERT_NE(picture, nullptr);
    const std::string name = picture->activeSprite->sprite->name();
    // Searching back from position 0 can match only at the very start, so this is a prefix test.
    // It has to hold before substr(5) may cut the prefix off.
    ASSERT_EQ(name.rfind("card_", 0), 0u);
    EXPECT_EQ(c.game->GetSoundForTile(card), name.substr(5));
    c.Tap(card);
    c.t.engine.Advance(0.3f);
    EXPECT_TRUE(c.t.Played("v_" + name.substr(5)));
}

TEST(CategoryGameTest, MissingPicturesAndClipsAreSkippedAndTheGameStillPlays) {
    wordstest::WordsTestRig t(9);
    // Every category's spoken instruction and all but its first picture are missing from the pack.
    platform::GameObject* probe = platform::Templates::Instantiate("CATEGORY");
    ASSERT_NE(probe, nullptr);
    // The keys are read from a spare copy of the template, so the test follows whatever categories
    // it lists. The missing set has to be full before Make, when the real game is built.
    for (const auto& category : probe->GetComponentInChildren<CategoryManager>()->catagories) {
        t.missing.insert(category->instructClipKey);
        // Starts at 1 to keep the first picture, which leaves each category one card to be right
        // with.
        for (size_t i = 1; i < category->imageKeys.size(); ++i) t.missing.insert(category->imageKeys[i]);
    }
    // Removed at once, so that the spare copy is gone before the real game is made.
    platform::DestroyImmediate(probe);

    auto* game = t.Make<CategoryGame>("CATEGORY", Topic::MISC);
    ASSERT_NE(game, nullptr);
    game->GameStart();
    ASSERT_TRUE(t.driver.RunUntil([&] { return game->acceptingAnswers && t.rig.input->IsEnabled(); }, 20.0f));
    Category* category = game->activeCategory.get();
    ASSERT_NE(category, nullptr);
    // Missing pictures leave no null entries behind: the list holds just the one that was found.
    EXPECT_EQ(category->images.size(), 1u);
    EXPECT_EQ(category->instructClip, nullptr);
    EXPECT_TRUE(t.engine.log().Contains("Asset does not exist " + category->instructClipKey));
    EXPECT_EQ(std::count(t.speech.begin(), t.speech.end(), category->instructClipKey), 0);
    FlippableTile* right = game->CorrectCard();
    ASSERT_NE(right, nullptr);
    // With one picture left the right card can show no other, so its word is the first key without
    // "card_".
    EXPECT_EQ(game->GetSoundForTile(right), category->imageKeys[0].substr(5));
}

}  // namespace

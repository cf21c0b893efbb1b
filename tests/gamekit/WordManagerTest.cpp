// The word bank's contents and its lookups.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "gamekit/BadWordList.h"
#include "gamekit/WordManager.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

// The tests hold the word bank to fixed figures and then try its lookups, comparing WordPtr values
// to tell whether two results are the same record. The bank keeps two orders: words() stays
// alphabetical, while wordsAry() is rearranged by lookups that shuffle and walked as it stands by
// others. Exact and picture lookups also feed a memory of six recent words, which primer and
// random lookups leave alone. A second fixture replaces the picture loader, so that a test hands
// over each picture itself.
class WordManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed makes the shuffles, and so the words drawn, the same on each run.
        platform::Random::InitState(12345);
        bank = platform::GameObject::Create("Words")->AddComponent<WordManager>();
    }

    // Comparing texts and not pointers lets a failed check print the words themselves.
    std::vector<std::string> Texts(const std::vector<WordPtr>& list) const {
        std::vector<std::string> texts;
        for (const WordPtr& w : list) texts.push_back(w->word);
        return texts;
    }

    testing_support::TestEngine engine;
    WordManager* bank = nullptr;
    // This reference is bound from engine, so it must stay declared below it: members are
    // initialised in the order of their declaration.
    platform::LogCapture& log = engine.log();
};

TEST_F(WordManagerTest, BankFigures) {
    const auto& words = bank->words();
    ASSERT_EQ(words.size(), 435u);

    std::map<int, int> byLength, pictureByLength, byLevel, pictureByLevel;
    std::set<std::string> distinct;
    for (const WordPtr& w : words) {
        distinct.insert(w->word);
        ++byLength[w->GetLength()];
        ++byLevel[w->primerLevel];
        if (w->hasPicture) {
            ++pictureByLength[w->GetLength()];
            ++pictureByLevel[w->primerLevel];
        }
        for (char c : w->word) EXPECT_TRUE(c >= 'a' && c <= 'z') << w->word;
    }
    EXPECT_EQ(distinct.size(), 435u);
    // is_sorted lets equal neighbours pass; the count of distinct words above is what rules out
    // duplicates. Other tests rely on this order when they expect "about" first and "zoo" last.
    EXPECT_TRUE(std::is_sorted(words.begin(), words.end(),
                               [](const WordPtr& a, const WordPtr& b) { return a->word < b->word; }));
    EXPECT_EQ(byLength,
              (std::map<int, int>{{2, 19}, {3, 119}, {4, 190}, {5, 86}, {6, 10}, {7, 7}, {8, 2}, {9, 2}}));
    // Pictures exist only for 3 to 5 letters, 39 + 51 + 36 = 126 in all, and the levels below add
    // up to the same 126. The fallback and picture-list tests depend on these figures, so a change
    // to the bank's pictures reaches them too.
    EXPECT_EQ(pictureByLength, (std::map<int, int>{{3, 39}, {4, 51}, {5, 36}}));
    EXPECT_EQ(byLevel, (std::map<int, int>{{1, 92}, {2, 195}, {3, 148}}));
    EXPECT_EQ(pictureByLevel, (std::map<int, int>{{1, 38}, {2, 53}, {3, 35}}));
    EXPECT_EQ(words.front()->word, "about");
    EXPECT_EQ(words.back()->word, "zoo");
}

TEST_F(WordManagerTest, SpotRows) {
    struct Row {
        const char* word;
        bool hasPicture;
        int primerLevel;
    };
    const std::vector<Row> rows{
        {"apple", true, 3}, {"ant", true, 1},        {"wrench", false, 1}, {"zebra", false, 1},
        {"bake", false, 2}, {"rectangle", false, 3}, {"whale", true, 3},   {"witch", true, 3},
        {"three", true, 2}, {"vase", true, 2},       {"am", false, 3},     {"zoo", false, 1},
    };
    for (const Row& row : rows) {
        // The totals in BankFigures would still hold if two words had swapped their data, so
        // single records are pinned here.
        WordPtr w = bank->GetWordExactMatch(row.word);
        ASSERT_TRUE(w) << row.word;
        EXPECT_EQ(w->hasPicture, row.hasPicture) << row.word;
        EXPECT_EQ(w->primerLevel, row.primerLevel) << row.word;
    }
}

TEST_F(WordManagerTest, NoBankWordIsScreened) {
    // A bank word holding a screened run, either way round, would make every grid with it fail the screen.
    for (const WordPtr& w : bank->words()) {
        std::string reversed(w->word.rbegin(), w->word.rend());
        EXPECT_TRUE(BadWordList::Instance().checkString(w->word)) << w->word;
        EXPECT_TRUE(BadWordList::Instance().checkString(reversed)) << w->word;
    }
}

TEST_F(WordManagerTest, ExactMatchIgnoresCaseAndReturnsTheBankRecord) {
    WordPtr zoo = bank->GetWordExactMatch("Zoo");
    ASSERT_TRUE(zoo);
    EXPECT_EQ(zoo->word, "zoo");
    // Every spelling leads to the same record, not to an equal copy, which is what lets callers
    // compare words by pointer.
    EXPECT_EQ(zoo, bank->GetWordExactMatch("ZOO"));
    EXPECT_EQ(zoo, bank->words().back());

    // "zo" is only the start of "zoo"; a partial match counts as no match and gives null with a
    // warning.
    EXPECT_EQ(bank->GetWordExactMatch("zo"), nullptr);
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Warning, "No picture word found in GetWordExactMatch for  zo"));
}

TEST_F(WordManagerTest, ContainingWalksTheUnshuffledOrderFirst) {
    // Nothing has shuffled this new bank yet, so the walk is alphabetical and stops at its first
    // word. The capital "A" finds "about", so case is ignored here.
    WordPtr w = bank->GetWordContaining("A");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->word, "about");
    EXPECT_EQ(bank->GetWordContaining("qq"), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "No picture word found"));
}

TEST_F(WordManagerTest, RecentMemoryHoldsTheLastSix) {
    const std::vector<std::string> asked{"cat", "dog", "sun", "hat", "pig", "cow", "fox"};
    // Seven words go into a memory of six, so "cat", the oldest, falls out. The list runs from
    // oldest to newest.
    for (const std::string& word : asked) bank->GetWordExactMatch(word);
    EXPECT_EQ(Texts(bank->recentWordsUsed()),
              (std::vector<std::string>{"dog", "sun", "hat", "pig", "cow", "fox"}));

    // A full memory drops its oldest even when the word is already held.
    bank->GetWordExactMatch("pig");
    EXPECT_EQ(Texts(bank->recentWordsUsed()), (std::vector<std::string>{"sun", "hat", "pig", "cow", "fox"}));
    // The inner lookup runs first and is itself noted, but the memory now has room and already
    // holds "fox", so nothing changes.
    EXPECT_TRUE(bank->CheckIfRecentWord(bank->GetWordExactMatch("fox")));
    EXPECT_FALSE(bank->CheckIfRecentWord(bank->words().front()));
}

TEST_F(WordManagerTest, PictureWordsDoNotRepeatWithinTheMemory) {
    std::vector<WordPtr> history;
    for (int i = 0; i < 60; ++i) {
        WordPtr w = bank->GetPictureWord(3);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->hasPicture);
        EXPECT_EQ(w->GetLength(), 3);
        // Only the last six results count as recent: at call 10 the search starts at index 4, and
        // up to call 6 it covers the whole history. With 39 three-letter picture words, there is
        // always another to choose.
        const size_t from = history.size() > 6 ? history.size() - 6 : 0;
        EXPECT_EQ(std::find(history.begin() + static_cast<std::ptrdiff_t>(from), history.end(), w),
                  history.end())
            << w->word << " repeated at call " << i;
        history.push_back(w);
    }
}

TEST_F(WordManagerTest, PictureWordFallsBackToShorterOrNothing) {
    for (int i = 0; i < 20; ++i) {
        // No six-letter word has a picture, so the lookup must settle for a shorter one, from 3 to
        // 5 letters.
        WordPtr w = bank->GetPictureWord(6);
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->hasPicture);
        EXPECT_GE(w->GetLength(), 3);
        EXPECT_LE(w->GetLength(), 5);
    }
    // Fallback goes only downwards. No picture word has two letters or fewer, so the result is
    // null although longer ones exist.
    EXPECT_EQ(bank->GetPictureWord(2), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "No picture word found"));
}

// Picture requests on a real sprite renderer; the loader is held so the test decides when pictures arrive.
class WordPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        bank = platform::GameObject::Create("Words")->AddComponent<WordManager>();
        // The loader notes the name and keeps the callback, so a request stays open until a test
        // calls its entry in `pending`.
        bank->clipartLoader = [this](const std::string& imageName, WordManager::PictureCallback done) {
            requested.push_back(imageName);
            pending.push_back(std::move(done));
        };
        renderer = platform::GameObject::Create("Solution")->AddComponent<platform::SpriteRenderer>();
    }

    testing_support::TestEngine engine;
    WordManager* bank = nullptr;
    std::vector<std::string> requested;
    std::vector<WordManager::PictureCallback> pending;
    platform::SpriteRenderer* renderer = nullptr;
};

TEST_F(WordPictureTest, OnlyPictureWordsWithATargetRequestAPicture) {
    bank->GetWordExactMatch("apple", renderer);
    bank->GetWordExactMatch("about", renderer);                 // no picture
    bank->GetWordExactMatch("bear");                            // no target
    EXPECT_EQ(requested, (std::vector<std::string>{"apple"}));  // the loader adds the prefix itself

    WordPtr w = bank->GetPictureWord(4, renderer);
    ASSERT_TRUE(w);
    EXPECT_EQ(requested.back(), w->word);
    w = bank->GetRandomWord(nullptr, renderer);
    // Two requests came before this one. A random word need not have a picture, so the expected
    // count follows from the word drawn: 3 if it has one, otherwise still 2.
    EXPECT_EQ(requested.size(), w->hasPicture ? 3u : 2u);
}

TEST_F(WordPictureTest, ArrivingPictureSetsOrClearsTheSprite) {
    bank->GetWordExactMatch("apple", renderer);
    ASSERT_EQ(pending.size(), 1u);
    auto picture = platform::Sprite::Create(platform::Texture::White());
    // Calling the kept callback stands for the load finishing, some time after the lookup returned
    // its word.
    pending[0](picture);
    EXPECT_EQ(renderer->sprite, picture);

    bank->GetWordExactMatch("bear", renderer);
    ASSERT_EQ(pending.size(), 2u);
    pending[1](nullptr);  // a failed load leaves no stale picture behind
    EXPECT_EQ(renderer->sprite, nullptr);
}

TEST_F(WordPictureTest, PictureForADestroyedTargetIsDropped) {
    bank->GetWordExactMatch("apple", renderer);
    // The target goes away between request and arrival. `renderer` dangles from here on, so the
    // test must not use it again.
    platform::DestroyImmediate(renderer->gameObject());
    ASSERT_EQ(pending.size(), 1u);
    // The request is not withdrawn, so the callback still runs and has to notice by itself that
    // its target is gone.
    pending[0](platform::Sprite::Create(platform::Texture::White()));
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Error), 0);
}

TEST_F(WordPictureTest, FailingPictureLoadStillReturnsTheWord) {
    bank->clipartLoader = [](const std::string&, WordManager::PictureCallback) {
        // The exception must not leave GetPictureWord: it ends as a logged error that names the
        // word, and the caller still gets that word.
        throw std::runtime_error("boom");
    };
    WordPtr w = bank->GetPictureWord(5, renderer);
    ASSERT_TRUE(w);
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Error, "missing picture word " + w->word));
}

TEST_F(WordManagerTest, RandomWordsHonourBoundsAndExclusions) {
    WordPtr cat = bank->GetWordExactMatch("cat");
    for (int round = 0; round < 20; ++round) {
        // The upper bound is inclusive and the lower one exclusive, so 3 and 2 admit only
        // three-letter words.
        auto words = bank->GetRandomWords(5, {cat}, 3, 2);
        ASSERT_EQ(words.size(), 5u);
        std::set<WordPtr> distinct(words.begin(), words.end());
        EXPECT_EQ(distinct.size(), 5u);
        for (const WordPtr& w : words) {
            EXPECT_EQ(w->GetLength(), 3) << w->word;
            EXPECT_NE(w, cat);
        }
    }
    EXPECT_TRUE(bank->GetRandomWords(0).empty());

    // More than the bank holds of that size gives all of them, none twice.
    auto longWords = bank->GetRandomWords(50, {}, 9, 6);
    EXPECT_EQ(longWords.size(), 11u);
    EXPECT_EQ(std::set<WordPtr>(longWords.begin(), longWords.end()).size(), 11u);
    for (const WordPtr& w : longWords) EXPECT_GT(w->GetLength(), 6);
}

TEST_F(WordManagerTest, PictureWordsUpToALength) {
    for (int maxLength : {3, 4, 5, 6}) {
        auto words = bank->GetPictureWords(3, maxLength);
        ASSERT_EQ(words.size(), 3u) << maxLength;
        EXPECT_EQ(std::set<WordPtr>(words.begin(), words.end()).size(), 3u);
        for (const WordPtr& w : words) {
            EXPECT_TRUE(w->hasPicture);
            EXPECT_LE(w->GetLength(), maxLength);
        }
    }
    // Asking for more than there are gives all 126 picture words, with no padding or repeats.
    EXPECT_EQ(bank->GetPictureWords(200, 5).size(), 126u);
    // The list lookup answers an impossible length with an empty list, where GetPictureWord gives
    // null.
    EXPECT_TRUE(bank->GetPictureWords(3, 2).empty());
}

TEST_F(WordManagerTest, WordAtLengthSkipsHiddenWordsAndHonoursTheLetter) {
    std::vector<WordPtr> hidden;
    for (int i = 0; i < 10; ++i) {
        // The empty second argument asks for no particular letter. The bank has two 8-letter
        // words, so the first two rounds must find different ones and each later round finds none.
        WordPtr w = bank->GetWordAtLength(8, {}, hidden);
        if (i < 2) {
            ASSERT_TRUE(w);
            EXPECT_EQ(w->GetLength(), 8);
            hidden.push_back(w);
        } else {
            EXPECT_EQ(w, nullptr);  // both 8-letter words are hidden already
        }
    }
    // Running out of words is logged as information here, not as a warning as in the picture
    // lookups.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "No Word found fo GetWordAtLength"));

    for (int i = 0; i < 20; ++i) {
        WordPtr w = bank->GetWordAtLength(5, "q");
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->ContainsLetter("q")) << w->word;
    }
    EXPECT_EQ(bank->GetWordAtLength(5, "Q"), nullptr);  // letters are matched with their case
}

TEST_F(WordManagerTest, PrimerAndRandomWordsExclude) {
    for (int i = 0; i < 30; ++i) {
        WordPtr w = bank->GetPrimerWord(1);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->primerLevel, 1);
        WordPtr other = bank->GetRandomWord(w);
        ASSERT_TRUE(other);
        EXPECT_NE(other, w);
    }
    // Primer levels run from 1 to 3, so level 4 matches nothing; the result is null, with no
    // fallback to another level.
    EXPECT_EQ(bank->GetPrimerWord(4), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "NO PRIMER WORD FOUND! 4"));
    EXPECT_TRUE(bank->recentWordsUsed().empty());  // these lookups leave the memory alone
}

TEST_F(WordManagerTest, ShuffledOrderStaysForLaterLookups) {
    bank->GetRandomWord();
    // `order` is a copy, so the last check can tell whether the lookup in between moved anything.
    const auto order = bank->wordsAry();
    EXPECT_EQ(order.size(), 435u);
    EXPECT_NE(Texts(order), Texts(bank->words()));
    // A shuffle may only reorder: all 435 records must still be there, each once.
    EXPECT_EQ(std::set<WordPtr>(order.begin(), order.end()).size(), 435u);

    // A lookup that does not shuffle walks the order the last shuffle left.
    WordPtr expected;
    // The expected word is worked out by hand as the first one with an "e" in the shuffled order.
    // An alphabetical walk would generally stop at a different word.
    for (const WordPtr& w : order) {
        if (w->word.find('e') != std::string::npos) {
            expected = w;
            break;
        }
    }
    EXPECT_EQ(bank->GetWordContaining("e"), expected);
    EXPECT_EQ(Texts(bank->wordsAry()), Texts(order));
}

TEST(WordTest, LettersAndPictureKey) {
    // There is no engine in this test, so it captures the log itself, before the first Word is
    // made.
    platform::LogCapture log;
    Word apple("apple", true, 3);
    EXPECT_EQ(apple.GetLength(), 5);
    EXPECT_EQ(apple.GetLetter(1), 'p');
    // Letters count from 0, so 5 is one past the end of "apple"; an index outside on either side
    // gives '\0'.
    EXPECT_EQ(apple.GetLetter(5), '\0');
    EXPECT_EQ(apple.GetLetter(-1), '\0');
    EXPECT_TRUE(apple.ContainsLetter("a"));
    EXPECT_FALSE(apple.ContainsLetter("A"));
    // "ap" does occur in "apple", but only a single letter can match.
    EXPECT_FALSE(apple.ContainsLetter("ap"));
    EXPECT_EQ(apple.GetImageFileName(), "img_apple");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "image file name call"));
    // This check must come before the empty word below, which logs an error of its own.
    EXPECT_EQ(log.CountAtLeast(platform::LogLevel::Error), 0);

    // An empty text is reported but not refused: the object still exists, with length 0.
    Word empty("");
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Null Word Created!"));
}

}  // namespace

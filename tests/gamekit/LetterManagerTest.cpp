// Random letters and the bad-word screen.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "gamekit/BadWordList.h"
#include "gamekit/LetterManager.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace {

// The letter tests run on a LetterManager built afresh for each test. Where they draw at random,
// they gather many draws and judge them as sets or shares, so no fixed sequence is expected. The
// bad-word tests need no fixture: they read the shared BadWordList instance, check the shape of
// its table, and then feed its own words back through checkString in several spellings.
class LetterManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The generator is seeded again before each test, so the draws do not depend on which
        // tests ran earlier.
        platform::Random::InitState(777);
        letters = platform::GameObject::Create("Letters")->AddComponent<LetterManager>();
    }

    testing_support::TestEngine engine;
    LetterManager* letters = nullptr;
};

TEST_F(LetterManagerTest, LetterListIsAFreshCopy) {
    auto list = letters->GetLetterList();
    ASSERT_EQ(list.size(), 26u);
    EXPECT_EQ(list.front(), "a");
    EXPECT_EQ(list.back(), "z");
    list.clear();
    EXPECT_EQ(letters->GetLetterList().size(), 26u);
    EXPECT_EQ(letters->lowerCase()[0], "a");
    EXPECT_EQ(letters->upperCase()[25], "Z");
}

TEST_F(LetterManagerTest, PlainDrawsCoverTheirCase) {
    std::set<std::string> lower, upper;
    // With even draws over 26 letters, 2000 rounds give each letter about 77 turns, so a letter
    // absent from the set points to the draw and not to bad luck.
    for (int i = 0; i < 2000; ++i) {
        lower.insert(letters->GetRandomLetterLower());
        upper.insert(letters->GetRandomLetterUpper());
    }
    EXPECT_EQ(lower, std::set<std::string>(letters->lowerCase().begin(), letters->lowerCase().end()));
    EXPECT_EQ(upper, std::set<std::string>(letters->upperCase().begin(), letters->upperCase().end()));
}

TEST_F(LetterManagerTest, ExcludedLettersAreMatchedWithTheirCase) {
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::string a = letters->GetRandomLetterLower(std::vector<std::string>{"a"});
        EXPECT_NE(a, "a");
        // An excluded "A" must not stop "a", so "a" has to turn up somewhere in these draws.
        seen.insert(letters->GetRandomLetterLower(std::vector<std::string>{"A"}));
    }
    EXPECT_EQ(seen.count("a"), 1u);

    // With one letter left, that letter is the only answer.
    std::vector<std::string> allButM = letters->GetLetterList();
    std::erase(allButM, "m");
    // A single draw could give "m" by luck, about once in 26; fifty in a row cannot.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(letters->GetRandomLetterLower(allButM), "m");
}

TEST_F(LetterManagerTest, EveryLetterExcludedWarnsInsteadOfLooping) {
    platform::LogCapture log;
    EXPECT_EQ(letters->GetRandomLetterLower(letters->GetLetterList()), "");
    // The count takes in warnings and anything graver, so exactly 1 means one warning and no error
    // beside it.
    EXPECT_EQ(log.CountAtLeast(platform::LogLevel::Warning), 1);
}

TEST_F(LetterManagerTest, RandomLetterSkipsTheExcludedLetterInBothCases) {
    std::map<bool, int> upperCount;
    for (int i = 0; i < 4000; ++i) {
        const std::string lowerOnly = letters->GetRandomLetter("B", false);
        // This has to stop the test on failure, because the range check below reads the first
        // character.
        ASSERT_EQ(lowerOnly.size(), 1u);
        EXPECT_NE(lowerOnly, "b");
        EXPECT_TRUE(lowerOnly[0] >= 'a' && lowerOnly[0] <= 'z') << lowerOnly;

        // Without the second argument both cases are drawn, so the one excluded letter must be
        // missing in lower and in upper case.
        const std::string either = letters->GetRandomLetter("b");
        EXPECT_NE(either, "b");
        EXPECT_NE(either, "B");
        ++upperCount[either[0] >= 'A' && either[0] <= 'Z'];
    }
    // Upper case comes 49 times in 100.
    EXPECT_NEAR(upperCount[true] / 4000.0, 0.49, 0.04);
}

TEST(BadWordListTest, ListShape) {
    const auto& list = BadWordList::Instance().list();
    ASSERT_EQ(list.size(), 45u);
    EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), 45u);
    std::map<size_t, int> byLength;
    for (const std::string& word : list) {
        ++byLength[word.size()];
        for (char c : word) EXPECT_TRUE(c >= 'a' && c <= 'z') << word;
    }
    // The counts add up to the whole table, 7 + 24 + 14 = 45, and a word of another length would
    // add a key and fail the comparison.
    EXPECT_EQ(byLength, (std::map<size_t, int>{{3, 7}, {4, 24}, {5, 14}}));
    EXPECT_EQ(&BadWordList::Instance(), &BadWordList::Instance());
}

TEST(BadWordListTest, ScreensRunsInAnyCase) {
    const BadWordList& filter = BadWordList::Instance();
    EXPECT_TRUE(filter.checkString(""));
    EXPECT_TRUE(filter.checkString("catdogsun"));
    for (const std::string& word : filter.list()) {
        std::string upper = word;
        // The shift works only for 'a' to 'z', which ListShape checks for every word: 'c' is 99 -
        // 97 + 65 = 67, which is 'C'.
        for (char& c : upper) c = static_cast<char>(c - 'a' + 'A');
        EXPECT_FALSE(filter.checkString("qz" + word + "xq")) << "inside a run";
        EXPECT_FALSE(filter.checkString("QZ" + upper + "XQ")) << "upper case";
        std::string mixed = word;
        mixed[0] = upper[0];
        EXPECT_FALSE(filter.checkString(mixed)) << "mixed case";
    }
}

}  // namespace

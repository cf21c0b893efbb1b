// The player manager: the name rule, player buttons, play times, sticker pages and moves, deleting,
// and which changes reach the save file at once.

#include <gtest/gtest.h>

#include <limits>

#include "PlayerRig.h"
#include "core/AssetManager.h"
#include "platform/scene/Templates.h"
#include "shell/ChildButton.h"
#include "shell/SaveFileFormat.h"

namespace {

using testing_support::PlayerRig;
using K = Constants::KNACK_CATEGORIES;
using G = Constants::GAME_CATEGORIES;

// Drives the player manager through a PlayerRig and checks each result in two places: the live
// record in memory, and the save file parsed anew. Where the two differ, the change waits for a
// later save; where they agree without a DoSave call, the manager wrote it itself. The fixture
// loads the save before a test adds players, Active makes a player current, and Saved reads a
// player back from the file. The button tests build their objects from a template registered here
// under this key.
constexpr const char* kButtonTemplate = "TestPlayerButton";
// Registration happens while the program's statics are set up, so the key is known before a test
// body runs. The bare object with a ChildButton carries what the tests read: name, index, active
// state and place among its siblings.
const platform::TemplateRegistrar registerButton(kButtonTemplate, [](platform::Transform* parent) {
    auto* go = platform::GameObject::Create("PlayerButton", parent);
    go->AddComponent<ChildButton>();
    return go;
});

class UserManagerTest : public ::testing::Test {
protected:
    void SetUp() override { rig.save->InitAndLoad(); }
    // The check for an existing name lets a test call this again without adding a second Ada. The
    // reference points into the record the manager holds, so it shows later changes at once, but
    // it must not be used once that record has been freed.
    UserData& Active(const std::string& name = "Ada") {
        if (!rig.users->UserExists(name)) rig.users->AddUserStub(name);
        rig.users->LoadUser(name);
        return *rig.users->activeUser;
    }
    // Returns a copy of what the file holds at this moment, so call it again after a further
    // change. A fatal assertion can't be used in a function that returns a value; a missing record
    // is therefore noted as a failure and an empty one handed back instead of reading past the
    // end.
    UserData Saved(size_t index) {
        auto read = SaveFileFormat::Read(rig.ReadSaveFile());
        EXPECT_GT(read.users.size(), index);
        return read.users.size() > index ? *read.users[index] : UserData();
    }
    PlayerRig rig;
};

TEST_F(UserManagerTest, NameRule) {
    struct Case {
        std::vector<std::string> existing;
        std::string typed;
        std::string result;
    };
    // The expected results show the order of the steps: strip, fall back to "Player" if nothing is
    // left, cut to 15, then number. "***" strips to nothing, and with "Player" and "Player1" taken
    // it becomes "Player2". The number goes on after the cut, so a 16-letter name cut to a taken
    // 15-letter one ends up 16 long again.
    const Case cases[] = {
        {{}, "Anna!!", "Anna"},
        {{}, "!!!@#", "Player"},
        {{}, "", "Player"},
        {{"Player", "Player1"}, "***", "Player2"},
        {{}, "Abcdefghijklmnopq", "Abcdefghijklmno"},
        {{}, "Abcdefghijklmno", "Abcdefghijklmno"},
        {{"Abcdefghijklmno"}, "Abcdefghijklmnop", "Abcdefghijklmno1"},  // digits may pass 15
        {{"Anna"}, "Anna", "Anna1"},
        {{"Anna", "Anna1"}, "Anna", "Anna2"},
        {{"Anna"}, "anna", "anna"},  // case counts
        {{}, "O'Neil_-x y", "O'Neil_-x y"},
        {{}, "Zo\xC3\xAB", "Zo"},  // letters outside A to Z go, bytes and all
        {{}, "\xE6\x97\xA5\xE6\x9C\xAC", "Player"},
        {{}, "<b>Tom</b>", "bTomb"},
    };
    for (const Case& c : cases) {
        // Names left from an earlier case would count as taken: a later case expects plain
        // "Player", which the "***" case has already used.
        rig.users->savedUsers.clear();
        for (const std::string& name : c.existing) rig.Add(name);
        EXPECT_EQ(rig.users->GetValidUsername(c.typed), c.result) << "typed '" << c.typed << "'";
    }
}

TEST_F(UserManagerTest, ARenameToTheOwnNameKeepsIt) {
    auto anna = rig.Add("Anna");
    rig.Add("Bo");
    // The second argument names the record being renamed, whose own name doesn't count as taken.
    // "Bo" belongs to someone else, so it still gets a number.
    EXPECT_EQ(rig.users->GetValidUsername("Anna", anna.get()), "Anna");
    EXPECT_EQ(rig.users->GetValidUsername("Bo", anna.get()), "Bo1");
}

TEST_F(UserManagerTest, ButtonsListTheNewestFirstAndShowOnlyIt) {
    auto* parent = platform::GameObject::Create("Buttons");
    UserManager::ButtonList children;
    for (const char* name : {"Ann", "Bo!", "Cy"})
        rig.users->AddUser(name, "", kButtonTemplate, parent->transform(), children);
    ASSERT_EQ(children.size(), 3u);
    const char* expected[] = {"Cy", "Bo", "Ann"};
    for (size_t i = 0; i < 3; ++i) {
        auto* button = children[i]->GetComponent<ChildButton>();
        EXPECT_EQ(button->uName, expected[i]);
        // The index follows the order of adding, opposite to the order on screen: Cy stands first
        // with index 2, Ann last with index 0.
        EXPECT_EQ(button->uInd, 2 - static_cast<int>(i));
        EXPECT_EQ(children[i]->activeSelf(), i == 0) << i;
        EXPECT_EQ(children[i]->transform()->GetSiblingIndex(), static_cast<int>(i));
    }
    // No DoSave was called, so adding a player must have written the file itself.
    EXPECT_EQ(SaveFileFormat::Read(rig.ReadSaveFile()).users.size(), 3u);

    // The home screen built anew from the same list looks the same.
    auto* again = platform::GameObject::Create("Again");
    UserManager::ButtonList rebuilt;
    rig.users->AddPlayerButtons(kButtonTemplate, again->transform(), rebuilt);
    ASSERT_EQ(rebuilt.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rebuilt[i]->GetComponent<ChildButton>()->uName, expected[i]);
        EXPECT_EQ(rebuilt[i]->activeSelf(), i == 0);
    }
}

// Ten thousand players, built as the home screen builds them, beside what the holder had already.
TEST_F(UserManagerTest, TenThousandButtonsKeepEveryPlayerNewestFirst) {
    // The game's asset manager, found once: without one each button's icon would look for it anew.
    platform::GameObject::Create("Assets")->AddComponent<AssetManager>();
    auto* parent = platform::GameObject::Create("Buttons");
    // Made before the buttons, so it starts as the holder's first child.
    auto* held = platform::GameObject::Create("AlreadyThere", parent->transform());
    for (int i = 0; i < 10000; ++i) rig.Add("P" + std::to_string(i));
    UserManager::ButtonList children;
    rig.users->AddPlayerButtons(kButtonTemplate, parent->transform(), children);
    ASSERT_EQ(children.size(), 10000u);
    for (size_t i = 0; i < children.size(); ++i) {
        auto* button = children[i]->GetComponent<ChildButton>();
        // Position 0 must show P9999 and position 9999 must show P0. The fatal assertions stop at
        // the first mismatch instead of printing thousands.
        ASSERT_EQ(button->uName, "P" + std::to_string(9999 - i)) << i;
        ASSERT_EQ(button->uInd, 9999 - static_cast<int>(i));
        ASSERT_EQ(children[i]->transform()->GetSiblingIndex(), static_cast<int>(i));
        ASSERT_EQ(children[i]->activeSelf(), i == 0) << i;
    }
    // The buttons take places 0 to 9999 in front of what was there, pushing the older child to
    // 10000.
    EXPECT_EQ(held->transform()->GetSiblingIndex(), 10000);
}

TEST_F(UserManagerTest, PlayTimeGoesToBothSkillsAndTheTopicCharacter) {
    struct Case {
        G topic;
        K main, second;
        int seconds;
        std::map<int32_t, int32_t> times;
        int tobble, quenna, ferrick;
    };
    // The map keys are the skills' numbers. NONE is counted like a skill, under 0. A skill given
    // as both main and second gets the time twice, 10 + 10 = 20, while the character gets it once.
    // DEMO has no character to credit.
    const Case cases[] = {
        {G::READING, K::LETTER_RECOG, K::NONE, 62, {{3, 62}, {0, 62}}, 62, 0, 0},
        {G::MATH, K::COUNTING, K::COUNTING, 10, {{11, 20}}, 0, 10, 0},
        {G::MISC, K::SHAPES, K::COLORS, 5, {{1, 5}, {13, 5}}, 0, 0, 5},
        {G::DEMO, K::MATH, K::NONE, 7, {{6, 7}, {0, 7}}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        UserData& user = Active();
        // Overwrites the record in place, so the manager's active player is still this object but
        // its counters start from zero. The name must stay Ada for the next case to find it.
        user = UserData("Ada", "");
        rig.users->UpdatePlayTimes(c.topic, c.main, c.second, c.seconds);
        EXPECT_EQ(user.knackTimeSpent, c.times);
        EXPECT_EQ(user.tobbleTimeSpent, c.tobble);
        EXPECT_EQ(user.quennaTimeSpent, c.quenna);
        EXPECT_EQ(user.ferrickTimeSpent, c.ferrick);
    }
    EXPECT_EQ(Saved(0).knackTimeSpent.size(), 0u);  // the caller saves
}

TEST_F(UserManagerTest, TopicPlaysCountButWaitForTheNextSave) {
    Active();
    EXPECT_TRUE(rig.users->IsFirstCategoryPlay(G::MATH));
    rig.users->UpdateCategoryStat(G::MATH);
    EXPECT_FALSE(rig.users->IsFirstCategoryPlay(G::MATH));
    EXPECT_TRUE(rig.users->IsFirstCategoryPlay(G::READING));
    EXPECT_TRUE(rig.engine.log().Contains("CAT MATH"));
    EXPECT_TRUE(Saved(0).categoryPlays.empty());
    rig.save->DoSave();
    // One play under MATH's number, 1, reaches the file with the explicit save.
    EXPECT_EQ(Saved(0).categoryPlays, (std::map<int32_t, int32_t>{{1, 1}}));
}

TEST_F(UserManagerTest, ThePageAheadIsAddedAtTheTwentiethSticker) {
    UserData& user = Active();
    // Pages 0 to 3 exist, so the stickers below go on the last one, and page 4 may appear with the
    // twentieth but not with the nineteenth.
    for (int i = 0; i < 4; ++i) rig.users->AddStickerPage(i);
    for (int i = 1; i <= 20; ++i) {
        const int index = rig.users->AddSticker("swh", {0.5f, 0.25f}, 3, i);
        EXPECT_EQ(index, i - 1);
        EXPECT_EQ(user.stickers.count(4), i >= 20 ? 1u : 0u) << "after sticker " << i;
    }
    EXPECT_EQ(user.stickersPlaced, 20);
    EXPECT_EQ(user.lastStickerMoved, StickerData({0.5f, 0.25f}, "swh", 20, 20, 3));
    EXPECT_EQ(Saved(0).stickers.at(3).size(), 20u);
}

TEST_F(UserManagerTest, MovingAStickerPutsItOnTop) {
    UserData& user = Active();
    rig.users->AddStickerPage(0);
    rig.users->AddStickerPage(1);
    for (int order = 1; order <= 3; ++order)
        rig.users->AddSticker("s" + std::to_string(order), {0, 0}, 0, order);
    // Same page: the one with order 2 goes on top, the one above it moves down.
    rig.users->UpdateSticker(0, 0, 1, "s2", 2, {1.5f, 2.5f}, 2);
    const auto& page = user.stickers.at(0);
    // Moving changes the order numbers, not the places in the list: s2 goes from 2 to 3 and s3
    // from 3 to 2, so the orders stay 1 to 3 without a gap.
    EXPECT_EQ(page[0].ord, 1);
    EXPECT_EQ(page[1].ord, 3);
    EXPECT_EQ(page[2].ord, 2);
    EXPECT_EQ(page[1].sPP, platform::Vector2(1.5f, 2.5f));
    EXPECT_EQ(user.lastStickerMoved, page[1]);
    // To another page: above everything there.
    rig.users->AddSticker("t", {0, 0}, 1, 5);
    rig.users->UpdateSticker(1, 0, 0, "s1", 1, {3.0f, 0.0f}, 1);
    EXPECT_EQ(user.stickers.at(0).size(), 2u);
    ASSERT_EQ(user.stickers.at(1).size(), 2u);
    // The sticker keeps its serial number 1 and takes order 6, one above the 5 already there; the
    // count of stickers on the page would have given 2.
    EXPECT_EQ(user.stickers.at(1)[1], StickerData({3.0f, 0.0f}, "s1", 1, 6, 1));
    EXPECT_EQ(user.lastStickerMoved, user.stickers.at(1)[1]);
    EXPECT_EQ(Saved(0).stickers, user.stickers);
    EXPECT_EQ(Saved(0).lastStickerMoved, user.lastStickerMoved);
    // A sticker that is not on the page it is said to come from is not copied onto the new one.
    rig.users->UpdateSticker(1, 0, 0, "ghost", 99, {1.0f, 1.0f}, 1);
    EXPECT_EQ(user.stickers.at(1).size(), 2u);
    EXPECT_EQ(user.stickers.at(0).size(), 2u);
}

TEST_F(UserManagerTest, RemovingKeepsTheSerialNumbersGoingAndEmptyingKeepsTheLastAward) {
    UserData& user = Active();
    rig.users->AddStickerPage(0);
    rig.users->AddSticker("a", {0, 0}, 0, 1);
    rig.users->AddSticker("b", {0, 0}, 0, 2);
    rig.users->RemoveStickerFromPage(0, 2);
    EXPECT_EQ(user.stickersPlaced, 2);
    rig.users->AddSticker("c", {0, 0}, 0, 2);
    // The serial number comes from the running total, which a removal doesn't lower. Two were
    // placed and one removed, so the next is 3; counting the page would hand out 2 again.
    EXPECT_EQ(user.stickers.at(0).back().sNum, 3);
    rig.users->AwardSticker("swm");
    rig.users->AwardSticker("swm");
    rig.users->ConsumeSticker("swm");
    EXPECT_EQ(Saved(0).stickerStash, (std::map<std::string, int32_t>{{"swm", 1}}));
    rig.users->ConsumeSticker("swm");
    // Using the last one of a kind removes its entry rather than leaving it at zero.
    EXPECT_TRUE(user.stickerStash.empty());
    rig.users->AwardSticker("sxq1");
    rig.users->EmptyStickerBook();
    const UserData saved = Saved(0);
    EXPECT_TRUE(saved.stickers.empty());
    EXPECT_TRUE(saved.stickerStash.empty());
    EXPECT_EQ(saved.stickersPlaced, 0);
    EXPECT_EQ(saved.lastStickerAwarded.sID, "sxq1");
    // Placing a sticker also counts as moving it, so the last one placed is remembered here even
    // though its page is gone.
    EXPECT_EQ(saved.lastStickerMoved.sID, "c");
    EXPECT_TRUE(rig.users->GetStickerPage(7).empty());
    // Asking for a page that doesn't exist must not create it as a side effect.
    EXPECT_EQ(user.stickers.count(7), 0u);
}

TEST_F(UserManagerTest, DeletingLeavesNoActivePlayerAndKeepsTheOrder) {
    for (const char* name : {"Ann", "Bo", "Cy"}) rig.users->AddUserStub(name);
    rig.users->LoadUser("Bo");
    rig.users->DeleteActiveUser();
    EXPECT_EQ(rig.users->activeUser, nullptr);
    auto read = SaveFileFormat::Read(rig.ReadSaveFile());
    ASSERT_EQ(read.users.size(), 2u);
    EXPECT_EQ(read.users[0]->uName, "Ann");
    EXPECT_EQ(read.users[1]->uName, "Cy");
    rig.users->LoadUser("Nobody");
    EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Error, "No user found found for Nobody"));
    EXPECT_EQ(rig.users->activeUser, nullptr);
    // A record that is not in the list is not removed from it.
    rig.users->activeUser = std::make_shared<UserData>("Ghost", "");
    rig.users->DeleteActiveUser();
    EXPECT_TRUE(rig.engine.log().Contains("Trying to remove user not found in savedUsers List"));
    // Both can still be loaded and deleted, so the failed removal above took neither of them out.
    for (const char* name : {"Ann", "Cy"}) {
        rig.users->LoadUser(name);
        rig.users->DeleteActiveUser();
    }
    EXPECT_FALSE(rig.users->HasUsers());
    EXPECT_EQ(rig.ReadSaveFile(), "[]");
}

TEST_F(UserManagerTest, StickerCallsWithoutAPlayerOnlyWarn) {
    EXPECT_EQ(rig.users->AddSticker("a", {0, 0}, 0, 1), -1);
    rig.users->AwardSticker("a");
    rig.users->UpdateSticker(0, 0, 0, "a", 1, {0, 0}, 1);
    EXPECT_TRUE(rig.users->GetStickerStash().empty());
    EXPECT_EQ(rig.users->GetStickerPageCount(), 0);
    // The three calls that would change something each owe a warning; the two getters may add
    // more, hence a lower bound.
    EXPECT_GE(rig.engine.log().Count("no player is active"), 3);
    EXPECT_EQ(rig.engine.log().CountAtLeast(platform::LogLevel::Error), 0);
}

TEST(UserCountersTest, SaturateAtTheTopOfTheirRange) {
    constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
    PlayerRig rig;
    rig.save->InitAndLoad();
    auto player = rig.Add("Ada");
    // Makes the very record held here the active one, so the checks below read what the manager
    // changed.
    rig.users->activeUser = player;
    player->categoryPlays[static_cast<int32_t>(G::MATH)] = kTop;
    // Adding 60 seconds to a counter 5 short of the top would overflow a signed integer, which is
    // undefined in C++; it must stop at the top.
    player->quennaTimeSpent = kTop - 5;
    player->knackTimeSpent[static_cast<int32_t>(K::COUNTING)] = kTop;
    player->stickersPlaced = kTop;
    rig.users->UpdateCategoryStat(G::MATH);
    rig.users->UpdatePlayTimes(G::MATH, K::COUNTING, K::NUMBER_RECOG, 60);
    EXPECT_EQ(player->categoryPlays[static_cast<int32_t>(G::MATH)], kTop);
    EXPECT_EQ(player->quennaTimeSpent, kTop);
    EXPECT_EQ(player->knackTimeSpent[static_cast<int32_t>(K::COUNTING)], kTop);
    // This skill had no time yet and gets its full 60, so a counter that is already full doesn't
    // hold back the other.
    EXPECT_EQ(player->knackTimeSpent[static_cast<int32_t>(K::NUMBER_RECOG)], 60);
}

}  // namespace

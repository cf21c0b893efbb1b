// The save file: exact text of a fresh player, round trips, defaults for missing keys, a corrupt file
// moved aside, damaged records skipped or repaired, a file that cannot be read never overwritten, a
// save killed half way, and a large file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sstream>

#include "PlayerRig.h"
#include "platform/storage/SaveWriter.h"
#include "platform/storage/Storage.h"
#include "shell/PlayerNameRule.h"
#include "shell/SaveFileFormat.h"
#include "support/SaveKills.h"

namespace {

using testing_support::PlayerRig;
namespace fs = std::filesystem;

// The exact layout: fixed key order, no spaces, floats with a decimal part and integers without.
// Other tests also use it as a sound file with one player, so a change of format must be made here
// too.
const char* const kFreshPlayerFile =
    R"([{"uName":"Ada","uIcon":"icon_lemon","stickersPlaced":0,)"
    R"("lastStickerAwarded":{"sPP":{"x":0.0,"y":0.0},"sPg":0,"sID":"","sNum":0,"ord":0},)"
    R"("lastStickerMoved":{"sPP":{"x":0.0,"y":0.0},"sPg":0,"sID":"","sNum":0,"ord":0},)"
    R"("categoryPlays":{},"knackScores":{},"knackTimeSpent":{},"tobbleTimeSpent":0,"quennaTimeSpent":0,)"
    R"("ferrickTimeSpent":0,"musicMuted":0,"stickers":{},"stickerStash":{}}])";

// Reads any path without waiting for the writer's thread, so a caller that has just saved must
// flush first, directly or through ReadSaveFile. A file that cannot be opened reads as empty text.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A player with something in every field.
std::shared_ptr<UserData> FullPlayer(const std::string& name, int seed) {
    // The seed shifts the counters, so players made with different seeds differ in more than their
    // name.
    auto u = std::make_shared<UserData>(name, "icon_apple");
    u->stickersPlaced = 20 + seed;
    u->lastStickerAwarded.sID = "sxq1";
    // The arguments are position, id, number, order, page: this one is number 7, order 2 on page
    // 1.
    u->lastStickerMoved = StickerData({1.25f, -3.5f}, "swh", 7, 2, 1);
    u->categoryPlays = {{0, 3}, {1, 1 + seed}, {2, 4}};
    for (int k = 1; k <= 13; ++k) {
        // The result stays between -9.75 and 29.25, inside the -10 to 30 that loading clamps
        // scores to, so a round trip changes nothing. For k = 1 and seed = 1: 8 % 40 - 10 + 0.25 =
        // -1.75. The quarter is exact in binary.
        u->knackScores[k] = static_cast<float>((k * 7 + seed) % 40 - 10) + 0.25f;
        u->knackTimeSpent[k] = k * 61 + seed;
    }
    u->tobbleTimeSpent = 600 + seed;
    u->quennaTimeSpent = 125;
    u->ferrickTimeSpent = 9;
    u->musicMuted = seed % 2;
    // Three pages of six stickers, numbered on across the pages: page 2, s = 5 gets 2 * 6 + 5 =
    // 17.
    for (int page = 0; page < 3; ++page)
        for (int s = 0; s < 6; ++s)
            u->stickers[page].emplace_back(platform::Vector2(0.01f * s, -1.5f + page),
                                           "ssp" + std::to_string(s + 1), page * 6 + s, s, page);
    u->stickerStash = {{"sxq1", 2}, {"swm", 1}};
    return u;
}

// A float is written with the fewest digits that still read back to it, never with an exponent and
// always with a decimal point, which keeps a whole score such as 5.0 apart from an integer. One
// third needs eight digits, 0.33333334.
TEST(SaveFileFormatTest, FloatsAreShortestWithADecimalPart) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {5.0f, "5.0"},        {-2.5f, "-2.5"},
        {0.0f, "0.0"},        {0.1f, "0.1"},
        {30.0f, "30.0"},      {-10.0f, "-10.0"},
        {1e-7f, "0.0000001"}, {123456792.0f, "123456792.0"},
        {0.01f, "0.01"},      {1.0f / 3.0f, "0.33333334"},
    };
    for (const Case& c : cases) EXPECT_EQ(SaveFileFormat::FormatFloat(c.value), c.text) << c.value;
    // Whatever the size, the text reads back to the very same float.
    for (float v : {3.0e38f, -1.0e-30f, std::numeric_limits<float>::denorm_min(), 16777217.0f, 7.006e-3f}) {
        // The values are extremes: denorm_min needs a long run of zeros after the point, and
        // 16777217 is 2^24 + 1, which a float cannot hold, so it is already 16777216 before it is
        // formatted.
        const std::string text = SaveFileFormat::FormatFloat(v);
        // The comparison is exact, since a tolerance would hide a lost last digit.
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), v) << text;
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        EXPECT_NE(text.find('.'), std::string::npos) << text;
    }
}

TEST(SaveManagerTest, AFreshPlayerIsWrittenByteForByte) {
    PlayerRig rig;
    // Loading has to come first even with no file there, because DoSave ignores calls until
    // loadComplete is set.
    rig.save->InitAndLoad();
    EXPECT_TRUE(rig.save->loadComplete);
    EXPECT_EQ(rig.save->savePath, rig.SavePath());
    rig.Add("Ada");
    rig.save->DoSave();
    EXPECT_EQ(rig.ReadSaveFile(), kFreshPlayerFile);
}

TEST(SaveManagerTest, ValuesRoundTripExactly) {
    struct Case {
        const char* what;
        std::function<void(UserData&)> change;
        const char* fragment;  // as it must stand in the file
    };
    const Case cases[] = {
        {"whole score", [](UserData& u) { u.knackScores[13] = 5.0f; }, R"("knackScores":{"13":5.0})"},
        {"negative half", [](UserData& u) { u.knackScores[3] = -2.5f; }, R"("knackScores":{"3":-2.5})"},
        {"tenth", [](UserData& u) { u.knackScores[1] = 0.1f; }, R"("knackScores":{"1":0.1})"},
        {"topic plays",
         [](UserData& u) {
             u.categoryPlays = {{0, 2}, {2, 12}};
         },
         R"("categoryPlays":{"0":2,"2":12})"},
        {"sticker page",
         [](UserData& u) { u.stickers[12].emplace_back(platform::Vector2(1.25f, -3.5f), "swh", 4, 2, 12); },
         R"("stickers":{"12":[{"sPP":{"x":1.25,"y":-3.5},"sPg":12,"sID":"swh","sNum":4,"ord":2}]})"},
        {"empty page", [](UserData& u) { u.stickers[0]; }, R"("stickers":{"0":[]})"},
        {"stash",
         [](UserData& u) {
             u.stickerStash = {{"sxq1", 2}};
         },
         R"("stickerStash":{"sxq1":2})"},
        {"escapes", [](UserData& u) { u.uIcon = "Zo\"\xC3\xAB\\\n\x01"; }, R"("uIcon":"Zo\"ë\\\n\u0001")"},
        {"music off", [](UserData& u) { u.musicMuted = 1; }, R"("musicMuted":1,)"},
        {"everything", [](UserData& u) { u = *FullPlayer("Max", 3); }, R"("uName":"Max")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text;
        UserData written("Ada", "icon_lemon");
        {
            // The first rig ends with this block, so its players and engine are gone before the
            // next rig loads. The text must be taken out before then, as the data folder goes with
            // the rig.
            PlayerRig rig;
            rig.save->InitAndLoad();
            auto user = rig.Add("Ada");
            c.change(*user);
            // A copy of the record, taken before the save, so the comparison below does not depend
            // on the first rig's object.
            written = *user;
            rig.save->DoSave();
            text = rig.ReadSaveFile();
        }
        EXPECT_NE(text.find(c.fragment), std::string::npos) << text;
        PlayerRig next;
        next.WriteSaveFile(text);
        next.save->InitAndLoad();
        ASSERT_EQ(next.users->savedUsers.size(), 1u);
        EXPECT_EQ(*next.users->savedUsers[0], written);
        EXPECT_TRUE(next.engine.log().Contains("***Loaded Users: 1"));
        // A file the game wrote itself must load without one repair or complaint, not just with
        // the right values.
        EXPECT_EQ(next.engine.log().CountAtLeast(platform::LogLevel::Warning), 0);
    }
}

TEST(SaveManagerTest, MissingKeysTakeDefaultsAndUnknownKeysAreIgnored) {
    PlayerRig rig;
    // The null sticker is treated like a missing one, the half-filled sticker keeps its id and
    // takes defaults for the rest, and the nested unknown value is stepped over whole.
    rig.WriteSaveFile(R"([{"future":{"a":[1,2,{"b":null}]},"uName":"Bo","knackScores":{"3":7},)"
                      R"("lastStickerMoved":null,"lastStickerAwarded":{"sID":"swm"}}])");
    rig.save->InitAndLoad();
    ASSERT_EQ(rig.users->savedUsers.size(), 1u);
    const UserData& bo = *rig.users->savedUsers[0];
    UserData expected("Bo", "");
    expected.knackScores[3] = 7.0f;  // an integer where a float stands
    expected.lastStickerAwarded.sID = "swm";
    EXPECT_EQ(bo, expected);
    // Missing and unknown keys do not count as damage. A warning here would mean that files with
    // other sets of keys are reported as broken.
    EXPECT_EQ(rig.engine.log().CountAtLeast(platform::LogLevel::Warning), 0);
}

TEST(SaveFileFormatTest, AnyWellFormedLayoutReads) {
    // Spacing, key order, escapes and number forms that another writer (or a hand edit) may use.
    const std::string text =
        " [\n {\"knackScores\" : { \"2\" : 1.5e1 , \"4\": -0.0 },\r\n"
        "  \"uName\": \"Zoe\", \"uIcon\": \"Zo\\u00eb \\ud83d\\ude00\\/\\ud800x\",\t\"musicMuted\": 1 ,"
        " \"stickers\": {\"0\": [ ] , \"1\": null}, \"stickerStash\": {} } ] \n";
    const auto read = SaveFileFormat::Read(text);
    ASSERT_TRUE(read.parsed) << read.parseError;
    ASSERT_EQ(read.users.size(), 1u);
    const UserData& u = *read.users[0];
    EXPECT_EQ(u.uName, "Zoe");
    EXPECT_EQ(u.uIcon, "Zo\xC3\xAB \xF0\x9F\x98\x80/\xEF\xBF\xBDx");
    // 1.5e1 is read as 15, so exponents are accepted on reading although FormatFloat does not
    // write them.
    EXPECT_EQ(u.knackScores, (std::map<int32_t, float>{{2, 15.0f}, {4, -0.0f}}));
    EXPECT_EQ(u.musicMuted, 1);
    // The page given as null still counts as a page, beside the one with an empty list.
    EXPECT_EQ(u.stickers.size(), 2u);
    EXPECT_TRUE(read.warnings.empty());
}

// JSON has no form for NaN or infinity, so writing one would make the whole file unreadable and
// cost every player. Both become 0.0 instead, and each is logged once.
TEST(SaveManagerTest, NonFiniteNumbersAreWrittenAsZero) {
    PlayerRig rig;
    rig.save->InitAndLoad();
    auto user = rig.Add("Ada");
    user->knackScores[2] = std::numeric_limits<float>::quiet_NaN();
    user->lastStickerMoved.sPP.x = std::numeric_limits<float>::infinity();
    rig.save->DoSave();
    const std::string text = rig.ReadSaveFile();
    EXPECT_NE(text.find(R"("knackScores":{"2":0.0})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("lastStickerMoved":{"sPP":{"x":0.0,)"), std::string::npos) << text;
    EXPECT_EQ(rig.engine.log().Count("is written as 0.0"), 2);
    EXPECT_EQ(SaveFileFormat::Read(text).users.size(), 1u);
}

TEST(SaveManagerTest, BadBytesInTextNeverMakeTheFileUnreadable) {
    std::string text;
    {
        PlayerRig rig;
        rig.save->InitAndLoad();
        // FF can never occur in UTF-8, and C3 needs a second byte that the bracket is not. Each is
        // replaced by one EF BF BD, and the bracket survives.
        rig.Add("Ada", "icon\xFF\xC3(");
        rig.Add("Ed", "icon\xED\xA0\x80");  // an encoded surrogate
        rig.save->DoSave();
        text = rig.ReadSaveFile();
    }
    PlayerRig next;
    next.WriteSaveFile(text);
    next.save->InitAndLoad();
    // Both players must come back: bad bytes in one icon may cost that text its bytes, but not the
    // record or its neighbours.
    ASSERT_EQ(next.users->savedUsers.size(), 2u);
    EXPECT_EQ(next.users->savedUsers[0]->uIcon, "icon\xEF\xBF\xBD\xEF\xBF\xBD(");
}

TEST(SaveManagerTest, DeletingTheLastPlayerWritesAnEmptyList) {
    std::string text;
    {
        PlayerRig rig;
        rig.save->InitAndLoad();
        // Adding and deleting save by themselves, so no DoSave is called. DeleteActiveUser works
        // on the active player, which is why LoadUser comes between them.
        rig.users->AddUserStub("Ada");
        rig.users->LoadUser("Ada");
        rig.users->DeleteActiveUser();
        text = rig.ReadSaveFile();
        EXPECT_FALSE(rig.users->HasUsers());
    }
    // An empty list is a valid save and differs from an empty file: it loads as zero players
    // without being moved aside.
    EXPECT_EQ(text, "[]");
    PlayerRig next;
    next.WriteSaveFile(text);
    next.save->InitAndLoad();
    EXPECT_TRUE(next.engine.log().Contains("***Loaded Users: 0"));
    EXPECT_TRUE(next.save->loadComplete);
    EXPECT_FALSE(next.users->HasUsers());
}

TEST(SaveManagerTest, NoFileOrAnEmptyFileStartsWithNoPlayers) {
    {
        PlayerRig rig;
        rig.save->InitAndLoad();
        EXPECT_TRUE(rig.save->loadComplete);
        // A first start is not a failed load, so nothing about loading a file is logged.
        EXPECT_FALSE(rig.engine.log().Contains("***Load Save File"));
        EXPECT_FALSE(fs::exists(rig.SavePath()));  // the first save makes it
    }
    // The game never writes an empty file, so one that is there was cut short: it goes aside.
    PlayerRig rig;
    rig.WriteSaveFile("");
    rig.save->InitAndLoad();
    EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Error, "the save file is empty"));
    EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Error, "no last good copy"));
    EXPECT_TRUE(fs::exists(rig.SavePath() + ".corrupt-1"));
    EXPECT_TRUE(rig.save->loadComplete);
    EXPECT_FALSE(rig.users->HasUsers());
}

TEST(SaveManagerTest, ASaveBeforeTheLoadWritesNothing) {
    PlayerRig rig;
    rig.WriteSaveFile(kFreshPlayerFile);
    // The path is set by hand, so it is the load that has not run, and not an empty path, that has
    // to stop the save. Otherwise a list that was never filled from disk could replace the real
    // players.
    rig.save->savePath = rig.SavePath();
    rig.Add("Other");
    rig.save->DoSave();
    EXPECT_TRUE(rig.engine.log().Contains(
        "***Called Save but Save was not initialized, ignoring (normal in editor tests)"));
    EXPECT_EQ(rig.ReadSaveFile(), kFreshPlayerFile);
}

TEST(SaveManagerTest, AFileThatDoesNotParseIsMovedAsideAndSavingGoesOn) {
    // Among these are a cut-off list, a wrong top-level type, a cut literal, text after the end,
    // an unknown escape, a raw tab inside a string and a number with a leading zero. One such
    // error refuses the whole file, even when a complete record stands before it.
    const char* const texts[] = {R"([{"uName":"Ada","knackScores":{"3":1.5},)",
                                 "{}",
                                 "\"x\"",
                                 "nul",
                                 R"([{"uName":"Ada"}] x)",
                                 R"([{"uName":"Ad)",
                                 R"([{"uName":"A\q"}])",
                                 "[{\"uName\":\"A\tB\"}]",
                                 R"([{"uName":"A","stickersPlaced":01}])"};
    for (const char* bad : texts) {
        SCOPED_TRACE(bad);
        PlayerRig rig;
        rig.WriteSaveFile(bad);
        rig.save->InitAndLoad();
        EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Error, "does not parse"));
        // The load still counts as complete, because the old bytes are out of the way and new
        // saves cannot harm them.
        EXPECT_TRUE(rig.save->loadComplete);
        EXPECT_FALSE(rig.users->HasUsers());
        const std::string aside = rig.SavePath() + ".corrupt-1";
        EXPECT_EQ(ReadText(aside), bad);  // the old bytes are kept
        // The file is moved, not copied, so its place is free until the next save.
        EXPECT_FALSE(fs::exists(rig.SavePath()));
        rig.users->AddUserStub("Ada");
        EXPECT_EQ(SaveFileFormat::Read(rig.ReadSaveFile()).users.size(), 1u);
        // Read a second time because a save has run since: it must write to the normal path and
        // leave the file set aside alone.
        EXPECT_EQ(ReadText(aside), bad);
    }
}

TEST(SaveManagerTest, EverySaveKeepsALastGoodCopyBesideIt) {
    PlayerRig rig;
    rig.save->InitAndLoad();
    rig.users->AddUserStub("Ada");
    rig.users->AddUserStub("Bo");
    EXPECT_EQ(ReadText(rig.SavePath() + SaveManager::kLastGoodSuffix), rig.ReadSaveFile());
    EXPECT_EQ(SaveFileFormat::Read(rig.ReadSaveFile()).users.size(), 2u);
}

TEST(SaveManagerTest, ADamagedSaveLoadsTheLastGoodCopyAndKeepsItsBytesAside) {
    // The first byte is zero, so a std::string made from the pointer alone would be empty. The
    // case passes the length, less the closing zero that the compiler adds.
    static const char kGarbage[] = "\x00\xff\x13PK\x03\x04 not a save";
    const std::string good = SaveFileFormat::Write({FullPlayer("Ada", 1), FullPlayer("Bo", 2)});
    // Stands for a save of three players that stopped 40 bytes short while the copy still held the
    // two from before. The third player is therefore lost, and good is the expected result in
    // every case.
    const std::string longer =
        SaveFileFormat::Write({FullPlayer("Ada", 1), FullPlayer("Bo", 2), FullPlayer("Cy", 3)});
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"garbage", std::string(kGarbage, sizeof kGarbage - 1)},
        {"half-written", longer.substr(0, longer.size() - 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerRig rig;
        rig.WriteSaveFile(c.bytes);
        // The temporary stream closes at the end of this statement, so the copy is complete on
        // disk before the load looks for it.
        std::ofstream(rig.SavePath() + SaveManager::kLastGoodSuffix, std::ios::binary) << good;
        rig.save->InitAndLoad();
        EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Error, "***Loaded the last good copy"));
        ASSERT_TRUE(rig.save->loadComplete);
        ASSERT_EQ(rig.users->savedUsers.size(), 2u);
        // Writing the loaded players again compares all fields and their order at once.
        EXPECT_EQ(SaveFileFormat::Write(rig.users->savedUsers), good);
        EXPECT_EQ(ReadText(rig.SavePath() + ".corrupt-1"), c.bytes);
        // The next save writes the players back in place.
        rig.users->AddUserStub("Dee");
        // Two recovered players and Dee: the save after a recovery must not start again from an
        // empty list.
        EXPECT_EQ(SaveFileFormat::Read(rig.ReadSaveFile()).users.size(), 3u);
    }
}

// When neither file parses, the game starts empty but can save, as with a damaged file that has no
// copy. The main file's bytes are still there afterwards under the .corrupt-1 name.
TEST(SaveManagerTest, ADamagedSaveWithADamagedCopyStartsEmptyAndKeepsBoth) {
    PlayerRig rig;
    rig.WriteSaveFile("[{\"uName\":");
    std::ofstream(rig.SavePath() + SaveManager::kLastGoodSuffix, std::ios::binary) << "[{";
    rig.save->InitAndLoad();
    EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Error, "does not parse either"));
    EXPECT_TRUE(rig.save->loadComplete);
    EXPECT_FALSE(rig.users->HasUsers());
    EXPECT_EQ(ReadText(rig.SavePath() + ".corrupt-1"), "[{\"uName\":");
}

TEST(SaveManagerTest, ARepairedFileIsCopiedOncePerDistinctContent) {
    PlayerRig rig;
    const std::string damaged = R"([{"uName":"Ann","tobbleTimeSpent":"lots"}])";
    for (int start = 0; start < 3; ++start) {
        // The damaged text is put back before each start, so every load finds the same damage
        // again. Only content not yet kept gets a new number, which stops a file that is damaged
        // the same way from filling the folder.
        rig.WriteSaveFile(damaged);
        rig.save->InitAndLoad();
    }
    EXPECT_EQ(ReadText(rig.SavePath() + ".before-repair-1"), damaged);
    EXPECT_FALSE(fs::exists(rig.SavePath() + ".before-repair-2"));
    const std::string other = R"([{"uName":"Ann","quennaTimeSpent":"lots"}])";
    rig.WriteSaveFile(other);
    rig.save->InitAndLoad();
    // Other damaged content takes the next free number and leaves the first copy in place.
    EXPECT_EQ(ReadText(rig.SavePath() + ".before-repair-2"), other);
}

TEST(SaveManagerTest, LoadedCountersStayInRangeAndNamesFollowTheNameRule) {
    const std::string longName(10000, 'x');
    // Negative counters are raised to 0, while 2147483647, the largest int32, is in range and
    // stays. The names cover an empty one, one of 10000 letters and one with a zero byte and an
    // escape sequence inside.
    const std::string text = R"([{"uName":"","categoryPlays":{"0":-5,"1":2147483647},"tobbleTimeSpent":-1,)"
                             R"("stickersPlaced":-3,"stickerStash":{"swh":-2}},)"
                             R"({"uName":")" +
                             longName + R"("},{"uName":"A\u0000B\u001b[2Jc"}])";
    PlayerRig rig;
    rig.WriteSaveFile(text);
    rig.save->InitAndLoad();
    ASSERT_EQ(rig.users->savedUsers.size(), 3u);
    const UserData& first = *rig.users->savedUsers[0];
    EXPECT_EQ(first.uName, "Player");
    EXPECT_EQ(first.categoryPlays, (std::map<int32_t, int32_t>{{0, 0}, {1, 2147483647}}));
    EXPECT_EQ(first.tobbleTimeSpent, 0);
    EXPECT_EQ(first.stickersPlaced, 0);
    EXPECT_EQ(first.stickerStash.at("swh"), 0);
    EXPECT_EQ(rig.users->savedUsers[1]->uName, std::string(UserManager::kMaxNameLength, 'x'));
    // The zero byte, the escape byte and the bracket are dropped; the letters and the digit around
    // them stay.
    EXPECT_EQ(rig.users->savedUsers[2]->uName, "AB2Jc");
    EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Warning, "breaks the name rule"));
}

// A full name that was taken gets a number past the length limit; it must read back as it was, or the
// player would be renamed, or take the other one's name, at the next start.
TEST(SaveManagerTest, ANumberedFullNameReadsBackUnchanged) {
    PlayerRig rig;
    rig.save->InitAndLoad();
    // Fifteen letters, exactly the length limit, so any number added to it goes past the limit.
    const std::string full = "Abcdefghijklmno";
    // Each name joins the list before the next is asked for, because GetValidUsername compares
    // with the saved players. The 18 typed letters are cut to 15 first, then the second and third
    // get 1 and 2.
    for (int i = 0; i < 3; ++i)
        rig.users->savedUsers.push_back(
            std::make_shared<UserData>(rig.users->GetValidUsername(full + "xyz"), "icon_pear"));
    std::vector<std::string> made;
    for (const auto& u : rig.users->savedUsers) made.push_back(u->uName);
    ASSERT_EQ(made, (std::vector<std::string>{full, full + "1", full + "2"}));

    // The round trip runs in memory, so only the format and its name rule are tested, not the save
    // path.
    const SaveFileFormat::ReadResult back =
        SaveFileFormat::Read(SaveFileFormat::Write(rig.users->savedUsers));
    std::vector<std::string> read;
    for (const auto& u : back.users) read.push_back(u->uName);
    EXPECT_EQ(read, made);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(back.warnings.empty()) << back.warnings.front();
}

// Only the game's own numbering may pass the limit: typed text, however it ends, is cut to it.
TEST(SaveManagerTest, StoredNamesPastTheLimitAreCutUnlessTheyEndInTheGamesNumber) {
    struct Case {
        std::string stored, kept;
    };
    // Fifteen letters with two digits after them count as the game's numbering and stay whole.
    // With eleven digits the ending is no longer taken for a number, and the name is cut to 15. In
    // the last case the length is within the limit, so only the forbidden character goes.
    const Case cases[] = {
        {"Abcdefghijklmno12", "Abcdefghijklmno12"},
        {"Abcdefghijklmnop1", "Abcdefghijklmno"},  // the part before the number breaks the rule
        {std::string(30, '7'), std::string(15, '7')},
        {"Abcdefghijklmno" + std::string(11, '1'), "Abcdefghijklmno"},
        {"Ab!c1", "Abc1"},
    };
    for (const Case& c : cases) EXPECT_EQ(ApplyStoredPlayerNameRule(c.stored), c.kept) << c.stored;
}

TEST(SaveManagerTest, AFileThatCannotBeReadIsNeverOverwritten) {
    PlayerRig rig;
    fs::create_directory(rig.SavePath());  // exists, but no file can be read from it
    // The file inside shows whether the folder was replaced or emptied by the load or by the later
    // save.
    fs::path inside = fs::path(rig.SavePath()) / "keep";
    std::ofstream(inside) << "x";
    rig.save->InitAndLoad();
    EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Error, "***Load Save File Failed: "));
    // Unlike a file that was read but does not parse, this one may hold good players that could
    // not be seen. The load therefore stays incomplete, and that blocks every later save.
    EXPECT_FALSE(rig.save->loadComplete);
    rig.users->AddUserStub("Ada");
    EXPECT_TRUE(rig.engine.log().Contains("***Called Save but Save was not initialized"));
    EXPECT_TRUE(fs::is_directory(rig.SavePath()));
    EXPECT_EQ(ReadText(inside.string()), "x");
}

TEST(SaveManagerTest, BadRecordsAreSkippedAndTheRestLoaded) {
    // Five entries, of which the number 5 and the record without a name are skipped. Ann, Cy and
    // the second Ann remain, in file order.
    const std::string text =
        R"([{"uName":"Ann"},5,{"uIcon":"icon_pear"},)"
        R"({"uName":"Cy","knackScores":{"1":99,"2":-50.5,"x":3,"4":12.5},"tobbleTimeSpent":"lots",)"
        R"("stickers":{"0":[{"sID":"swh","sNum":1},7]},"quennaTimeSpent":1e12},{"uName":"Ann","uIcon":"icon_kiwi"}])";
    PlayerRig rig;
    rig.WriteSaveFile(text);
    rig.save->InitAndLoad();
    ASSERT_TRUE(rig.save->loadComplete);
    ASSERT_EQ(rig.users->savedUsers.size(), 3u);
    EXPECT_EQ(rig.engine.log().Count("is skipped"), 2);
    EXPECT_TRUE(rig.engine.log().Contains("***Loaded Users: 3"));
    const UserData& cy = *rig.users->savedUsers[1];
    EXPECT_EQ(cy.uName, "Cy");
    // 99 is clamped to 30 and -50.5 to -10, the key x is no number and is dropped, and 12.5 is in
    // range and kept. A bad entry costs only itself, not the map around it.
    EXPECT_EQ(cy.knackScores, (std::map<int32_t, float>{{1, 30.0f}, {2, -10.0f}, {4, 12.5f}}));
    EXPECT_EQ(cy.tobbleTimeSpent, 0);
    // 1e12 does not fit into an int32 and is held at the largest value instead of wrapping round,
    // while the text given for Tobble's time falls back to 0.
    EXPECT_EQ(cy.quennaTimeSpent, std::numeric_limits<int32_t>::max());
    // The 7 in the sticker list is dropped and the sticker before it stays.
    ASSERT_EQ(cy.stickers.at(0).size(), 1u);
    EXPECT_EQ(cy.stickers.at(0)[0].sID, "swh");
    // Names stay unique, so the second Ann can still be chosen.
    EXPECT_EQ(rig.users->savedUsers[2]->uName, "Ann1");
    EXPECT_EQ(rig.users->savedUsers[2]->uIcon, "icon_kiwi");
    // The damaged file's bytes are kept beside it before any save replaces them.
    EXPECT_EQ(ReadText(rig.SavePath() + ".before-repair-1"), text);
    rig.save->DoSave();
    EXPECT_EQ(SaveFileFormat::Read(rig.ReadSaveFile()).users.size(), 3u);
}

TEST(SaveManagerTest, AThousandPlayersLoadAndSave) {
    std::vector<std::shared_ptr<UserData>> written;
    std::string text;
    {
        PlayerRig rig;
        rig.save->InitAndLoad();
        for (int i = 0; i < 1000; ++i)
            rig.users->savedUsers.push_back(FullPlayer("P" + std::to_string(i), i));
        // This copies the shared pointers, not the players, so the records stay alive after the
        // first rig is gone.
        written = rig.users->savedUsers;
        rig.save->DoSave();
        text = rig.ReadSaveFile();
    }
    PlayerRig next;
    next.WriteSaveFile(text);
    next.save->InitAndLoad();
    ASSERT_EQ(next.users->savedUsers.size(), 1000u);
    for (size_t i = 0; i < written.size(); ++i) ASSERT_EQ(*next.users->savedUsers[i], *written[i]) << i;
    next.save->DoSave();
    // Saving what was just loaded gives the same bytes, so repeated starts do not slowly change a
    // file.
    EXPECT_EQ(next.ReadSaveFile(), text);
}

// Another copy of the game holding the data folder: this one shows the players but writes nothing.
TEST(SaveManagerTest, ASecondCopyOnTheSameFolderPlaysWithoutSavingAndSaysSo) {
    PlayerRig rig;
    rig.WriteSaveFile(kFreshPlayerFile);
    const std::string lockFile = rig.engine.dataDir() + "/data-folder.lock";
    // flock belongs to the open file, not to the process, so a lock taken through this separate
    // descriptor shuts out the game in the same process just as a second copy would.
    const int other = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other, 0);
    // With LOCK_NB a lock that is already held fails at once instead of hanging the test.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    rig.save->InitAndLoad();
    ASSERT_EQ(rig.users->savedUsers.size(), 1u);
    rig.users->AddUserStub("Bo");
    // Bo is in the list but not in the file: adding a player still works, and only the write is
    // left out. The copy that holds the lock stays the only one to change the folder.
    EXPECT_EQ(rig.ReadSaveFile(), kFreshPlayerFile);
    EXPECT_FALSE(fs::exists(rig.SavePath() + SaveManager::kLastGoodSuffix));
    EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Error, "another copy of the game is using"));
    EXPECT_EQ(rig.save->SavingNotice(),
              "Progress is not being saved: another copy of the game is using its data folder");
    ::close(other);

    // Once the other copy is gone, the next start takes the folder and saves.
    rig.users->savedUsers.clear();
    rig.save->InitAndLoad();
    EXPECT_EQ(rig.save->SavingNotice(), "");
    rig.users->AddUserStub("Bo");
    // The player from the file and the newly added Bo.
    EXPECT_EQ(SaveFileFormat::Read(rig.ReadSaveFile()).users.size(), 2u);
}

TEST(SaveManagerTest, ARecoveredSaveIsWrittenBackAndTheNextStartFindsItsPlayers) {
    const std::string good = SaveFileFormat::Write({FullPlayer("Ada", 1), FullPlayer("Bo", 2)});
    for (const bool mainFileThere : {true, false}) {
        SCOPED_TRACE(mainFileThere ? "a damaged save file" : "no save file, only its copy");
        PlayerRig rig;
        // In the second round no main file is written at all. A missing file with a copy beside it
        // is a loss to recover from, not a first start.
        if (mainFileThere) rig.WriteSaveFile(good.substr(0, good.size() / 2));
        std::ofstream(rig.SavePath() + SaveManager::kLastGoodSuffix, std::ios::binary) << good;
        rig.save->InitAndLoad();
        ASSERT_EQ(rig.users->savedUsers.size(), 2u);
        // Written back at once, before any change.
        EXPECT_TRUE(ReadText(rig.SavePath()) == good);
        // The same rig plays the next start. The list and the log are emptied first, so what is
        // checked below comes from the second load alone.
        rig.users->savedUsers.clear();
        rig.engine.log().Clear();
        rig.save->InitAndLoad();
        EXPECT_EQ(rig.users->savedUsers.size(), 2u);
        // The second start is silent because the first one healed the main file; without the
        // write-back it would report the same damage again.
        EXPECT_EQ(rig.engine.log().CountAtLeast(platform::LogLevel::Warning), 0);
        EXPECT_TRUE(ReadText(rig.SavePath() + SaveManager::kLastGoodSuffix) == good);
    }
}

TEST(SaveManagerTest, ADamagedRecordIsTakenFromTheLastGoodCopyOrKeptAside) {
    const std::string good =
        SaveFileFormat::Write({FullPlayer("Ada", 1), FullPlayer("Bo", 2), FullPlayer("Cy", 3)});
    std::string damaged = good;
    const size_t bo = damaged.find(R"("uName":"Bo")");
    ASSERT_NE(bo, std::string::npos);
    // One letter of Bo's name key changes and the length stays at 8 characters. The file still
    // parses and only his record is damaged: it has an unknown key and no name.
    damaged.replace(bo, 8, R"("uNamf":)");
    {
        PlayerRig rig;
        rig.WriteSaveFile(damaged);
        std::ofstream(rig.SavePath() + SaveManager::kLastGoodSuffix, std::ios::binary) << good;
        rig.save->InitAndLoad();
        // Comparing the whole text also checks the order: Bo returns between Ada and Cy instead of
        // at the end.
        EXPECT_TRUE(SaveFileFormat::Write(rig.users->savedUsers) == good) << "Bo back in his place";
        EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Error, "'Bo' was damaged"));
        EXPECT_TRUE(ReadText(rig.SavePath() + ".before-repair-1") == damaged);
        EXPECT_TRUE(ReadText(rig.SavePath()) == good) << "the repair is written back at once";
        rig.users->AddUserStub("Dee");
        // The copy is read with ReadText, which does not wait for the writer, so the save of Dee
        // has to land first.
        platform::SaveWriter::Main().Flush();
        EXPECT_EQ(SaveFileFormat::Read(ReadText(rig.SavePath() + SaveManager::kLastGoodSuffix)).users.size(),
                  4u);
    }
    // Without a copy that holds him, his record's text stays aside and the copy keeps the rest.
    PlayerRig rig;
    // The same damage with no copy beside it: Ada and Cy load, and Bo's text survives only in the
    // file kept from before the repair.
    rig.WriteSaveFile(damaged);
    rig.save->InitAndLoad();
    EXPECT_EQ(rig.users->savedUsers.size(), 2u);
    EXPECT_TRUE(ReadText(rig.SavePath() + ".before-repair-1") == damaged);
    EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Error, "their text is kept aside"));
}

// A save with fewer players than the last good copy holds never replaces it; a grown-up's delete may.
TEST(SaveManagerTest, TheLastGoodCopyLosesAPlayerOnlyToADelete) {
    const std::string three =
        SaveFileFormat::Write({FullPlayer("Ada", 1), FullPlayer("Bo", 2), FullPlayer("Cy", 3)});
    PlayerRig rig;
    // The main file is sound but holds one player fewer than the copy. Nothing needs repair at
    // loading, so the question is only what the next save may do to the copy.
    rig.WriteSaveFile(SaveFileFormat::Write({FullPlayer("Ada", 1), FullPlayer("Cy", 3)}));
    const std::string copy = rig.SavePath() + SaveManager::kLastGoodSuffix;
    std::ofstream(copy, std::ios::binary) << three;
    // Flushes before it reads, so each call sees the copy as the latest save left it.
    const auto copyPlayers = [&] {
        platform::SaveWriter::Main().Flush();
        std::vector<std::string> names;
        for (const auto& u : SaveFileFormat::Read(ReadText(copy)).users) names.push_back(u->uName);
        return names;
    };
    rig.save->InitAndLoad();
    ASSERT_EQ(rig.users->savedUsers.size(), 2u);
    rig.save->DoSave();
    EXPECT_EQ(SaveFileFormat::Read(rig.ReadSaveFile()).users.size(), 2u);
    // The main file takes the two players as asked, but the copy still holds all three, byte for
    // byte, so Bo can still be recovered.
    EXPECT_TRUE(ReadText(copy) == three);
    EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Warning, "The last good copy keeps its 3"));
    // Ada, Cy and Dee are three against the copy's three. The rule goes by the number of players,
    // not by their names, so the copy is replaced and Bo leaves it.
    rig.users->AddUserStub("Dee");
    EXPECT_EQ(copyPlayers(), (std::vector<std::string>{"Ada", "Cy", "Dee"}))
        << "as many players may replace it";
    rig.users->LoadUser("Dee");
    // The list shrinks from three to two here, but through a delete, so the copy follows and Dee
    // is not brought back by a later recovery.
    rig.users->DeleteActiveUser();
    EXPECT_EQ(copyPlayers(), (std::vector<std::string>{"Ada", "Cy"}));
    // A player gone without a delete keeps the copy as it is.
    rig.users->savedUsers.pop_back();
    // Again one player fewer, this time with no delete behind it: the main file drops to one and
    // the copy stays at two.
    rig.save->DoSave();
    EXPECT_EQ(SaveFileFormat::Read(rig.ReadSaveFile()).users.size(), 1u);
    EXPECT_EQ(copyPlayers(), (std::vector<std::string>{"Ada", "Cy"}));
}

// Each way a save can fail: it is tried again at the next change, and the grown-ups are told why.
TEST(SaveManagerTest, AFailedSaveIsRetriedAtTheNextChangeAndTheGrownUpsAreTold) {
    struct Case {
        const char* what;
        // breakIt runs after one good save and mendIt before the last one, so each case goes from
        // working to broken and back to working.
        std::function<void(PlayerRig&)> breakIt, mendIt;
        const char* notice;  // empty: the save mends itself
    };
    const Case cases[] = {
        {"disk full", [](PlayerRig&) { platform::Storage::FailWritesWith(ENOSPC); },
         [](PlayerRig&) { platform::Storage::FailWritesWith(0); }, "the disk is full"},
        {"read-only folder", [](PlayerRig&) { platform::Storage::FailWritesWith(EROFS); },
         [](PlayerRig&) { platform::Storage::FailWritesWith(0); }, "the data folder is read-only"},
        {"folder in place of the save",
         [](PlayerRig& r) {
             // The save file has to go first, as a folder cannot be made over it.
             fs::remove(r.SavePath());
             fs::create_directory(r.SavePath());
         },
         [](PlayerRig& r) { fs::remove(r.SavePath()); }, "a folder stands where the save file goes"},
        {"deleted data folder", [](PlayerRig& r) { fs::remove_all(r.engine.dataDir()); }, [](PlayerRig&) {},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerRig rig;
        rig.save->InitAndLoad();
        rig.users->AddUserStub("Ada");
        // Ada's save is written on the writer's thread: let it land before the folder is broken under it.
        platform::SaveWriter::Main().Flush();
        c.breakIt(rig);
        rig.users->AddUserStub("Bo");
        // The write fails on the writer's thread, so the notice and the log can be checked only
        // once it has finished.
        platform::SaveWriter::Main().Flush();
        if (*c.notice) {
            EXPECT_EQ(rig.save->SavingNotice(), std::string("Progress is not being saved: ") + c.notice);
            EXPECT_TRUE(rig.engine.log().Contains(platform::LogLevel::Error, "***Save Failed"));
        } else {
            // A deleted data folder is not an error for the player: the save gets through all the
            // same, so no notice is shown.
            EXPECT_EQ(rig.save->SavingNotice(), "");
        }
        c.mendIt(rig);
        rig.users->AddUserStub("Cy");
        // Bo, whose own save failed, is written together with Cy. Each save writes the whole list,
        // so a later success makes up for an earlier failure.
        EXPECT_EQ(SaveFileFormat::Read(rig.ReadSaveFile()).users.size(), 3u);
        // A successful save also takes the notice away; otherwise the grown-ups would go on being
        // warned about a problem that is over.
        EXPECT_EQ(rig.save->SavingNotice(), "");
    }
}

// Topic plays and scores wait for the next save; quitting (or SIGTERM, which quits) must not lose them.
TEST(SaveManagerTest, TheEngineShuttingDownSavesWhatWasNotSavedYet) {
    std::string text;
    {
        PlayerRig rig;
        rig.save->InitAndLoad();
        rig.users->AddUserStub("Ada");
        rig.users->LoadUser("Ada");
        // From here on nothing asks for a save, so the topic play and the score exist only in
        // memory until the engine ends.
        rig.users->UpdateCategoryStat(Constants::GAME_CATEGORIES::MATH);
        rig.users->activeUser->knackScores[3] = 4.5f;
        // The folder goes with the rig: the file is read as the engine ends, after its own hooks.
        rig.engine.engine().AddShutdownHook([&text, path = rig.SavePath()] { text = ReadText(path); }, true);
    }
    const auto read = SaveFileFormat::Read(text);
    ASSERT_EQ(read.users.size(), 1u) << text;
    EXPECT_EQ(read.users[0]->categoryPlays.at(static_cast<int32_t>(Constants::GAME_CATEGORIES::MATH)), 1);
    EXPECT_EQ(read.users[0]->knackScores.at(3), 4.5f);
}

TEST(SaveManagerTest, FiveThousandPlayersOfOneNameAreAllKeptUnderNamesOfTheirOwn) {
    std::string text = "[";
    // The comma stands before every record but the first, which keeps the list valid JSON.
    for (int i = 0; i < 5000; ++i) text += std::string(i ? "," : "") + R"({"uName":"Ann"})";
    text += "]";
    const auto read = SaveFileFormat::Read(text);
    ASSERT_EQ(read.users.size(), 5000u);
    std::set<std::string> names;
    for (const auto& u : read.users) names.insert(u->uName);
    // A set drops duplicates, so 5000 entries prove that no two players share a name. The first
    // keeps Ann and the others count up in file order, so the one at index 4999 is Ann4999.
    EXPECT_EQ(names.size(), 5000u);
    EXPECT_EQ(read.users[0]->uName, "Ann");
    EXPECT_EQ(read.users[1]->uName, "Ann1");
    EXPECT_EQ(read.users[4999]->uName, "Ann4999");
}

// A save killed at any moment leaves the file as it was before or after that save, never torn.
TEST(SaveFileCrashTest, ASaveKilledHalfWayLeavesTheOldOrTheNewFile) {
    const std::string dir = testing_support::MakeTempDir("save-crash");
    ASSERT_FALSE(dir.empty());
    const std::string path = dir + "/" + SaveManager::kSaveFileName;
    std::vector<std::shared_ptr<UserData>> a, b;
    // The names differ in every record and the seeds are one apart, so the two saves cannot be
    // taken for each other.
    for (int i = 0; i < 200; ++i) {
        a.push_back(FullPlayer("A" + std::to_string(i), i));
        b.push_back(FullPlayer("B" + std::to_string(i), i + 1));
    }
    const std::string textA = SaveFileFormat::Write(a), textB = SaveFileFormat::Write(b);
    // The file starts whole with the first text, so even a kill before the first rename or write
    // has something valid to leave behind.
    ASSERT_TRUE(platform::Storage::WriteAllText(path, textA));
    // Two hundred kills; GAME_SAVE_KILLS=N kills N times (a thousand by hand).
    const char* kills = std::getenv("GAME_SAVE_KILLS");
    // Text that is not a number gives 0 from atoi and is raised to 1, so a bad setting still runs
    // the test once.
    const int runs = kills ? std::clamp(std::atoi(kills), 1, 100000) : 200;
    testing_support::KillDuringSaves(runs, path, textA, textB, [&](unsigned n) {
        // Odd n writes the first text and even n the second, so both directions of replacement get
        // interrupted.
        platform::Storage::WriteAllText(path, (n % 2) ? textA : textB);
    });
    std::error_code ec;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    fs::remove_all(dir, ec);
}

}  // namespace

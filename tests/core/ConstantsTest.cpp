// The enumeration names and numbers, and spot rows of the shared tables.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/MonkeyButtonAnimConfig.h"

namespace {

using C = Constants;

// Compares the enumerations and shared tables of Constants with values written out by hand.
// ExpectNames walks a list in which a name's position is its expected number, and checks number to
// text and text back to number. Later tests read the enumerators themselves, then the colour,
// label and list tables, with Byte and Hex turning float colours into 0xRRGGBB numbers that can be
// compared exactly. The tests share no state, so they can run in any order.
template <class E>
void ExpectNames(const std::vector<std::string>& expected) {
    // A wrong size would make the positions below meaningless, so the helper stops here. ASSERT
    // returns only from this function, so the caller still goes on to its next enumeration.
    ASSERT_EQ(EnumCount<E>(), static_cast<int>(expected.size()));
    for (int k = 0; k < static_cast<int>(expected.size()); ++k) {
        const std::string& name = expected[static_cast<size_t>(k)];
        EXPECT_EQ(ToString(static_cast<E>(k)), name) << "value " << k;
        auto parsed = ParseEnum<E>(name);
        // Must be an ASSERT, because the next check dereferences the optional and that is
        // undefined when it is empty.
        ASSERT_TRUE(parsed.has_value()) << name;
        EXPECT_EQ(static_cast<int>(*parsed), k) << name;
    }
}

TEST(ConstantsTest, EnumerationNamesAndNumbers) {
    // Numbers follow list order, so inserting a name anywhere but at the end renumbers those after
    // it. The same name may carry different numbers: NONE is 4 here, 0 in KNACK_CATEGORIES and 5
    // in CLIP_ART_CATEGORIES.
    ExpectNames<C::GAME_CATEGORIES>({"READING", "MATH", "MISC", "DEMO", "NONE"});
    ExpectNames<C::GAMES>({"SET_COUNT_MATCH",
                           "SELECT_MOVING",
                           "SELECT_HIDDEN",
                           "TRACE",
                           "MATCH_DRAG",
                           "SORT",
                           "ARITHMETIC",
                           "MEMORY",
                           "SEQUENCES",
                           "CONNECT_THE_DOTS",
                           "SPELLING_INPUT",
                           "SPELLING_CORRECT",
                           "SPELLING_WORD_SEARCH",
                           "SPELLING_STORY",
                           "COLORING",
                           "PUZZLE",
                           "NUMBER_LINE",
                           "FINISHED",
                           "EFFECTS_DEMO",
                           "SELECT_STATIC",
                           "NUMBER_BLOCKS",
                           "SHAPE_CUT",
                           "FIND_BALLOONS",
                           "FIND_STAMPEDE",
                           "FIND_HOLES",
                           "FIND_PARACHUTE",
                           "FIND_GALLERY",
                           "FIND_BUBBLES",
                           "MAZE",
                           "CATEGORY",
                           "WORD_PICTURE_MATCH",
                           "SHAPE_PLACE",
                           "UPPER_LOWERCASE"});
    ExpectNames<C::KNACK_CATEGORIES>({"NONE", "SHAPES", "NUMBER_RECOG", "LETTER_RECOG", "SPATIAL_LOGIC",
                                      "CLASSIFICATION", "MATH", "READING", "PATTERNS", "ORDERING",
                                      "LETTER_FORM", "COUNTING", "EXEC_FUNCTION", "COLORS"});
    ExpectNames<C::MONKEY_ANIMATIONS>({"WALK", "FLIP", "CLIMB", "SIDE_TAKE", "IDLE", "SMILE", "SMILE_WIDE",
                                       "SIDE_SMILE", "SIDE_SMILE_WIDE", "SIDE_IDLE", "NO", "YES"});
    ExpectNames<C::CLIP_ART_CATEGORIES>({"ANIMAL", "FOOD", "NUMBER", "SHAPE", "OBJECT", "NONE"});
    ExpectNames<C::SHAPES>(
        {"SQUARE", "TRIANGLE", "CIRCLE", "RECTANGLE", "OVAL", "DIAMOND", "PENTAGON", "HEXAGON", "OCTAGON"});
    ExpectNames<C::PROGRESSIVE_GAME_TYPES>(
        {"WORD", "SOUND", "SIGHT_WORD", "LETTER", "NUMBER", "OPERATION", "SHAPE"});
    ExpectNames<C::BG_ANIMATION_TYPES>({"BEFORE_AFTER", "WITH_MONKEY", "LOOP"});
    ExpectNames<C::QUEUE_TYPES>({"ASSORTMENT", "SINGLE_EXTENDED"});
    ExpectNames<C::GAME_TRANSITION_TYPE>({"DEFAULT"});
    ExpectNames<C::ERROR_TYPES>({"EXIT_TO_MENU", "SKIP_GAME", "GAME_LOAD_FAILED"});
    ExpectNames<C::GAME_WEIGHTS>({"LOW", "MEDIUM", "HIGH"});
}

TEST(ConstantsTest, EnumeratorsMatchTheirNames) {
    // Guards against the name tables drifting from the enumerator lists they describe.
    struct Row {
        std::string text;
        int number;
        std::string name;
        int expectedNumber;
    };
    // ExpectNames only casts numbers, so it would still pass if two enumerators were swapped and
    // the name table was left alone. Here the enumerator itself is read, so such a swap shows up
    // in number or text. Most rows use the last enumerator of a list, which moves when anything is
    // inserted before it; FINISHED, FIND_BALLOONS and COUNTING sit in the middle.
    const std::vector<Row> rows{
        {ToString(C::GAMES::FINISHED), static_cast<int>(C::GAMES::FINISHED), "FINISHED", 17},
        {ToString(C::GAMES::FIND_BALLOONS), static_cast<int>(C::GAMES::FIND_BALLOONS), "FIND_BALLOONS", 22},
        {ToString(C::GAMES::UPPER_LOWERCASE), static_cast<int>(C::GAMES::UPPER_LOWERCASE), "UPPER_LOWERCASE",
         32},
        {ToString(C::GAME_CATEGORIES::NONE), static_cast<int>(C::GAME_CATEGORIES::NONE), "NONE", 4},
        {ToString(C::KNACK_CATEGORIES::COLORS), static_cast<int>(C::KNACK_CATEGORIES::COLORS), "COLORS", 13},
        {ToString(C::KNACK_CATEGORIES::COUNTING), static_cast<int>(C::KNACK_CATEGORIES::COUNTING), "COUNTING",
         11},
        {ToString(C::MONKEY_ANIMATIONS::YES), static_cast<int>(C::MONKEY_ANIMATIONS::YES), "YES", 11},
        {ToString(C::CLIP_ART_CATEGORIES::NONE), static_cast<int>(C::CLIP_ART_CATEGORIES::NONE), "NONE", 5},
        {ToString(C::SHAPES::OCTAGON), static_cast<int>(C::SHAPES::OCTAGON), "OCTAGON", 8},
        {ToString(C::PROGRESSIVE_GAME_TYPES::SHAPE), static_cast<int>(C::PROGRESSIVE_GAME_TYPES::SHAPE),
         "SHAPE", 6},
        {ToString(C::ERROR_TYPES::GAME_LOAD_FAILED), static_cast<int>(C::ERROR_TYPES::GAME_LOAD_FAILED),
         "GAME_LOAD_FAILED", 2},
        {ToString(C::GAME_WEIGHTS::HIGH), static_cast<int>(C::GAME_WEIGHTS::HIGH), "HIGH", 2},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.text, row.name);
        EXPECT_EQ(row.number, row.expectedNumber) << row.name;
    }
}

TEST(ConstantsTest, NamesAreExactText) {
    // Parsing folds no case, gives an empty text no default, and does not trim: the trailing space
    // in the third text is enough to reject it.
    EXPECT_FALSE(ParseEnum<C::GAMES>("find_balloons").has_value());
    EXPECT_FALSE(ParseEnum<C::GAMES>("").has_value());
    EXPECT_FALSE(ParseEnum<C::SHAPES>("SQUARE ").has_value());
    // A number outside the enumeration reads as its digits rather than as a neighbour's name.
    EXPECT_EQ(ToString(static_cast<C::GAMES>(33)), "33");
    // The digits are signed, so a value below the range stays recognisable too.
    EXPECT_EQ(ToString(static_cast<C::GAME_CATEGORIES>(-1)), "-1");
}

TEST(ConstantsTest, MonkeyNames) {
    // DEMO, NONE and a number outside the enumeration share the text "none", so the lookup has an
    // answer even for a bad category. The names are lower case here, while the labels in
    // SELECTTEXT capitalise them.
    const std::vector<std::pair<C::GAME_CATEGORIES, std::string>> cases{
        {C::GAME_CATEGORIES::READING, "tobble"}, {C::GAME_CATEGORIES::MATH, "quenna"},
        {C::GAME_CATEGORIES::MISC, "ferrick"},   {C::GAME_CATEGORIES::DEMO, "none"},
        {C::GAME_CATEGORIES::NONE, "none"},      {static_cast<C::GAME_CATEGORIES>(-1), "none"},
    };
    for (const auto& [category, name] : cases) {
        EXPECT_EQ(C::GET_CATEGORY_MONKEY_NAME(category), name) << static_cast<int>(category);
    }
}

// Rounds instead of truncating, because a fraction such as 153/255 may be stored slightly low and
// would otherwise come out as 152.
int Byte(float channel) { return static_cast<int>(std::lround(channel * 255.0f)); }

// Packs red, green and blue as 0xRRGGBB and drops alpha. A colour of (1, 0.6, 0) gives bytes 255,
// 153 and 0, so 0xFF9900. Channels must lie in 0 to 1, or a byte would spill into its neighbour.
int Hex(const platform::Color& c) { return (Byte(c.r) << 16) | (Byte(c.g) << 8) | Byte(c.b); }

TEST(ConstantsTest, TileColorSpotRows) {
    // Colours are not unique: 0, 10, 20, A, K and circle all give 0xFF9900, so a key cannot be
    // recovered from its colour.
    const std::vector<std::pair<std::string, int>> rows{
        {"0", 0xFF9900},       {"3", 0xFFFF33},       {"9", 0xCC32CC},      {"10", 0xFF9900},
        {"13", 0x01339A},      {"20", 0xFF9900},      {"A", 0xFF9900},      {"J", 0xCC32CC},
        {"K", 0xFF9900},       {"Z", 0xFA5CFE},       {"=", 0xFF3200},      {"+", 0x9965CC},
        {"-", 0x5FAB22},       {"'", 0xCC32CC},       {"circle", 0xFF9900}, {"square", 0x47FF3A},
        {"hexagon", 0x9965CC}, {"octagon", 0x5FAB22},
    };
    const auto& colors = C::COLORS();
    // The exact size catches a key added or lost outside the rows picked above.
    EXPECT_EQ(colors.size(), 60u);
    for (const auto& [key, hex] : rows) {
        auto it = colors.find(key);
        // Stops before the iterator is used, since dereferencing end() is undefined.
        ASSERT_NE(it, colors.end()) << key;
        EXPECT_EQ(Hex(it->second), hex) << key;
        // Checked apart from the rest because Hex ignores alpha.
        EXPECT_FLOAT_EQ(it->second.a, 1.0f) << key;
    }
    // Lookup is by exact text: letters are keys in upper case only and shape names in lower case
    // only, so a caller must bring its text into that form first.
    for (const char* missing : {"23", "a", "z", "Circle", "CIRCLE"})
        EXPECT_EQ(colors.count(missing), 0u) << missing;
}

TEST(ConstantsTest, EveryShapeNameIsAColorKey) {
    // The loop takes its length from the enumeration, so a shape added without a tile colour fails
    // here.
    for (int k = 0; k < EnumCount<C::SHAPES>(); ++k) {
        std::string name = ToString(static_cast<C::SHAPES>(k));
        // SQUARE becomes "square", the form the colour table uses. The cast to unsigned char is
        // needed because tolower is undefined for negative values other than EOF.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(C::COLORS().count(name), 1u) << name;
    }
}

TEST(ConstantsTest, NamedColorsInBytes) {
    const std::vector<std::pair<std::string, int>> rows{
        {"red", 0xFF2000},  {"yellow", 0xFFFF33}, {"blue", 0x0166FF},  {"orange", 0xFF7700},
        {"pink", 0xFE5CFE}, {"purple", 0x550082}, {"green", 0x47FF3A},
    };
    // Equal sizes plus a successful lookup of each row mean the table holds these names and no
    // others. A missing name makes at() throw, which also fails the test.
    EXPECT_EQ(C::COLORS_BY_NAME().size(), rows.size());
    for (const auto& [name, hex] : rows) EXPECT_EQ(Hex(C::COLORS_BY_NAME().at(name)), hex) << name;
}

TEST(ConstantsTest, TopicColorsAndLabels) {
    const auto& colors = C::categoryColors();
    ASSERT_EQ(colors.Count(), 5);
    // DEMO has an entry of its own that repeats the MATH colour, so changing one means changing
    // the other.
    EXPECT_EQ(colors.Get(C::GAME_CATEGORIES::DEMO), colors.Get(C::GAME_CATEGORIES::MATH));
    EXPECT_EQ(colors.Get(C::GAME_CATEGORIES::NONE), platform::Color(1, 1, 1, 1));
    std::vector<C::GAME_CATEGORIES> order;
    // Reads the underlying list because Get cannot reveal order; the entries must stand in
    // enumeration order.
    for (const auto& pair : colors.list) order.push_back(pair.Key);
    EXPECT_EQ(order, (std::vector<C::GAME_CATEGORIES>{C::GAME_CATEGORIES::READING, C::GAME_CATEGORIES::MATH,
                                                      C::GAME_CATEGORIES::MISC, C::GAME_CATEGORIES::DEMO,
                                                      C::GAME_CATEGORIES::NONE}));

    // Three labels for five categories: DEMO and NONE have none, so at() with either of them would
    // throw.
    EXPECT_EQ(C::SELECTTEXT().size(), 3u);
    EXPECT_EQ(C::SELECTTEXT().at(C::GAME_CATEGORIES::READING), "Letters\nwith\nTobble");
    EXPECT_EQ(C::SELECTTEXT().at(C::GAME_CATEGORIES::MATH), "Numbers\nwith\nQuenna");
    EXPECT_EQ(C::SELECTTEXT().at(C::GAME_CATEGORIES::MISC), "Shapes\nwith\nFerrick");

    const auto& slots = C::NotebookLayoutRotations();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_FLOAT_EQ(slots.at(1).targetYPos, 0.3f);
    EXPECT_FLOAT_EQ(slots.at(1).targetRotation, 10.0f);
    EXPECT_FLOAT_EQ(slots.at(2).targetYPos, 0.15f);
    EXPECT_FLOAT_EQ(slots.at(2).targetRotation, -2.0f);
}

TEST(ConstantsTest, ListSizesAndSpots) {
    EXPECT_EQ(C::ALPHABET().size(), 26u);
    EXPECT_EQ(C::ALPHABET().front(), "A");
    EXPECT_EQ(C::ALPHABET().back(), "Z");
    // Twenty letters, not twenty-one: Y is left out along with A, E, I, O and U.
    EXPECT_EQ(C::ALPHABET_NOVOWELS(),
              (std::vector<std::string>{"B", "C", "D", "F", "G", "H", "J", "K", "L", "M",
                                        "N", "P", "Q", "R", "S", "T", "V", "W", "X", "Z"}));
    EXPECT_EQ(C::NUMBERS().size(), 10u);
    EXPECT_EQ(C::NUMBERS().back(), "9");
    // One more than the highest number, since a run from 0 to 20 includes both ends.
    EXPECT_EQ(C::NUMBERS_TO_20().size(), 21u);
    EXPECT_EQ(C::NUMBERS_TO_20().back(), "20");

    const auto& images = C::COUNT_IMAGES();
    EXPECT_EQ(images.size(), 50u);
    // Five of the 50 entries are repeats, so code that needs distinct pictures must remove
    // duplicates itself.
    EXPECT_EQ(std::set<std::string>(images.begin(), images.end()).size(), 45u);
    // The repeats are one block: entries 20 to 24 appear again as 25 to 29. A uniform pick by
    // index would therefore return each of those five with chance 2 in 50 instead of 1 in 50.
    for (size_t i = 20; i < 25; ++i) EXPECT_EQ(images[i], images[i + 5]) << i;
    EXPECT_EQ(images.front(), "img_ant");
    EXPECT_EQ(images.back(), "img_whale");

    const auto& stickers = C::STICKER_IDS();
    EXPECT_EQ(stickers.size(), 88u);
    EXPECT_EQ(std::set<std::string>(stickers.begin(), stickers.end()).size(), 88u);
    EXPECT_EQ(stickers.front(), "sa");
    // Pinned by position, so adding or removing an id before index 61 breaks this.
    EXPECT_EQ(stickers[61], "sxq1");  // the fallback sticker
    EXPECT_EQ(stickers.back(), "sqn3");
}

}  // namespace

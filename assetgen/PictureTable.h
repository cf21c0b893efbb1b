/*
 * Pairs picture names with what is to be shown for them, as constant tables that are built at
 * compile time and hold no painting code. A row names either one Unicode code point or, with the
 * code point left at 0, a piece of drawn art picked by an enum. Words, matching sets and stickers
 * follow that pattern, while player icons are emoji throughout and carry a badge colour instead.
 * The arrays take their length from their rows, so adding a picture means adding a line, plus an
 * enumerator and its painting if it is drawn.
 */
#pragma once
// Which picture each picture key shows: a Noto colour emoji where one fits, else one of our own drawings.

#include <array>
#include <cstdint>
#include <string_view>

namespace assetgen {

// Our own drawings, for words that have no fitting emoji.
enum class Drawing {
    // Must stay first: as value 0 it is also what a row gets if its last field is left out. Rows
    // with an emoji carry it, and rows with a code point of 0 carry one of the values below.
    None,
    // From here on, each value is used by exactly one row of kWordPictures, the one with the same
    // name in lower case. A new value therefore needs a row there as well, with 0 as its emoji, or
    // nothing in these tables will ask for it.
    Barn,
    Cave,
    Chalk,
    Chest,
    // Kept apart from the word "bird", which shows the emoji 0x1F426; the two words would be hard
    // to tell apart if they shared a picture.
    Crow,
    Hair,
    Mop,
    Nail,
    Rag,
    Rake,
    Rug,
    // A separate picture from "log", which has the emoji 0x1FAB5.
    Stick,
    Table,
    // The word "three" is a picture word like the others here, so it needs a picture of its own
    // although it names a number.
    Three,
    // The word "bath" already shows the bathtub emoji 0x1F6C1. Giving "tub" the same code point
    // would put one picture on two different words.
    Tub
};

// Shared by the word table and the set table. Rows are filled by position, in the order of these
// fields; because Drawing is a scoped enum, swapping the emoji and the drawing does not compile.
// The rule that exactly one of the two is set is kept by the rows alone, as the type does not
// enforce it.
struct PictureRow {
    // In kWordPictures this is the bare word, so "ant" stands for the key "img_ant"; in
    // kSetPictures it is the whole name, such as "set1_0". Set numbers cannot be counted through
    // blindly: there is no set10, and sets 14 and 15 number their members 1 to 3 where the others
    // use 0 to 2. The view points at a string literal, which lives as long as the program, so a
    // copied row stays valid.
    std::string_view name;
    // Holds a single code point, so an emoji made of several, such as one with a skin tone or a
    // joined pair, does not fit. Some values, such as 0x2708 for "plane" and 0x2601 for "set13_0",
    // are characters that Unicode shows as plain text by default, so the colour form has to come
    // from the font chosen. The same emoji may serve two tables: 0x1F697 is both "car" and
    // "set2_0".
    char32_t emoji;  // 0 when drawn
    // None in each row of kSetPictures, so only the word table leads to drawn pictures.
    Drawing drawing;
};

// "img_" + word for every picture word of the word bank (the counting pictures are among them).
// clang-format off
inline constexpr std::array kWordPictures = {
    PictureRow{"ant", 0x1F41C, Drawing::None},
    PictureRow{"apple", 0x1F34E, Drawing::None},
    PictureRow{"arm", 0x1F4AA, Drawing::None},
    PictureRow{"bag", 0x1F45C, Drawing::None},
    PictureRow{"ball", 0x26BD, Drawing::None},
    PictureRow{"barn", 0, Drawing::Barn},
    PictureRow{"bat", 0x1F987, Drawing::None},
    PictureRow{"bath", 0x1F6C1, Drawing::None},
    PictureRow{"bean", 0x1FAD8, Drawing::None},
    PictureRow{"bear", 0x1F43B, Drawing::None},
    PictureRow{"bed", 0x1F6CF, Drawing::None},
    PictureRow{"bee", 0x1F41D, Drawing::None},
    PictureRow{"bell", 0x1F514, Drawing::None},
    PictureRow{"bike", 0x1F6B2, Drawing::None},
    PictureRow{"bird", 0x1F426, Drawing::None},
    PictureRow{"black", 0x26AB, Drawing::None},
    PictureRow{"block", 0x1F9F1, Drawing::None},
    PictureRow{"blue", 0x1F535, Drawing::None},
    PictureRow{"boat", 0x26F5, Drawing::None},
    PictureRow{"bone", 0x1F9B4, Drawing::None},
    PictureRow{"book", 0x1F4D6, Drawing::None},
    PictureRow{"boot", 0x1F462, Drawing::None},
    PictureRow{"box", 0x1F4E6, Drawing::None},
    PictureRow{"bread", 0x1F35E, Drawing::None},
    PictureRow{"brown", 0x1F7E4, Drawing::None},
    PictureRow{"bug", 0x1F41B, Drawing::None},
    PictureRow{"cake", 0x1F382, Drawing::None},
    PictureRow{"can", 0x1F96B, Drawing::None},
    PictureRow{"cap", 0x1F9E2, Drawing::None},
    PictureRow{"car", 0x1F697, Drawing::None},
    PictureRow{"cat", 0x1F431, Drawing::None},
    PictureRow{"cave", 0, Drawing::Cave},
    PictureRow{"chair", 0x1FA91, Drawing::None},
    PictureRow{"chalk", 0, Drawing::Chalk},
    PictureRow{"check", 0x2705, Drawing::None},
    PictureRow{"chest", 0, Drawing::Chest},
    PictureRow{"coat", 0x1F9E5, Drawing::None},
    PictureRow{"couch", 0x1F6CB, Drawing::None},
    PictureRow{"cow", 0x1F42E, Drawing::None},
    PictureRow{"crab", 0x1F980, Drawing::None},
    PictureRow{"crow", 0, Drawing::Crow},
    PictureRow{"deer", 0x1F98C, Drawing::None},
    PictureRow{"dish", 0x1F37D, Drawing::None},
    PictureRow{"dog", 0x1F436, Drawing::None},
    PictureRow{"doll", 0x1FA86, Drawing::None},
    PictureRow{"dress", 0x1F457, Drawing::None},
    PictureRow{"drum", 0x1F941, Drawing::None},
    PictureRow{"duck", 0x1F986, Drawing::None},
    PictureRow{"ear", 0x1F442, Drawing::None},
    PictureRow{"earth", 0x1F30D, Drawing::None},
    PictureRow{"egg", 0x1F95A, Drawing::None},
    PictureRow{"eye", 0x1F441, Drawing::None},
    PictureRow{"feet", 0x1F463, Drawing::None},
    PictureRow{"fire", 0x1F525, Drawing::None},
    PictureRow{"fish", 0x1F41F, Drawing::None},
    PictureRow{"flag", 0x1F6A9, Drawing::None},
    PictureRow{"fly", 0x1FAB0, Drawing::None},
    PictureRow{"foot", 0x1F9B6, Drawing::None},
    PictureRow{"fox", 0x1F98A, Drawing::None},
    PictureRow{"frog", 0x1F438, Drawing::None},
    PictureRow{"gift", 0x1F381, Drawing::None},
    PictureRow{"goat", 0x1F410, Drawing::None},
    PictureRow{"green", 0x1F7E2, Drawing::None},
    PictureRow{"hair", 0, Drawing::Hair},
    PictureRow{"hand", 0x270B, Drawing::None},
    PictureRow{"hat", 0x1F3A9, Drawing::None},
    PictureRow{"hay", 0x1F33E, Drawing::None},
    PictureRow{"hen", 0x1F414, Drawing::None},
    PictureRow{"horn", 0x1F4EF, Drawing::None},
    PictureRow{"horse", 0x1F434, Drawing::None},
    PictureRow{"hot", 0x1F975, Drawing::None},
    PictureRow{"house", 0x1F3E0, Drawing::None},
    PictureRow{"key", 0x1F511, Drawing::None},
    PictureRow{"lamp", 0x1F4A1, Drawing::None},
    PictureRow{"leaf", 0x1F341, Drawing::None},
    PictureRow{"log", 0x1FAB5, Drawing::None},
    PictureRow{"map", 0x1F5FA, Drawing::None},
    PictureRow{"milk", 0x1F95B, Drawing::None},
    PictureRow{"moon", 0x1F319, Drawing::None},
    PictureRow{"mop", 0, Drawing::Mop},
    PictureRow{"mouse", 0x1F42D, Drawing::None},
    PictureRow{"nail", 0, Drawing::Nail},
    PictureRow{"net", 0x1F945, Drawing::None},
    PictureRow{"nose", 0x1F443, Drawing::None},
    PictureRow{"nut", 0x1F330, Drawing::None},
    PictureRow{"owl", 0x1F989, Drawing::None},
    PictureRow{"pail", 0x1FAA3, Drawing::None},
    PictureRow{"pan", 0x1F373, Drawing::None},
    PictureRow{"peach", 0x1F351, Drawing::None},
    PictureRow{"peas", 0x1FADB, Drawing::None},
    PictureRow{"pen", 0x1F58A, Drawing::None},
    PictureRow{"phone", 0x1F4DE, Drawing::None},
    PictureRow{"pig", 0x1F437, Drawing::None},
    PictureRow{"plane", 0x2708, Drawing::None},
    PictureRow{"pot", 0x1F372, Drawing::None},
    PictureRow{"queen", 0x1F478, Drawing::None},
    PictureRow{"rag", 0, Drawing::Rag},
    PictureRow{"rake", 0, Drawing::Rake},
    PictureRow{"ring", 0x1F48D, Drawing::None},
    PictureRow{"rug", 0, Drawing::Rug},
    PictureRow{"seed", 0x1F331, Drawing::None},
    PictureRow{"shark", 0x1F988, Drawing::None},
    PictureRow{"sheep", 0x1F411, Drawing::None},
    PictureRow{"shell", 0x1F41A, Drawing::None},
    PictureRow{"shirt", 0x1F455, Drawing::None},
    PictureRow{"shoe", 0x1F45F, Drawing::None},
    PictureRow{"spoon", 0x1F944, Drawing::None},
    PictureRow{"star", 0x2B50, Drawing::None},
    PictureRow{"stick", 0, Drawing::Stick},
    PictureRow{"sun", 0x1F31E, Drawing::None},
    PictureRow{"table", 0, Drawing::Table},
    PictureRow{"tent", 0x26FA, Drawing::None},
    PictureRow{"three", 0, Drawing::Three},
    PictureRow{"thumb", 0x1F44D, Drawing::None},
    PictureRow{"tiger", 0x1F42F, Drawing::None},
    PictureRow{"tooth", 0x1F9B7, Drawing::None},
    PictureRow{"train", 0x1F682, Drawing::None},
    PictureRow{"tree", 0x1F333, Drawing::None},
    PictureRow{"truck", 0x1F69A, Drawing::None},
    PictureRow{"tub", 0, Drawing::Tub},
    PictureRow{"vase", 0x1F3FA, Drawing::None},
    PictureRow{"watch", 0x231A, Drawing::None},
    PictureRow{"wave", 0x1F30A, Drawing::None},
    PictureRow{"web", 0x1F578, Drawing::None},
    PictureRow{"whale", 0x1F433, Drawing::None},
    PictureRow{"witch", 0x1F9D9, Drawing::None},
};
// clang-format on

// Matching-picture groups of the find games, "set<N>_<M>": three different things of one kind per group.
// clang-format off
inline constexpr std::array kSetPictures = {
    PictureRow{"set1_0", 0x1F34E, Drawing::None},
    PictureRow{"set1_1", 0x1F34C, Drawing::None},
    PictureRow{"set1_2", 0x1F347, Drawing::None},  // fruit
    PictureRow{"set2_0", 0x1F697, Drawing::None},
    PictureRow{"set2_1", 0x1F68C, Drawing::None},
    PictureRow{"set2_2", 0x1F6B2, Drawing::None},  // things that roll
    PictureRow{"set3_0", 0x1F42E, Drawing::None},
    PictureRow{"set3_1", 0x1F437, Drawing::None},
    PictureRow{"set3_2", 0x1F414, Drawing::None},  // farm animals
    PictureRow{"set4_0", 0x1F41F, Drawing::None},
    PictureRow{"set4_1", 0x1F419, Drawing::None},
    PictureRow{"set4_2", 0x1F980, Drawing::None},  // sea animals
    PictureRow{"set5_0", 0x1F31E, Drawing::None},
    PictureRow{"set5_1", 0x1F319, Drawing::None},
    PictureRow{"set5_2", 0x2B50, Drawing::None},  // sky
    PictureRow{"set6_0", 0x1F455, Drawing::None},
    PictureRow{"set6_1", 0x1F457, Drawing::None},
    PictureRow{"set6_2", 0x1F9E2, Drawing::None},  // clothes
    PictureRow{"set7_0", 0x1F355, Drawing::None},
    PictureRow{"set7_1", 0x1F354, Drawing::None},
    PictureRow{"set7_2", 0x1F32D, Drawing::None},  // food
    PictureRow{"set8_0", 0x1F41D, Drawing::None},
    PictureRow{"set8_1", 0x1F41E, Drawing::None},
    PictureRow{"set8_2", 0x1F98B, Drawing::None},  // bugs
    PictureRow{"set9_0", 0x1F9F8, Drawing::None},
    PictureRow{"set9_1", 0x1FA80, Drawing::None},
    PictureRow{"set9_2", 0x1FA81, Drawing::None},  // toys
    PictureRow{"set11_0", 0x1F941, Drawing::None},
    PictureRow{"set11_1", 0x1F3B8, Drawing::None},
    PictureRow{"set11_2", 0x1F3BA, Drawing::None},  // music
    PictureRow{"set12_0", 0x1F338, Drawing::None},
    PictureRow{"set12_1", 0x1F33B, Drawing::None},
    PictureRow{"set12_2", 0x1F337, Drawing::None},  // flowers
    PictureRow{"set13_0", 0x2601, Drawing::None},
    PictureRow{"set13_1", 0x1F308, Drawing::None},
    PictureRow{"set13_2", 0x2744, Drawing::None},  // weather
    PictureRow{"set14_1", 0x1F3C0, Drawing::None},
    PictureRow{"set14_2", 0x1F3C8, Drawing::None},
    PictureRow{"set14_3", 0x1F3BE, Drawing::None},  // balls
    PictureRow{"set15_1", 0x1F369, Drawing::None},
    PictureRow{"set15_2", 0x1F36A, Drawing::None},
    PictureRow{"set15_3", 0x1F9C1, Drawing::None},  // sweets
};
// clang-format on

// The sticker ids; each id is also the sticker's picture key. Monkey stickers show our characters.
enum class StickerArt { Emoji, Tobble, Quenna, Ferrick };

// Differs from PictureRow in its last field, which names a character and not a single drawing, so
// several rows can share one value. If that field is left out it becomes Emoji, the first value of
// its enum.
struct StickerRow {
    // Used as it stands, with no prefix added, so it must not clash with any other picture key. It
    // is also the only thing that tells some rows apart: "sfrk1", "sfrk2" and "sfrk3" have the
    // same emoji and the same art.
    std::string_view id;
    // 0 in the rows whose art is a character. It cannot serve as a key, because some stickers
    // repeat: "sby4" and "sfy11" are both 0x1F427, and "sd8" and "sic" are both 0x1F366.
    char32_t emoji;
    // Decides how the row is to be read: with Emoji the code point counts, and with a character's
    // name the code point is 0 and has no meaning. Check this field before using the emoji.
    StickerArt art;
};

// clang-format off
inline constexpr std::array kStickers = {
    StickerRow{"sa", 0x1F34E, StickerArt::Emoji},
    StickerRow{"sby1", 0x1F423, StickerArt::Emoji},
    StickerRow{"sby2", 0x1F424, StickerArt::Emoji},
    StickerRow{"sby3", 0x1F425, StickerArt::Emoji},
    StickerRow{"sby4", 0x1F427, StickerArt::Emoji},
    StickerRow{"sb", 0x1F388, StickerArt::Emoji},
    StickerRow{"sbs1", 0x1F98B, StickerArt::Emoji},
    StickerRow{"sbs2", 0x1F41E, StickerArt::Emoji},
    StickerRow{"sbs3", 0x1F41D, StickerArt::Emoji},
    StickerRow{"sbs4", 0x1F338, StickerArt::Emoji},
    StickerRow{"sbs5", 0x1F33C, StickerArt::Emoji},
    StickerRow{"sbs6", 0x1F33A, StickerArt::Emoji},
    StickerRow{"sbs7", 0x1F33B, StickerArt::Emoji},
    StickerRow{"sc", 0x1F431, StickerArt::Emoji},
    StickerRow{"sch", 0x1F352, StickerArt::Emoji},
    StickerRow{"scl1", 0x2601, StickerArt::Emoji},
    StickerRow{"scl2", 0x1F308, StickerArt::Emoji},
    StickerRow{"scl3", 0x26C5, StickerArt::Emoji},
    StickerRow{"scl4", 0x1F324, StickerArt::Emoji},
    StickerRow{"scl5", 0x1F326, StickerArt::Emoji},
    StickerRow{"scl6", 0x2744, StickerArt::Emoji},
    StickerRow{"scl7", 0x2603, StickerArt::Emoji},
    StickerRow{"scl8", 0x26A1, StickerArt::Emoji},
    StickerRow{"scl9", 0x1F319, StickerArt::Emoji},
    StickerRow{"scl10", 0x2B50, StickerArt::Emoji},
    StickerRow{"scl11", 0x1F31E, StickerArt::Emoji},
    StickerRow{"scl12", 0x1F31F, StickerArt::Emoji},
    StickerRow{"scrn", 0x1F33D, StickerArt::Emoji},
    StickerRow{"scrwn", 0x1F451, StickerArt::Emoji},
    StickerRow{"sd1", 0x1F369, StickerArt::Emoji},
    StickerRow{"sd2", 0x1F36A, StickerArt::Emoji},
    StickerRow{"sd3", 0x1F9C1, StickerArt::Emoji},
    StickerRow{"sd4", 0x1F370, StickerArt::Emoji},
    StickerRow{"sd5", 0x1F36D, StickerArt::Emoji},
    StickerRow{"sd6", 0x1F36C, StickerArt::Emoji},
    StickerRow{"sd7", 0x1F36B, StickerArt::Emoji},
    StickerRow{"sd8", 0x1F366, StickerArt::Emoji},
    StickerRow{"sd9", 0x1F36E, StickerArt::Emoji},
    StickerRow{"sdln", 0x1F42C, StickerArt::Emoji},
    StickerRow{"sfy1", 0x1F420, StickerArt::Emoji},
    StickerRow{"sfy2", 0x1F421, StickerArt::Emoji},
    StickerRow{"sfy3", 0x1F419, StickerArt::Emoji},
    StickerRow{"sfy4", 0x1F991, StickerArt::Emoji},
    StickerRow{"sfy5", 0x1F422, StickerArt::Emoji},
    StickerRow{"sfy6", 0x1F99E, StickerArt::Emoji},
    StickerRow{"sfy7", 0x1F990, StickerArt::Emoji},
    StickerRow{"sfy8", 0x1F41A, StickerArt::Emoji},
    StickerRow{"sfy9", 0x1F40B, StickerArt::Emoji},
    StickerRow{"sfy10", 0x1F9AD, StickerArt::Emoji},
    StickerRow{"sfy11", 0x1F427, StickerArt::Emoji},
    StickerRow{"sfy12", 0x1F9A6, StickerArt::Emoji},
    StickerRow{"sfy13", 0x1F980, StickerArt::Emoji},
    StickerRow{"sfy14", 0x1F988, StickerArt::Emoji},
    StickerRow{"sfsh", 0x1F41F, StickerArt::Emoji},
    StickerRow{"sic", 0x1F366, StickerArt::Emoji},
    StickerRow{"sfrk1", 0, StickerArt::Ferrick},
    StickerRow{"sfrk2", 0, StickerArt::Ferrick},
    StickerRow{"sfrk3", 0, StickerArt::Ferrick},
    StickerRow{"sjf", 0x1FABC, StickerArt::Emoji},
    StickerRow{"slmn", 0x1F34B, StickerArt::Emoji},
    StickerRow{"sllm", 0x1F999, StickerArt::Emoji},
    StickerRow{"sxq1", 0x1F31F, StickerArt::Emoji},
    StickerRow{"sxq2", 0x2728, StickerArt::Emoji},
    StickerRow{"sm1", 0x1F600, StickerArt::Emoji},
    StickerRow{"sm2", 0x1F603, StickerArt::Emoji},
    StickerRow{"sm3", 0x1F604, StickerArt::Emoji},
    StickerRow{"sm4", 0x1F601, StickerArt::Emoji},
    StickerRow{"sm5", 0x1F606, StickerArt::Emoji},
    StickerRow{"sm6", 0x1F60A, StickerArt::Emoji},
    StickerRow{"sm7", 0x1F642, StickerArt::Emoji},
    StickerRow{"sm8", 0x1F60D, StickerArt::Emoji},
    StickerRow{"sm9", 0x1F973, StickerArt::Emoji},
    StickerRow{"spnt", 0x1F3A8, StickerArt::Emoji},
    StickerRow{"spap", 0x1F34D, StickerArt::Emoji},
    StickerRow{"src", 0x1F3CE, StickerArt::Emoji},
    StickerRow{"ssp1", 0x1F680, StickerArt::Emoji},
    StickerRow{"ssp2", 0x1F6F8, StickerArt::Emoji},
    StickerRow{"ssp3", 0x1FA90, StickerArt::Emoji},
    StickerRow{"ssp4", 0x1F30D, StickerArt::Emoji},
    StickerRow{"ssp5", 0x1F315, StickerArt::Emoji},
    StickerRow{"ssp6", 0x2604, StickerArt::Emoji},
    StickerRow{"ssp7", 0x1F6F0, StickerArt::Emoji},
    StickerRow{"sstrw", 0x1F353, StickerArt::Emoji},
    StickerRow{"swm", 0x1F349, StickerArt::Emoji},
    StickerRow{"swh", 0x1F433, StickerArt::Emoji},
    StickerRow{"sqn1", 0, StickerArt::Quenna},
    StickerRow{"sqn2", 0, StickerArt::Quenna},
    StickerRow{"sqn3", 0, StickerArt::Quenna},
};
// clang-format on

// Player icons "icon_" + fruit (the default player has "icon_lemon"); each sits on a round badge.
struct IconRow {
    // Only the part after the prefix, so "lemon" stands for "icon_lemon". Changing that row's name
    // would leave the default player without its icon.
    std::string_view fruit;
    // Set in each row, as icons have no drawn alternative. It and the badge are both plain
    // numbers, so swapping them in a row would still compile; the code point comes first.
    char32_t emoji;
    // Red is the high byte of the three and there is no alpha: lemon's 0xFFF176 is red 255, green
    // 241 and blue 118. Colours need not be unique, and peach and mango share 0xFFE0B2, so the
    // fruit on top is what tells those two icons apart.
    std::uint32_t badge;  // badge colour, RRGGBB
};

// clang-format off
inline constexpr std::array kPlayerIcons = {
    IconRow{"lemon", 0x1F34B, 0xFFF176},
    IconRow{"apple", 0x1F34E, 0xFF8A80},
    IconRow{"banana", 0x1F34C, 0xFFE082},
    IconRow{"cherry", 0x1F352, 0xF8BBD0},
    IconRow{"grapes", 0x1F347, 0xD1C4E9},
    IconRow{"orange", 0x1F34A, 0xFFCC80},
    IconRow{"pear", 0x1F350, 0xDCEDC8},
    IconRow{"pineapple", 0x1F34D, 0xFFF59D},
    IconRow{"strawberry", 0x1F353, 0xFFCDD2},
    IconRow{"watermelon", 0x1F349, 0xC8E6C9},
    IconRow{"peach", 0x1F351, 0xFFE0B2},
    IconRow{"kiwi", 0x1F95D, 0xE6EE9C},
    IconRow{"coconut", 0x1F965, 0xD7CCC8},
    IconRow{"mango", 0x1F96D, 0xFFE0B2},
    IconRow{"blueberries", 0x1FAD0, 0xBBDEFB},
    IconRow{"melon", 0x1F348, 0xF0F4C3},
};
// clang-format on

}  // namespace assetgen

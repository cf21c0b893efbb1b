// Builds the shared tables once, on the first access to any of them.

#include "core/Constants.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/MonkeyButtonAnimConfig.h"

namespace {

using GC = Constants::GAME_CATEGORIES;
using platform::Color;

// The ten tile colours that numbers, letters, signs and shape names cycle through.
constexpr std::array<Color, 10> kTileColorCycle{
    Color::FromBytes(0xFF, 0x99, 0x00), Color::FromBytes(0x47, 0xFF, 0x3A),
    Color::FromBytes(0x2D, 0xE7, 0xE8), Color::FromBytes(0x01, 0x33, 0x9A),
    Color::FromBytes(0x01, 0x99, 0xFF), Color::FromBytes(0xFA, 0x5C, 0xFE),
    Color::FromBytes(0xFF, 0x32, 0x00), Color::FromBytes(0x99, 0x65, 0xCC),
    Color::FromBytes(0x5F, 0xAB, 0x22), Color::FromBytes(0xCC, 0x32, 0xCC),
};

// Keys that follow the numbers in the colour cycle, counted from 0 again.
const std::vector<std::string> kCycledSymbols{
    "A",      "B",      "C",        "D",    "E",         "F",       "G",        "H",       "I",       "J",
    "K",      "L",      "M",        "N",    "O",         "P",       "Q",        "R",       "S",       "T",
    "U",      "V",      "W",        "X",    "Y",         "Z",       "=",        "+",       "-",       "'",
    "circle", "square", "triangle", "oval", "rectangle", "diamond", "pentagon", "hexagon", "octagon",
};

// Everything is filled in the constructor and then reached only through a const reference, so
// callers can keep references to the tables without copying them.
struct Tables {
    std::unordered_map<int, MonkeyButtonAnimConfig> notebookLayoutRotations;
    GenericDictionary<GC, Color> categoryColors;
    std::unordered_map<GC, std::string> selectText;
    std::unordered_map<std::string, Color> colorsByName;
    std::unordered_map<std::string, Color> colors;
    std::vector<std::string> alphabet;
    std::vector<std::string> alphabetNoVowels;
    std::vector<std::string> numbers;
    std::vector<std::string> numbersTo20;
    std::vector<std::string> countImages;
    std::vector<std::string> stickerIds;

    // Reads kCycledSymbols, a global of this file that is built at start-up, so the first access
    // to any table must come after that and not from another file's global initializer.
    Tables() {
        notebookLayoutRotations = {
            {0, {0.25f, -1.0f}},
            {1, {0.3f, 10.0f}},
            {2, {0.15f, -2.0f}},
        };

        // Named because two categories share it: MATH and DEMO show the same colour.
        const Color mathColor(0.5137255f, 0.9882353f, 0.7882353f, 1.0f);
        categoryColors.Add(GC::READING, Color(0.7294118f, 0.7686275f, 0.8f, 1.0f));
        categoryColors.Add(GC::MATH, mathColor);
        categoryColors.Add(GC::MISC, Color(0.990566f, 0.6027501f, 0.8599749f, 1.0f));
        categoryColors.Add(GC::DEMO, mathColor);
        categoryColors.Add(GC::NONE, Color(1.0f, 1.0f, 1.0f, 1.0f));

        // Only the three topics have a text. DEMO and NONE have no entry, so a lookup with at()
        // throws for them; use find() when the category may be either.
        selectText = {
            {GC::MISC, "Shapes\nwith\nFerrick"},
            {GC::MATH, "Numbers\nwith\nQuenna"},
            {GC::READING, "Letters\nwith\nTobble"},
        };

        // A separate table from `colors`, with its own shades under plain colour names. Some do
        // coincide: this green is the second tile colour, and this yellow is the one given to the
        // number 3.
        colorsByName = {
            {"red", Color(1.0f, 0.1254902f, 0.0f)},
            {"yellow", Color(1.0f, 1.0f, 0.2f)},
            {"blue", Color(0.003921569f, 0.4f, 1.0f)},
            {"orange", Color(1.0f, 0.4666667f, 0.0f)},
            {"pink", Color(0.9960784f, 0.3607843f, 0.9960784f)},
            {"purple", Color(0.3333333f, 0.0f, 0.509804f)},
            {"green", Color(0.2784314f, 1.0f, 0.227451f)},
        };

        // The last digit picks the colour: 0, 10 and 20 share the first one, 7 and 17 the eighth.
        // The override for 3 has to follow this loop, or the loop would overwrite it.
        for (int n = 0; n <= 20; ++n)
            colors[std::to_string(n)] = kTileColorCycle[static_cast<size_t>(n % 10)];
        // A plain 3 is yellow; 13 keeps its place in the cycle.
        colors["3"] = Color::FromBytes(0xFF, 0xFF, 0x33);
        // The position in the list picks the colour, starting over every ten: "A" (0), "K" (10)
        // and "circle" (30) all get the first, "=" (26) the seventh. Inserting or moving a symbol
        // therefore recolours those after it.
        for (size_t k = 0; k < kCycledSymbols.size(); ++k)
            colors[kCycledSymbols[k]] = kTileColorCycle[k % 10];

        // emplace_back(1, c) builds a string of one character. Stepping from 'A' to 'Z' relies on
        // the letters being contiguous, as they are in ASCII.
        for (char c = 'A'; c <= 'Z'; ++c) alphabet.emplace_back(1, c);
        // Twenty letters and not twenty-one: Y is left out along with A, E, I, O and U.
        alphabetNoVowels = {
            "B", "C", "D", "F", "G", "H", "J", "K", "L", "M",
            "N", "P", "Q", "R", "S", "T", "V", "W", "X", "Z",
        };
        for (int n = 0; n <= 9; ++n) numbers.push_back(std::to_string(n));
        // Twenty-one entries, 0 included, so the index equals the number: entry 13 is "13".
        for (int n = 0; n <= 20; ++n) numbersTo20.push_back(std::to_string(n));

        // 50 entries for 45 pictures: fish, fox, gift, goat and hat stand twice. An even draw by
        // index gives each of those 2 in 50 and the others 1 in 50. Two different indexes can
        // therefore name the same picture, so code that needs distinct pictures must compare the
        // keys.
        countImages = {
            "img_ant",   "img_apple", "img_ball", "img_barn",  "img_bat",   "img_bear",  "img_bee",
            "img_bell",  "img_bird",  "img_book", "img_bug",   "img_cake",  "img_chest", "img_cow",
            "img_crab",  "img_crow",  "img_dog",  "img_doll",  "img_drum",  "img_duck",  "img_fish",
            "img_fox",   "img_gift",  "img_goat", "img_hat",   "img_fish",  "img_fox",   "img_gift",
            "img_goat",  "img_hat",   "img_hen",  "img_horse", "img_key",   "img_leaf",  "img_log",
            "img_mouse", "img_owl",   "img_pail", "img_peach", "img_pig",   "img_shark", "img_sheep",
            "img_shell", "img_shoe",  "img_star", "img_sun",   "img_train", "img_tree",  "img_truck",
            "img_whale",
        };

        // Written out because the ids follow no single pattern: some carry no number, and the
        // numbered runs differ in length, such as scl1 to scl12 and sfy1 to sfy14.
        stickerIds = {
            "sa",    "sby1",  "sby2",  "sby3",  "sby4",  "sb",    "sbs1",  "sbs2",  "sbs3",  "sbs4", "sbs5",
            "sbs6",  "sbs7",  "sc",    "sch",   "scl1",  "scl2",  "scl3",  "scl4",  "scl5",  "scl6", "scl7",
            "scl8",  "scl9",  "scl10", "scl11", "scl12", "scrn",  "scrwn", "sd1",   "sd2",   "sd3",  "sd4",
            "sd5",   "sd6",   "sd7",   "sd8",   "sd9",   "sdln",  "sfy1",  "sfy2",  "sfy3",  "sfy4", "sfy5",
            "sfy6",  "sfy7",  "sfy8",  "sfy9",  "sfy10", "sfy11", "sfy12", "sfy13", "sfy14", "sfsh", "sic",
            "sfrk1", "sfrk2", "sfrk3", "sjf",   "slmn",  "sllm",  "sxq1",  "sxq2",  "sm1",   "sm2",  "sm3",
            "sm4",   "sm5",   "sm6",   "sm7",   "sm8",   "sm9",   "spnt",  "spap",  "src",   "ssp1", "ssp2",
            "ssp3",  "ssp4",  "ssp5",  "ssp6",  "ssp7",  "sstrw", "swm",   "swh",   "sqn1",  "sqn2", "sqn3",
        };
    }
};

// A function-local static is built on the first call, and the language makes that safe when
// several threads arrive together. The references handed out below stay valid until the program
// shuts down.
const Tables& GetTables() {
    static const Tables tables;
    return tables;
}

}  // namespace

// Callers need core/MonkeyButtonAnimConfig.h to use the values, since the header only declares
// that type.
const std::unordered_map<int, MonkeyButtonAnimConfig>& Constants::NotebookLayoutRotations() {
    return GetTables().notebookLayoutRotations;
}
// Holds an entry for all five categories, NONE being white.
const GenericDictionary<GC, Color>& Constants::categoryColors() { return GetTables().categoryColors; }
const std::unordered_map<GC, std::string>& Constants::SELECTTEXT() { return GetTables().selectText; }
const std::unordered_map<std::string, Color>& Constants::COLORS_BY_NAME() { return GetTables().colorsByName; }
// The map is const, so operator[] does not compile on it; use find(), or at() where the key is
// certain. Keys are case-sensitive: "A" and "circle" are found, "a" and "Circle" are not.
const std::unordered_map<std::string, Color>& Constants::COLORS() { return GetTables().colors; }
const std::vector<std::string>& Constants::ALPHABET() { return GetTables().alphabet; }
const std::vector<std::string>& Constants::ALPHABET_NOVOWELS() { return GetTables().alphabetNoVowels; }
const std::vector<std::string>& Constants::NUMBERS() { return GetTables().numbers; }
const std::vector<std::string>& Constants::NUMBERS_TO_20() { return GetTables().numbersTo20; }
const std::vector<std::string>& Constants::COUNT_IMAGES() { return GetTables().countImages; }
const std::vector<std::string>& Constants::STICKER_IDS() { return GetTables().stickerIds; }

// Gives lower-case names, while the select texts spell the same names with a capital, so a renamed
// character has to be changed in both places. The default branch takes DEMO, NONE and numbers
// outside the enumeration.
std::string Constants::GET_CATEGORY_MONKEY_NAME(GAME_CATEGORIES category) {
    switch (category) {
        case GC::READING:
            return "tobble";
        case GC::MATH:
            return "quenna";
        case GC::MISC:
            return "ferrick";
        default:
            return "none";
    }
}

#pragma once
// The enumerations and read-only tables every part of the game shares.
// Value names double as text (logs, colour keys, voice keys), so each enumeration carries its names.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/GenericDictionary.h"
#include "platform/math/Math.h"

struct MonkeyButtonAnimConfig;  // core/MonkeyButtonAnimConfig.h: only the notebook layout's users need it

class Constants {
public:
    enum class GAME_CATEGORIES : int32_t { READING, MATH, MISC, DEMO, NONE };

    enum class GAMES : int32_t {
        SET_COUNT_MATCH,
        SELECT_MOVING,
        SELECT_HIDDEN,
        TRACE,
        MATCH_DRAG,
        SORT,
        ARITHMETIC,
        MEMORY,
        SEQUENCES,
        CONNECT_THE_DOTS,
        SPELLING_INPUT,
        SPELLING_CORRECT,
        SPELLING_WORD_SEARCH,
        SPELLING_STORY,
        COLORING,
        PUZZLE,
        NUMBER_LINE,
        FINISHED,  // handed out by the queue once a run is over
        EFFECTS_DEMO,
        SELECT_STATIC,
        NUMBER_BLOCKS,
        SHAPE_CUT,
        FIND_BALLOONS,
        FIND_STAMPEDE,
        FIND_HOLES,
        FIND_PARACHUTE,
        FIND_GALLERY,
        FIND_BUBBLES,
        MAZE,
        CATEGORY,
        WORD_PICTURE_MATCH,
        SHAPE_PLACE,
        UPPER_LOWERCASE,
    };

    // The number is the key of a player's knack scores and play times in the save file.
    enum class KNACK_CATEGORIES : int32_t {
        NONE,
        SHAPES,
        NUMBER_RECOG,
        LETTER_RECOG,
        SPATIAL_LOGIC,
        CLASSIFICATION,
        MATH,
        READING,
        PATTERNS,
        ORDERING,
        LETTER_FORM,
        COUNTING,
        EXEC_FUNCTION,
        COLORS,
    };

    enum class MONKEY_ANIMATIONS : int32_t {
        WALK,
        FLIP,
        CLIMB,
        SIDE_TAKE,
        IDLE,
        SMILE,
        SMILE_WIDE,
        SIDE_SMILE,
        SIDE_SMILE_WIDE,
        SIDE_IDLE,
        NO,
        YES,
    };

    enum class CLIP_ART_CATEGORIES : int32_t { ANIMAL, FOOD, NUMBER, SHAPE, OBJECT, NONE };

    enum class SHAPES : int32_t {
        SQUARE,
        TRIANGLE,
        CIRCLE,
        RECTANGLE,
        OVAL,
        DIAMOND,
        PENTAGON,
        HEXAGON,
        OCTAGON
    };

    enum class PROGRESSIVE_GAME_TYPES : int32_t { WORD, SOUND, SIGHT_WORD, LETTER, NUMBER, OPERATION, SHAPE };

    enum class BG_ANIMATION_TYPES : int32_t { BEFORE_AFTER, WITH_MONKEY, LOOP };

    enum class QUEUE_TYPES : int32_t { ASSORTMENT, SINGLE_EXTENDED };

    enum class GAME_TRANSITION_TYPE : int32_t { DEFAULT };

    enum class ERROR_TYPES : int32_t { EXIT_TO_MENU, SKIP_GAME, GAME_LOAD_FAILED };

    enum class GAME_WEIGHTS : int32_t { LOW, MEDIUM, HIGH };

    // The tables are built together on the first access to any of them and never change afterwards.
    static const std::unordered_map<int, MonkeyButtonAnimConfig>& NotebookLayoutRotations();
    static const GenericDictionary<GAME_CATEGORIES, platform::Color>& categoryColors();
    static const std::unordered_map<GAME_CATEGORIES, std::string>& SELECTTEXT();
    static const std::unordered_map<std::string, platform::Color>& COLORS_BY_NAME();
    // Tile colour of each number, letter, sign and shape name; letters upper case, shapes lower case.
    static const std::unordered_map<std::string, platform::Color>& COLORS();
    static const std::vector<std::string>& ALPHABET();
    static const std::vector<std::string>& ALPHABET_NOVOWELS();
    static const std::vector<std::string>& NUMBERS();
    static const std::vector<std::string>& NUMBERS_TO_20();
    // Five keys stand twice on purpose, so they come up twice as often.
    static const std::vector<std::string>& COUNT_IMAGES();
    static const std::vector<std::string>& STICKER_IDS();

    // "tobble", "quenna" or "ferrick" for the three topics; "none" for anything else.
    static std::string GET_CATEGORY_MONKEY_NAME(GAME_CATEGORIES category);
};

// Value names of each enumeration in declared order: value k is named names[k].
template <class E>
struct EnumNames;

template <>
struct EnumNames<Constants::GAME_CATEGORIES> {
    static constexpr std::array<std::string_view, 5> names{"READING", "MATH", "MISC", "DEMO", "NONE"};
};

template <>
struct EnumNames<Constants::GAMES> {
    static constexpr std::array<std::string_view, 33> names{
        "SET_COUNT_MATCH",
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
        "UPPER_LOWERCASE",
    };
};

template <>
struct EnumNames<Constants::KNACK_CATEGORIES> {
    static constexpr std::array<std::string_view, 14> names{
        "NONE",    "SHAPES",   "NUMBER_RECOG", "LETTER_RECOG", "SPATIAL_LOGIC", "CLASSIFICATION", "MATH",
        "READING", "PATTERNS", "ORDERING",     "LETTER_FORM",  "COUNTING",      "EXEC_FUNCTION",  "COLORS",
    };
};

template <>
struct EnumNames<Constants::MONKEY_ANIMATIONS> {
    static constexpr std::array<std::string_view, 12> names{
        "WALK",       "FLIP",       "CLIMB",           "SIDE_TAKE", "IDLE", "SMILE",
        "SMILE_WIDE", "SIDE_SMILE", "SIDE_SMILE_WIDE", "SIDE_IDLE", "NO",   "YES",
    };
};

template <>
struct EnumNames<Constants::CLIP_ART_CATEGORIES> {
    static constexpr std::array<std::string_view, 6> names{"ANIMAL", "FOOD",   "NUMBER",
                                                           "SHAPE",  "OBJECT", "NONE"};
};

template <>
struct EnumNames<Constants::SHAPES> {
    static constexpr std::array<std::string_view, 9> names{
        "SQUARE", "TRIANGLE", "CIRCLE", "RECTANGLE", "OVAL", "DIAMOND", "PENTAGON", "HEXAGON", "OCTAGON",
    };
};

template <>
struct EnumNames<Constants::PROGRESSIVE_GAME_TYPES> {
    static constexpr std::array<std::string_view, 7> names{
        "WORD", "SOUND", "SIGHT_WORD", "LETTER", "NUMBER", "OPERATION", "SHAPE",
    };
};

template <>
struct EnumNames<Constants::BG_ANIMATION_TYPES> {
    static constexpr std::array<std::string_view, 3> names{"BEFORE_AFTER", "WITH_MONKEY", "LOOP"};
};

template <>
struct EnumNames<Constants::QUEUE_TYPES> {
    static constexpr std::array<std::string_view, 2> names{"ASSORTMENT", "SINGLE_EXTENDED"};
};

template <>
struct EnumNames<Constants::GAME_TRANSITION_TYPE> {
    static constexpr std::array<std::string_view, 1> names{"DEFAULT"};
};

template <>
struct EnumNames<Constants::ERROR_TYPES> {
    static constexpr std::array<std::string_view, 3> names{"EXIT_TO_MENU", "SKIP_GAME", "GAME_LOAD_FAILED"};
};

template <>
struct EnumNames<Constants::GAME_WEIGHTS> {
    static constexpr std::array<std::string_view, 3> names{"LOW", "MEDIUM", "HIGH"};
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::names;
};

template <NamedEnum E>
constexpr int EnumCount() {
    return static_cast<int>(EnumNames<E>::names.size());
}

// The value's name; a number outside the enumeration gives its decimal text.
template <NamedEnum E>
std::string ToString(E value) {
    const auto n = static_cast<int32_t>(value);
    if (n >= 0 && n < EnumCount<E>()) return std::string(EnumNames<E>::names[static_cast<size_t>(n)]);
    return std::to_string(n);
}

// The value with exactly this name (case counts), or none.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view name) {
    for (int k = 0; k < EnumCount<E>(); ++k) {
        if (EnumNames<E>::names[static_cast<size_t>(k)] == name) return static_cast<E>(k);
    }
    return std::nullopt;
}

// The topics' game lists: which games each topic plays, how often, and from which skill score on.
// Harder games wait until the player has shown the skill; a first play is a gentle fixed run.

#include "shell/TopicGameLists.h"

namespace {

using G = Constants::GAMES;
using W = Constants::GAME_WEIGHTS;
using K = Constants::KNACK_CATEGORIES;

// Keeps the games of each topic in constant tables and gives them out in two ways:
// LoadTopicGameLists sets all seven lists on a queue, while TopicGameList returns a reference to
// one topic's table. A full row holds a game, its weight, the skill it is tied to and the score
// from which it may appear. Rows with kAlways use -50, far below the 5 and 10 of the rows that
// wait.
constexpr int kAlways = -50;

// clang-format off
const std::vector<Game> kReadingGames = {
    {G::UPPER_LOWERCASE,      W::HIGH,   K::LETTER_RECOG, kAlways},
    {G::WORD_PICTURE_MATCH,   W::HIGH,   K::READING,      kAlways},
    {G::SPELLING_INPUT,       W::MEDIUM, K::READING,      5},
    {G::SPELLING_CORRECT,     W::MEDIUM, K::READING,      5},
    {G::SPELLING_WORD_SEARCH, W::MEDIUM, K::READING,      10},
    {G::SEQUENCES,            W::LOW,    K::PATTERNS,     kAlways},
    {G::MAZE,                 W::MEDIUM, K::LETTER_RECOG, kAlways},
    {G::MEMORY,               W::MEDIUM, K::LETTER_RECOG, kAlways},
    {G::SELECT_STATIC,        W::LOW,    K::LETTER_RECOG, kAlways},
    {G::FIND_BALLOONS,        W::HIGH,   K::LETTER_RECOG, kAlways},
    {G::FIND_STAMPEDE,        W::MEDIUM, K::LETTER_RECOG, kAlways},
    {G::FIND_HOLES,           W::MEDIUM, K::LETTER_RECOG, kAlways},
    {G::FIND_PARACHUTE,       W::MEDIUM, K::LETTER_RECOG, kAlways},
    {G::FIND_GALLERY,         W::LOW,    K::LETTER_RECOG, kAlways},
    {G::TRACE,                W::MEDIUM, K::LETTER_FORM,  kAlways},
    {G::SORT,                 W::MEDIUM, K::LETTER_RECOG, kAlways},
    {G::CONNECT_THE_DOTS,     W::MEDIUM, K::ORDERING,     kAlways},
};

// ARITHMETIC is the one row here that waits, for a MATH score of 5; the other sixteen use kAlways,
// so a new player still has plenty to play. A game's skill depends on the topic: MAZE is tied to
// NUMBER_RECOG here but to LETTER_RECOG in the reading list.
const std::vector<Game> kMathGames = {
    {G::NUMBER_BLOCKS,   W::HIGH,   K::COUNTING,     kAlways},
    {G::SET_COUNT_MATCH, W::HIGH,   K::COUNTING,     kAlways},
    {G::NUMBER_LINE,     W::HIGH,   K::COUNTING,     kAlways},
    {G::ARITHMETIC,      W::MEDIUM, K::MATH,         5},
    {G::SEQUENCES,       W::LOW,    K::PATTERNS,     kAlways},
    {G::MAZE,            W::MEDIUM, K::NUMBER_RECOG, kAlways},
    {G::MEMORY,          W::MEDIUM, K::NUMBER_RECOG, kAlways},
    {G::SELECT_STATIC,   W::LOW,    K::NUMBER_RECOG, kAlways},
    {G::FIND_BUBBLES,    W::HIGH,   K::COUNTING,     kAlways},
    {G::FIND_BALLOONS,   W::MEDIUM, K::NUMBER_RECOG, kAlways},
    {G::FIND_HOLES,      W::MEDIUM, K::NUMBER_RECOG, kAlways},
    {G::FIND_PARACHUTE,  W::MEDIUM, K::NUMBER_RECOG, kAlways},
    {G::FIND_STAMPEDE,   W::LOW,    K::NUMBER_RECOG, kAlways},
    {G::FIND_GALLERY,    W::LOW,    K::NUMBER_RECOG, kAlways},
    {G::TRACE,           W::MEDIUM, K::LETTER_FORM,  kAlways},
    {G::SORT,            W::MEDIUM, K::NUMBER_RECOG, kAlways},
    {G::CONNECT_THE_DOTS, W::MEDIUM, K::ORDERING,    kAlways},
};

// No row here waits for a score. CATEGORY, SHAPE_PLACE and SHAPE_CUT appear in this topic only;
// the other games are shared with at least one other topic.
const std::vector<Game> kMiscGames = {
    {G::CATEGORY,       W::HIGH,   K::CLASSIFICATION, kAlways},
    {G::SEQUENCES,      W::HIGH,   K::PATTERNS,       kAlways},
    {G::MEMORY,         W::HIGH,   K::SHAPES,         kAlways},
    {G::MAZE,           W::MEDIUM, K::SHAPES,         kAlways},
    {G::SELECT_STATIC,  W::LOW,    K::NUMBER_RECOG,   kAlways},
    {G::FIND_PARACHUTE, W::HIGH,   K::SHAPES,         kAlways},
    {G::FIND_BALLOONS,  W::MEDIUM, K::COLORS,         kAlways},
    {G::FIND_HOLES,     W::MEDIUM, K::SHAPES,         kAlways},
    {G::FIND_STAMPEDE,  W::MEDIUM, K::SHAPES,         kAlways},
    {G::FIND_GALLERY,   W::LOW,    K::COLORS,         kAlways},
    {G::TRACE,          W::MEDIUM, K::SHAPES,         kAlways},
    {G::SHAPE_PLACE,    W::HIGH,   K::SHAPES,         kAlways},
    {G::SORT,           W::MEDIUM, K::CLASSIFICATION, kAlways},
    {G::SHAPE_CUT,      W::MEDIUM, K::SHAPES,         kAlways},
    {G::CONNECT_THE_DOTS, W::MEDIUM, K::ORDERING,     kAlways},
};

// Rows of the fixed runs name just the game, so the remaining members of Game keep their defaults.
// The four games also stand in kReadingGames with kAlways, so the run holds nothing that the topic
// would keep back.
const std::vector<Game> kFirstRunReading = {
    {G::UPPER_LOWERCASE}, {G::FIND_BALLOONS}, {G::WORD_PICTURE_MATCH}, {G::MEMORY},
};
// These four are HIGH rows with kAlways in kMathGames; ARITHMETIC, which waits for a score, is
// left out.
const std::vector<Game> kFirstRunMath = {
    {G::NUMBER_BLOCKS}, {G::FIND_BUBBLES}, {G::SET_COUNT_MATCH}, {G::NUMBER_LINE},
};
// As in the math run, the four games are HIGH rows with kAlways in their topic list.
const std::vector<Game> kFirstRunMisc = {
    {G::CATEGORY}, {G::FIND_PARACHUTE}, {G::SEQUENCES}, {G::MEMORY},
};
// These four games occur in all three topic lists, so the demo needs no topic of its own.
const std::vector<Game> kDemoGames = {
    {G::FIND_BALLOONS}, {G::MEMORY}, {G::SEQUENCES}, {G::MAZE},
};
// clang-format on

}  // namespace

// Each list is assigned whole, so a second call does not append duplicates.
void LoadTopicGameLists(GameQueue& queue) {
    queue.readingGames = kReadingGames;
    queue.mathGames = kMathGames;
    queue.miscGames = kMiscGames;
    queue.firstRunReading = kFirstRunReading;
    queue.firstRunMath = kFirstRunMath;
    queue.firstRunMisc = kFirstRunMisc;
    queue.demoGames = kDemoGames;
}

const std::vector<Game>& TopicGameList(Constants::GAME_CATEGORIES topic) {
    // The function returns a reference, so the empty list must outlive the call; a local without
    // static would leave the caller a dangling one.
    static const std::vector<Game> kNone;
    switch (topic) {
        case Constants::GAME_CATEGORIES::READING:
            return kReadingGames;
        case Constants::GAME_CATEGORIES::MATH:
            return kMathGames;
        case Constants::GAME_CATEGORIES::MISC:
            return kMiscGames;
        // The demo games are not returned here; they are reached through the queue's demoGames.
        default:
            return kNone;
    }
}

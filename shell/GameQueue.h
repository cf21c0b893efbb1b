#pragma once
// Which games a run plays: the topic's fixed first-play list the first time a player opens a topic,
// afterwards the next four of a long weighted queue generated per topic from its game list, the
// games' weights and the player's knack scores. Lives on the game hub's object for the whole app run.

#include <map>
#include <vector>

#include "core/Constants.h"
#include "platform/scene/Component.h"

// One entry of a topic's game list.
struct Game {
    Constants::GAMES gameType = Constants::GAMES::SET_COUNT_MATCH;
    Constants::GAME_WEIGHTS frequency = Constants::GAME_WEIGHTS::HIGH;
    // Eligible while the active player's score for this skill is at least knackControlValue.
    Constants::KNACK_CATEGORIES knackControlType = Constants::KNACK_CATEGORIES::NONE;
    int knackControlValue = -50;
    bool canBeProgressive = false;  // not read
};

// One topic's generated queue and the read position in it.
struct GeneratedQueue {
    std::vector<Game> games;
    int lastIndex = 0;
};

class GameQueue : public platform::Component {
public:
    // ---- the topic lists (set by the first scene); the generator shuffles them in place
    std::vector<Game> readingGames;
    std::vector<Game> mathGames;
    std::vector<Game> miscGames;
    std::vector<Game> firstRunReading;
    std::vector<Game> firstRunMath;
    std::vector<Game> firstRunMisc;
    std::vector<Game> demoGames;

    int gameRunLength = 4;
    std::vector<Constants::GAMES> currentGames;                 // the current run
    int currentGameInSeq = 0;                                   // position of the next game of the run
    Constants::GAMES currentGame = Constants::GAMES::FINISHED;  // the id last handed out
    // Kept for the life of the app, across runs and players.
    std::map<Constants::GAME_CATEGORIES, GeneratedQueue> weightedQueues;
    // The active topic; NONE while none is chosen.
    Constants::GAME_CATEGORIES currentGameCategory = Constants::GAME_CATEGORIES::NONE;

    // Nothing sets these; games that read them take their ordinary branch.
    bool isProgressiveQueue = false;
    bool persistentTopic = false;
    Constants::PROGRESSIVE_GAME_TYPES persistentReadingTopicType = Constants::PROGRESSIVE_GAME_TYPES::LETTER;
    Constants::PROGRESSIVE_GAME_TYPES persistentMathTopicType = Constants::PROGRESSIVE_GAME_TYPES::NUMBER;
    Constants::PROGRESSIVE_GAME_TYPES persistentMiscTopicType = Constants::PROGRESSIVE_GAME_TYPES::SHAPE;

    // Kept for the scene's sake; no behaviour of a run depends on them.
    int recentGamesResetLength = 3;
    std::vector<Constants::GAMES> recentGames;
    Constants::QUEUE_TYPES queueType = Constants::QUEUE_TYPES::ASSORTMENT;
    Constants::GAME_TRANSITION_TYPE gameTransitionType = Constants::GAME_TRANSITION_TYPE::DEFAULT;
    std::vector<Game> progressiveReadingGames;
    std::vector<Game> progressiveMathGames;
    std::vector<Game> progressiveMiscGames;

    // Makes the topic active (DEMO: one of the three at random) and builds its run.
    void SetQueue(Constants::GAME_CATEGORIES selectedCat);
    void SetDemoQueue() { SetQueue(Constants::GAME_CATEGORIES::DEMO); }
    // The next id of the run; FINISHED (and nothing changes) once the run is used up.
    Constants::GAMES GetNextGame();
    Constants::GAME_TRANSITION_TYPE GetGameTransitionType() const { return gameTransitionType; }

    // A queue built in blocks of four distinct games with at most two find games per block; stops at
    // the first slot no list can fill. The last two parameters are not used.
    std::vector<Game> generatedNewWeightedQueue(Constants::GAME_CATEGORIES category,
                                                Constants::GAMES lastGame = Constants::GAMES::FINISHED,
                                                bool compareLastGame = false);

    // Shuffles the list, then gives the position of its first game that is not in `excludeGames`
    // (and not a find game unless allowed); -1 when none qualifies.
    static int GetGameFromList(std::vector<Game>& gameList, const std::vector<Game>& excludeGames,
                               bool allowFindGame);
    // Backward Fisher-Yates on the shared generator.
    static void ShuffleList(std::vector<Game>& list);
    static bool IsFindGame(Constants::GAMES game);

    // The source list of a topic's generated queue (READING's for DEMO and NONE).
    std::vector<Game>& TopicList(Constants::GAME_CATEGORIES category);
    // The first-play list of a topic; empty for NONE.
    const std::vector<Game>& FirstPlayList(Constants::GAME_CATEGORIES category) const;

private:
    void TakeFromWeightedQueue(Constants::GAME_CATEGORIES selectedCat);
    // A new generated queue for the topic; an empty one is replaced by the whole topic list.
    void Regenerate(Constants::GAME_CATEGORIES selectedCat, GeneratedQueue& queue);
};

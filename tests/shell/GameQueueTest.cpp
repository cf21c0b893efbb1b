// The game queue on a seeded generator: first-play runs, the generated blocks, knack thresholds,
// the end marker, DEMO and a queue too small to fill a block.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "core/RandomUtil.h"
#include "shell/GameQueue.h"
#include "shell/TopicGameLists.h"
#include "support/ManagerRig.h"
#include "support/TestEngine.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using G = Constants::GAMES;
using W = Constants::GAME_WEIGHTS;
using K = Constants::KNACK_CATEGORIES;

// Each test starts with the loaded topic lists and one active player without any plays. Tests
// replace single lists afterwards to force a case, which affects only their own rig.
class GameQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed is set before anything draws from the generator, so the runs are the same each
        // time. Tests that need a spread of results seed it again in a loop.
        RandomUtil::InitRandom(42);
        queue = rig.queue;
        LoadTopicGameLists(*queue);
        Activate("Ada");
    }
    // The new player has no play counts, so the next SetQueue for a topic is a first play again.
    // The active and the saved entry share one object.
    void Activate(const std::string& name) {
        rig.users->activeUser = std::make_shared<UserData>(name, "icon_lemon");
        rig.users->savedUsers.push_back(rig.users->activeUser);
    }
    // Takes games until the end marker, which is not part of the result. A further call without a
    // new SetQueue gives an empty run, and a queue that never reported FINISHED would keep this
    // loop going forever.
    std::vector<G> TakeRun() {
        std::vector<G> run;
        for (G g = queue->GetNextGame(); g != G::FINISHED; g = queue->GetNextGame()) run.push_back(g);
        return run;
    }
    // Weights and knack values are dropped, so comparisons of runs look at the games and their
    // order only.
    static std::vector<G> Ids(const std::vector<Game>& list) {
        std::vector<G> ids;
        for (const Game& g : list) ids.push_back(g.gameType);
        return ids;
    }

    testing_support::TestEngine engine;
    testing_support::ManagerRig rig;
    GameQueue* queue = nullptr;
};

TEST_F(GameQueueTest, FirstPlayOfEachTopicIsItsFixedListInOrder) {
    for (Cat topic : {Cat::READING, Cat::MATH, Cat::MISC}) {
        SCOPED_TRACE(ToString(topic));
        // Play counts are kept per topic, so one player gets a first play from each of the three
        // in turn.
        const std::vector<G> expected = Ids(queue->FirstPlayList(topic));
        queue->SetQueue(topic);
        EXPECT_EQ(queue->currentGameCategory, topic);
        EXPECT_EQ(TakeRun(), expected);
        EXPECT_EQ(rig.users->activeUser->categoryPlays[static_cast<int>(topic)], 1);
    }
}

TEST_F(GameQueueTest, ShortFirstPlayListGivesAShortRunAndFinishedStaysFinished) {
    // Three entries are fewer than a block of four, which shows that a fixed list is not filled up
    // to block size.
    queue->firstRunMath = {{G::NUMBER_BLOCKS}, {G::NUMBER_LINE}, {G::MEMORY}};
    queue->SetQueue(Cat::MATH);
    EXPECT_EQ(TakeRun(), (std::vector<G>{G::NUMBER_BLOCKS, G::NUMBER_LINE, G::MEMORY}));
    EXPECT_EQ(queue->GetNextGame(), G::FINISHED);
    EXPECT_EQ(queue->GetNextGame(), G::FINISHED);
    EXPECT_EQ(queue->currentGame, G::MEMORY);  // the end marker is never recorded as handed out
    // The position stays at 3, the number of games handed out, however often the end marker is
    // asked for.
    EXPECT_EQ(queue->currentGameInSeq, 3);
}

TEST_F(GameQueueTest, LaterPlaysComeFromTheGeneratedQueueInBlocksOfFour) {
    // No game is taken from this run; setting it is enough to use up the first play, so the next
    // call goes to the generated queue.
    queue->SetQueue(Cat::READING);  // the first play
    queue->SetQueue(Cat::READING);
    const std::vector<G> run = TakeRun();
    ASSERT_EQ(run.size(), 4u);
    const GeneratedQueue& generated = queue->weightedQueues[Cat::READING];
    ASSERT_EQ(generated.games.size() % 4, 0u);
    ASSERT_GE(generated.games.size(), 4u);
    // The first generated run is entries 0 to 3, which leaves lastIndex at 4 for whoever plays the
    // topic next.
    EXPECT_EQ(run, Ids({generated.games.begin(), generated.games.begin() + 4}));
    EXPECT_TRUE(engine.log().Contains("building queue"));
    EXPECT_TRUE(engine.log().Contains("QUEUE: READING ::[[ "));

    // The next run continues the same queue, also for another player.
    Activate("Bo");
    queue->SetQueue(Cat::READING);  // Bo's first play: the fixed list, the queue untouched
    EXPECT_EQ(queue->weightedQueues[Cat::READING].lastIndex, 4);
    // Bo's second play picks up at lastIndex 4 and gets entries 4 to 7, so the queue and its
    // position belong to the topic and not to the player.
    queue->SetQueue(Cat::READING);
    EXPECT_EQ(TakeRun(), Ids({generated.games.begin() + 4, generated.games.begin() + 8}));
}

TEST_F(GameQueueTest, EveryBlockHoldsFourDistinctGamesWithAtMostTwoFinds) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        RandomUtil::InitRandom(seed);
        for (Cat topic : {Cat::READING, Cat::MATH, Cat::MISC}) {
            // The queue is generated directly, without SetQueue, so neither play counts nor
            // first-play lists matter here.
            const std::vector<Game> generated = queue->generatedNewWeightedQueue(topic);
            ASSERT_FALSE(generated.empty());
            ASSERT_EQ(generated.size() % 4, 0u);
            std::map<G, int> counts;
            // The set and the find count start afresh for each block, while counts runs over the
            // whole queue. With 12 games the blocks start at 0, 4 and 8.
            for (size_t b = 0; b < generated.size(); b += 4) {
                std::set<G> ids;
                int finds = 0;
                for (size_t i = b; i < b + 4; ++i) {
                    ids.insert(generated[i].gameType);
                    finds += GameQueue::IsFindGame(generated[i].gameType) ? 1 : 0;
                    counts[generated[i].gameType] += 1;
                }
                EXPECT_EQ(ids.size(), 4u) << "seed " << seed << " block " << b / 4;
                EXPECT_LE(finds, 2) << "seed " << seed << " block " << b / 4;
            }
            // Once from each list it stands in: HIGH three times, MEDIUM twice, LOW once at most.
            for (const Game& g : queue->TopicList(topic)) {
                // A game absent from the queue reads as 0 from the map and passes, since this is
                // an upper limit only: an eligible game need not be drawn.
                const int most = g.frequency == W::HIGH ? 3 : g.frequency == W::MEDIUM ? 2 : 1;
                EXPECT_LE(counts[g.gameType], most) << ToString(g.gameType);
            }
        }
    }
}

TEST_F(GameQueueTest, FourHighGamesGiveThreeFullBlocks) {
    // Entries without a weight count as HIGH and stand in three lists, so 4 games times 3 gives 12
    // places, or three blocks.
    queue->mathGames = {{G::NUMBER_BLOCKS}, {G::NUMBER_LINE}, {G::MEMORY}, {G::MAZE}};
    const std::vector<Game> generated = queue->generatedNewWeightedQueue(Cat::MATH);
    ASSERT_EQ(generated.size(), 12u);
    for (size_t b = 0; b < 12; b += 4) {
        std::set<G> ids;
        for (size_t i = b; i < b + 4; ++i) ids.insert(generated[i].gameType);
        // Compared as sets, because the order inside a block is random. Four distinct games out of
        // four leave no other choice of members.
        EXPECT_EQ(ids, (std::set<G>{G::NUMBER_BLOCKS, G::NUMBER_LINE, G::MEMORY, G::MAZE}));
    }
}

TEST_F(GameQueueTest, AThirdFindGameIsPassedOverInEveryList) {
    // Only finds and one other game: each block can take two finds and must stop there.
    queue->miscGames = {{G::FIND_BALLOONS},  {G::FIND_HOLES}, {G::FIND_GALLERY},
                        {G::FIND_PARACHUTE}, {G::MEMORY},     {G::CATEGORY}};
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        RandomUtil::InitRandom(seed);
        const std::vector<Game> generated = queue->generatedNewWeightedQueue(Cat::MISC);
        for (size_t b = 0; b < generated.size(); b += 4) {
            int finds = 0;
            for (size_t i = b; i < b + 4; ++i) finds += GameQueue::IsFindGame(generated[i].gameType) ? 1 : 0;
            // A block needs four distinct games and only MEMORY and CATEGORY are not finds, so at
            // least two places go to finds. The limit allows no more, which makes it exactly two.
            EXPECT_EQ(finds, 2) << "seed " << seed;
        }
    }
}

TEST_F(GameQueueTest, KnackThresholdDecidesEligibility) {
    // The four games without a threshold can fill a block by themselves, so generation works even
    // while the fifth is not eligible.
    queue->readingGames = {{G::UPPER_LOWERCASE},
                           {G::WORD_PICTURE_MATCH},
                           {G::MEMORY},
                           {G::MAZE},
                           {G::SPELLING_WORD_SEARCH, W::HIGH, K::READING, 10}};
    struct Case {
        float score;
        bool eligible;
    };
    // The threshold itself is enough: eligible at a score equal to the value.
    for (Case c : {Case{9.5f, false}, Case{10.0f, true}, Case{25.0f, true}}) {
        SCOPED_TRACE(c.score);
        rig.users->activeUser->knackScores[static_cast<int>(K::READING)] = c.score;
        bool seen = false;
        // One queue may leave out an eligible game by chance, so ten are searched. One hit is
        // enough for the eligible scores, while the score of 9.5 must give no hit in any of them.
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            RandomUtil::InitRandom(seed);
            for (const Game& g : queue->generatedNewWeightedQueue(Cat::READING))
                seen = seen || g.gameType == G::SPELLING_WORD_SEARCH;
        }
        EXPECT_EQ(seen, c.eligible);
    }
}

TEST_F(GameQueueTest, DemoPicksATopicButKeepsItsOwnListsAndCount) {
    std::set<Cat> chosen;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        RandomUtil::InitRandom(seed);
        // Clearing the counts makes every round a first demo play. Otherwise the second round
        // would already be generated and differ from demoGames.
        rig.users->activeUser->categoryPlays.clear();
        queue->SetDemoQueue();
        // The current category is the topic drawn at random, not DEMO, and over the 30 seeds all
        // three topics must turn up.
        chosen.insert(queue->currentGameCategory);
        EXPECT_EQ(TakeRun(), Ids(queue->demoGames));
    }
    EXPECT_EQ(chosen, (std::set<Cat>{Cat::READING, Cat::MATH, Cat::MISC}));
    // The count is 1 and not 30 because it was cleared before the last round. The play is booked
    // under DEMO, and the drawn topic gets none.
    EXPECT_EQ(rig.users->activeUser->categoryPlays[static_cast<int>(Cat::DEMO)], 1);
    EXPECT_EQ(rig.users->activeUser->categoryPlays.count(static_cast<int>(Cat::READING)), 0u);

    // The second demo run is generated from the reading list under the DEMO key.
    queue->SetDemoQueue();
    EXPECT_EQ(queue->weightedQueues.count(Cat::DEMO), 1u);
    EXPECT_EQ(queue->weightedQueues.count(Cat::READING), 0u);
    std::set<G> reading;
    for (const Game& g : queue->readingGames) reading.insert(g.gameType);
    for (G g : TakeRun()) EXPECT_TRUE(reading.count(g)) << ToString(g);
}

TEST_F(GameQueueTest, DisabledFirstPlayListsGoStraightToTheGeneratedQueue) {
    // The player has no plays yet, so without this flag the call below would hand out the fixed
    // list and build no queue.
    rig.hub->disableFirstPlayQueue = true;
    queue->SetQueue(Cat::MISC);
    EXPECT_EQ(queue->weightedQueues.count(Cat::MISC), 1u);
    EXPECT_EQ(TakeRun().size(), 4u);
}

TEST_F(GameQueueTest, TooFewEligibleGamesFallBackToTheWholeList) {
    // Three games can never make a block of four distinct ones, and ARITHMETIC also asks for a
    // MATH score of 20.
    queue->mathGames = {{G::NUMBER_BLOCKS}, {G::ARITHMETIC, W::HIGH, K::MATH, 20}, {G::NUMBER_LINE}};
    rig.hub->disableFirstPlayQueue = true;
    queue->SetQueue(Cat::MATH);
    const std::vector<G> run = TakeRun();
    ASSERT_EQ(run.size(), 4u);  // never an empty run
    EXPECT_TRUE(
        engine.log().Contains(platform::LogLevel::Error, "No weighted queue could be built for MATH"));
    // Four places filled from three games must repeat at least one, so only membership is checked.
    // ARITHMETIC is allowed because the fallback ignores thresholds.
    for (G g : run) EXPECT_TRUE(g == G::NUMBER_BLOCKS || g == G::ARITHMETIC || g == G::NUMBER_LINE);

    // An empty topic list leaves an empty run, with an error, and no endless regeneration.
    queue->mathGames.clear();
    // The queue stored by the run above has to go too, or the topic could continue from it and
    // never look at the emptied list.
    queue->weightedQueues.clear();
    queue->SetQueue(Cat::MATH);
    EXPECT_EQ(queue->GetNextGame(), G::FINISHED);
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Error, "The game list of MATH is empty"));
}

TEST_F(GameQueueTest, TopicListsCanAlwaysFillABlockForANewPlayer) {
    for (Cat topic : {Cat::READING, Cat::MATH, Cat::MISC}) {
        // Eight games are two full blocks, enough for two later runs before the queue has to be
        // built again. The lists are used as loaded, with a new player's scores.
        EXPECT_GE(queue->generatedNewWeightedQueue(topic).size(), 8u) << ToString(topic);
    }
    // No error may be logged for any of the three topics, which rules out that the length came
    // from the fallback to the whole list.
    EXPECT_EQ(engine.log().CountAtLeast(platform::LogLevel::Error), 0);
}

}  // namespace

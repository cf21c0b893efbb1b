// The run of games of the active topic: first-play lists, then a weighted queue per topic.

#include "shell/GameQueue.h"

#include <string>

#include "core/GameManager.h"
#include "core/RandomUtil.h"
#include "platform/log/Log.h"
#include "shell/UserManager.h"

namespace {

using Cat = Constants::GAME_CATEGORIES;
using Weight = Constants::GAME_WEIGHTS;

constexpr int kBlockSize = 4;
constexpr int kMaxFindsPerBlock = 2;

// With no user manager every topic counts as a first play, so SetQueue takes the fixed list.
bool IsFirstCategoryPlay(Cat topic) {
    UserManager* users = UserManager::instance();
    return !users || users->IsFirstCategoryPlay(topic);
}

void UpdateCategoryStat(Cat topic) {
    if (UserManager* users = UserManager::instance()) users->UpdateCategoryStat(topic);
}

// Without a hub the score is 0, so games asking for 0 or less stay eligible.
float KnackScore(Constants::KNACK_CATEGORIES knack) {
    GameManager* hub = GameManager::instance();
    return hub ? hub->GetSingleKnackScore(knack) : 0.0f;
}

bool InBlock(const std::vector<Game>& block, Constants::GAMES id) {
    for (const Game& g : block)
        if (g.gameType == id) return true;
    return false;
}

std::string QueueLogLine(Cat category, const std::vector<Game>& queue) {
    std::string line = "QUEUE: " + ::ToString(category) + " ::";
    for (size_t i = 0; i < queue.size(); ++i) {
        if (i % kBlockSize == 0) line += "[[ ";
        line += ::ToString(queue[i].gameType) + ", ";
        if (i % kBlockSize == kBlockSize - 1) line += "]]\n";
    }
    return line;
}

}  // namespace

// Goes by the text of the id's name, as in FIND_BALLOONS, so renaming an id can change whether the
// limit of finds per block applies to it.
bool GameQueue::IsFindGame(Constants::GAMES game) {
    return ::ToString(game).find("FIND") != std::string::npos;
}

void GameQueue::ShuffleList(std::vector<Game>& list) {
    for (int n = static_cast<int>(list.size()); n >= 2; --n) {
        // The upper bound has to be exclusive: with four entries the first pass needs k in 0 to 3,
        // then swaps it with entry 3.
        const int k = RandomUtil::RandomIntInRange(0, n);
        std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
    }
}

int GameQueue::GetGameFromList(std::vector<Game>& gameList, const std::vector<Game>& excludeGames,
                               bool allowFindGame) {
    // Shuffling first makes the first match a random pick. It also reorders the caller's list, so
    // the returned position holds only until that list is shuffled or changed again.
    ShuffleList(gameList);
    for (size_t i = 0; i < gameList.size(); ++i) {
        const Game& g = gameList[i];
        if (InBlock(excludeGames, g.gameType)) continue;
        if (!allowFindGame && IsFindGame(g.gameType)) continue;
        return static_cast<int>(i);
    }
    return -1;
}

std::vector<Game>& GameQueue::TopicList(Cat category) {
    switch (category) {
        case Cat::MATH:
            return mathGames;
        case Cat::MISC:
            return miscGames;
        default:
            return readingGames;
    }
}

const std::vector<Game>& GameQueue::FirstPlayList(Cat category) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<Game> none;
    switch (category) {
        case Cat::READING:
            return firstRunReading;
        case Cat::MATH:
            return firstRunMath;
        case Cat::MISC:
            return firstRunMisc;
        case Cat::DEMO:
            return demoGames;
        default:
            return none;
    }
}

std::vector<Game> GameQueue::generatedNewWeightedQueue(Cat category, Constants::GAMES /*lastGame*/,
                                                       bool /*compareLastGame*/) {
    std::vector<Game>& source = TopicList(category);
    ShuffleList(source);

    std::vector<Game> eligible, notLow, high;
    for (const Game& g : source) {
        // A score equal to the value passes: with a value of 3, a score of 3 is kept and 2 is
        // dropped.
        if (KnackScore(g.knackControlType) < static_cast<float>(g.knackControlValue)) continue;
        // The three lists are separate copies and overlap: a HIGH entry sits in all three and can
        // be drawn up to three times per queue, a LOW entry only once. That is how the weights
        // work.
        eligible.push_back(g);
        if (g.frequency != Weight::LOW) notLow.push_back(g);
        if (g.frequency == Weight::HIGH) high.push_back(g);
    }
    ShuffleList(eligible);
    ShuffleList(notLow);
    ShuffleList(high);

    std::vector<Game> queue;
    for (;;) {
        std::vector<Game> block;
        int finds = 0;
        while (static_cast<int>(block.size()) < kBlockSize) {
            const int slot = static_cast<int>(block.size());
            std::vector<std::vector<Game>*> order;
            // The first two slots prefer HIGH games and fall back to the wider lists; the third
            // leaves out the HIGH list, and the fourth draws from every eligible game.
            if (slot <= 1)
                order = {&high, &notLow, &eligible};
            else if (slot == 2)
                order = {&notLow, &eligible};
            else
                order = {&eligible};

            const bool findsAllowed = finds < kMaxFindsPerBlock;
            bool picked = false;
            for (std::vector<Game>* list : order) {
                const int at = GetGameFromList(*list, block, findsAllowed);
                if (at < 0) continue;
                // Copied before the erase, which shifts the list's entries. Only this list loses
                // the game, so its copies in the other lists can still fill later blocks.
                const Game chosen = (*list)[static_cast<size_t>(at)];
                list->erase(list->begin() + at);
                // Mixes the earlier picks before the new one is added, so the fourth pick, from
                // the widest list, stays last in its block.
                ShuffleList(block);
                block.push_back(chosen);
                if (IsFindGame(chosen.gameType)) ++finds;
                picked = true;
                break;
            }
            // The unfinished block is dropped, so the queue's length is a multiple of four. The
            // outer loop must end here, since each pick shortens one of the lists.
            if (!picked) {
                platform::Log::Info(QueueLogLine(category, queue));
                return queue;
            }
        }
        queue.insert(queue.end(), block.begin(), block.end());
    }
}

void GameQueue::Regenerate(Cat selectedCat, GeneratedQueue& queue) {
    queue.games = generatedNewWeightedQueue(selectedCat);
    queue.lastIndex = 0;
    if (queue.games.empty()) {
        // Too few eligible games for one block: play the topic's whole list rather than no run at all.
        platform::Log::Error("No weighted queue could be built for " + ::ToString(selectedCat) +
                             "; using the whole topic list");
        queue.games = TopicList(selectedCat);
    }
}

void GameQueue::TakeFromWeightedQueue(Cat selectedCat) {
    platform::Log::Info("building queue");
    GeneratedQueue& queue = weightedQueues[selectedCat];
    if (queue.lastIndex >= static_cast<int>(queue.games.size())) Regenerate(selectedCat, queue);
    for (int i = 0; i < gameRunLength; ++i) {
        // A run may cross from one queue into the next: with a six-game fallback list and runs of
        // four, the second run takes entries 4 and 5, then two from a new queue.
        if (queue.lastIndex >= static_cast<int>(queue.games.size())) Regenerate(selectedCat, queue);
        if (queue.games.empty()) {
            platform::Log::Error("The game list of " + ::ToString(selectedCat) + " is empty");
            return;
        }
        currentGames.push_back(queue.games[static_cast<size_t>(queue.lastIndex)].gameType);
        queue.lastIndex += 1;
    }
}

void GameQueue::SetQueue(Cat selectedCat) {
    currentGameCategory = selectedCat;
    // Only the active topic becomes random; the first-play check, the lists and the statistics
    // below still go by DEMO.
    if (selectedCat == Cat::DEMO) currentGameCategory = RandomUtil::RandomEnumValueRange<Cat>(3);
    currentGames.clear();
    currentGameInSeq = 0;
    isProgressiveQueue = false;

    GameManager* hub = GameManager::instance();
    const bool firstPlayOff = hub && hub->disableFirstPlayQueue;
    if (!IsFirstCategoryPlay(selectedCat) || firstPlayOff) {
        TakeFromWeightedQueue(selectedCat);
    } else {
        for (const Game& g : FirstPlayList(selectedCat)) {
            // A list shorter than the run length gives a shorter run, and an empty one makes
            // GetNextGame answer FINISHED at once.
            if (static_cast<int>(currentGames.size()) >= gameRunLength) break;
            currentGames.push_back(g.gameType);
        }
    }
    // Comes after the first-play check, so that check sees the statistics as they stood before
    // this run.
    UpdateCategoryStat(selectedCat);
}

Constants::GAMES GameQueue::GetNextGame() {
    if (currentGameInSeq < 0 || currentGameInSeq >= static_cast<int>(currentGames.size())) {
        return Constants::GAMES::FINISHED;
    }
    currentGame = currentGames[static_cast<size_t>(currentGameInSeq)];
    currentGameInSeq += 1;
    return currentGame;
}

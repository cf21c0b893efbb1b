// The run of games of the active topic.

#include "shell/GameQueue.h"

#include "core/RandomUtil.h"

void GameQueue::SetQueue(Constants::GAME_CATEGORIES selectedCat) {
    currentGameCategory = selectedCat;
    if (selectedCat == Constants::GAME_CATEGORIES::DEMO) {
        currentGameCategory = RandomUtil::RandomEnumValueRange<Constants::GAME_CATEGORIES>(3);
    }
}

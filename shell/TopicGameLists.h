#pragma once
// The game lists of the three topics and the fixed runs of a first play, as the first scene sets them
// on the queue.

#include "shell/GameQueue.h"

// Fills every topic list and first-play list of the queue (replacing what it held).
void LoadTopicGameLists(GameQueue& queue);

// The game list of a topic as the first scene sets it (empty for DEMO and NONE).
const std::vector<Game>& TopicGameList(Constants::GAME_CATEGORIES topic);

#pragma once
// The game lists of the three topics and the fixed runs of a first play, as the first scene sets them
// on the queue.

#include "shell/GameQueue.h"

// Fills every topic list and first-play list of the queue (replacing what it held).
void LoadTopicGameLists(GameQueue& queue);

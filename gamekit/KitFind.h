#pragma once
// Kept for code written before gamekit/GameContext.h: the quiet manager lookup lives there now.

#include "gamekit/GameContext.h"

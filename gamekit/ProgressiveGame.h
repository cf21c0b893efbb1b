#pragma once
// A game made of steps of other games. Only its settings exist; nothing reads them yet.

#include <string>
#include <vector>

#include "gamekit/BaseGame.h"

class ProgressiveGame : public BaseGame {
public:
    int numSteps = 4;
    bool multiGameType = false;      // the steps mix game types
    std::vector<std::string> games;  // template keys of the steps' games
    bool fixedGameOrder = false;
};

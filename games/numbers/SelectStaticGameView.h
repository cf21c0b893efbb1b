#pragma once
// What the tap-the-tiles game shows that a player reads: its tiles and the right ones tapped.

#include <vector>

#include "platform/scene/Ref.h"

class GameTile;

struct SelectStaticGameView {
    std::vector<platform::Ref<GameTile>> answerTiles;
    int correctAnswersSelected = 0;
};

#pragma once
// What connect-the-dots shows that a player reads: its dots, the dot to join next and how many dots
// stand in place.

#include <vector>

#include "platform/scene/Ref.h"

class ConnectTheDotsObject;

struct ConnectTheDotsView {
    std::vector<platform::Ref<ConnectTheDotsObject>> connectTiles;
    int activeTileInd = 0;
    int tilesPositioned = 0;
};

#pragma once
// What connect-the-dots shows that a player reads: its dots, the dot to join next, how many dots stand
// in place, the figure laid out and the picture it reveals.

#include <vector>

#include "games/shapes/ConnectTheDotsLayout.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"

class ConnectTheDotsObject;

struct ConnectTheDotsView {
    platform::Ref<platform::SpriteRenderer> targetSprite;
    ConnectTheDotsLayout activeLayout;
    std::vector<platform::Ref<ConnectTheDotsObject>> connectTiles;
    int activeTileInd = 0;
    int tilesPositioned = 0;
};

#pragma once
// What core's drag, sound and sound-trigger parts ask of an answer tile, which the kit defines above
// core: the kit registers the calls from a static initialiser (gamekit/GameTile.cpp), so core never
// includes the kit. A call left empty stands for a build without tiles.

#include <functional>
#include <string>

class GameTile;
namespace platform {
class GameObject;
}

struct TileCalls {
    // The tile on the object, or null.
    std::function<GameTile*(platform::GameObject* go)> tileOn;
    // The value a tile speaks and shows.
    std::function<std::string(GameTile* tile)> stringValue;
    // The tile's own sound for `value` (its value when empty).
    std::function<void(GameTile* tile, const std::string& value)> playTileSound;
    // Stops the tile's glide home where it is, when one is under way.
    std::function<void(GameTile* tile)> stopGlideHome;
};

const TileCalls& tileCalls();
// The tile on the object through the registered call; null when there is none or no call.
GameTile* TileOn(platform::GameObject* go);

struct TileCallsRegistration {
    explicit TileCallsRegistration(TileCalls calls);
};

// The tile calls as the kit registered them.
#include "core/TileCalls.h"

#include <utility>

namespace {
TileCalls& Registered() {
    static TileCalls calls;
    return calls;
}
}  // namespace

const TileCalls& tileCalls() { return Registered(); }

GameTile* TileOn(platform::GameObject* go) {
    const auto& tileOn = tileCalls().tileOn;
    return go && tileOn ? tileOn(go) : nullptr;
}

TileCallsRegistration::TileCallsRegistration(TileCalls calls) { Registered() = std::move(calls); }

// The plain answer tile: home position, the glide home and speaking a given value.

#include "gamekit/GameTile.h"

#include <cmath>

#include "core/TileCalls.h"
#include "gamekit/KitServices.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenShortcuts.h"

namespace {
// Core's drag, sound and sound-trigger parts reach the tile through these.
const TileCallsRegistration kTileCalls{{
    .tileOn = [](platform::GameObject* go) { return go->GetComponent<GameTile>(); },
    .stringValue = [](GameTile* tile) { return tile->GetStringValue(); },
    .playTileSound = [](GameTile* tile, const std::string& value) { tile->PlayTileSound(value); },
    .stopGlideHome =
        [](GameTile* tile) {
            if (tile->resetTween.IsActive()) tile->resetTween.Kill();
        },
}};
}  // namespace

void GameTile::Awake() {
    if (defaultInitial) homePosition = transform()->localPosition();
}

std::string GameTile::GetStringValue() { return {}; }

void GameTile::SetValue(int /*n*/, bool /*correct*/) {}

void GameTile::SetValue(int /*equationLeft*/, int /*equationRight*/, char /*equationOperator*/,
                        bool /*correct*/) {}

void GameTile::SetValue(const std::string& /*s*/, bool /*correct*/, Callback /*callback*/) {}

void GameTile::SetValue(char /*s*/, bool /*correct*/) {}

void GameTile::DoResetPosition(Callback onComplete) {
    // The home is local but the distance is measured from the world position, as the games expect
    // for tiles that sit at the root of their game.
    const platform::Vector3 here = transform()->position();
    const float dx = homePosition.x - here.x;
    const float dy = homePosition.y - here.y;
    const float duration = kResetSecondsPerUnit * std::sqrt(dx * dx + dy * dy);
    resetTween.Kill();
    if (duration <= 0.0f) {
        transform()->SetLocalPosition(homePosition);
        resetTween = platform::Tween{};
        if (onComplete) onComplete();
        return;
    }
    resetTween = platform::DOLocalMove(transform(), homePosition, duration);
    if (onComplete) resetTween.OnComplete(std::move(onComplete));
}

void GameTile::PlayTileSound(const std::string& value) {
    if (value.empty()) {
        platform::Log::Warning("PlayTileSound called with no file name");
        return;
    }
    PlayVoiceKey(kit::services().voiceFileName(value));
}

void GameTile::PlayTouchSound() { kit::services().playDragPickUp(); }

void GameTile::PlayVoiceKey(const std::string& key) {
    kit::services().playOneShot(key, 1.0f, nullptr, 0.0f, 1.0f);
}

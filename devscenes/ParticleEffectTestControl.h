#pragma once
// Beside a draggable tile of the effects demo: the effect it shows while it is dragged, and how that
// effect sits under the tile.

#include <string>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class ParticleEffectTestControl : public platform::Component {
public:
    std::string startPrefab;  // template key of the effect shown while dragged
    std::string stopPrefab;   // kept for the scene; nothing reads it
    float fxscale = 1.0f;
    platform::Vector3 fxRotate;  // local Euler angles, degrees
    float zshift = 1.0f;         // local z of the effect under the tile
};

#pragma once
// Turning a 2D vector about the view axis.

#include <cmath>

#include "platform/math/Math.h"

class Vector2Extension {
public:
    // Counter-clockwise for positive angles.
    static platform::Vector2 Rotate(platform::Vector2 v, float degrees) {
        const float a = degrees * platform::Mathf::PI / 180.0f;
        const float c = std::cos(a), s = std::sin(a);
        return {v.x * c - v.y * s, v.x * s + v.y * c};
    }
};

#pragma once
// A critter of the maze and the goal it runs to, with where the goal ends up beside it at the end.

#include <string>

#include "platform/math/Math.h"

struct MazeCritterGroup {
    std::string critter;  // template key; the template carries a Critter
    std::string target;   // template key of its goal
    platform::Vector2 targetPosOffset;
    float targetRotation = 0.0f;  // degrees about the view axis at the end
};

#pragma once
// The three characters' standing poses: layers, sprites and placements as their drawings give them, and
// where each figure stands in its drawings' units.

#include <span>

namespace rigs {

enum class Role { Face, Head, ArmR, ArmL, HandR, HandL, LegR, LegL, FootR, FootL, Body, Other };

struct RigLayer {
    int order;
    const char* name;
    Role role;
    const char* sprite;
    float x, y, scaleX, scaleY;  // rest placement as the builder takes it
};

struct Rig {
    const char* monkey;  // "tobble", "quenna", "ferrick"
    std::span<const RigLayer> layers;
    float height;   // figure height in its own units, feet to top of head
    float feetY;    // where the feet stand
    float centerX;  // the figure's middle
};

const Rig& Tobble();
const Rig& Quenna();
const Rig& Ferrick();

}  // namespace rigs

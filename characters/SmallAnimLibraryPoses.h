#pragma once
// Art overlay of the small libraries: keyframe and tween poses. Authored placeholders until the real
// art's transforms replace them; the structure (what each layer shows when) lives elsewhere.

#include <span>

#include "characters/AnimTable.h"

namespace smallposes {
std::span<const animtable::Pose> NumberBlock();
std::span<const animtable::Pose> ShapeFace();
std::span<const animtable::Pose> KvrtTobble();
std::span<const animtable::Pose> Clothes2();
std::span<const animtable::Pose> ClothingDemo();
}  // namespace smallposes

#pragma once
// Art overlay of the small libraries: keyframe and tween poses; the structure (what each layer shows
// when) lives in SmallAnimLibraries.cpp.

#include <span>

#include "characters/AnimTable.h"

namespace smallposes {
std::span<const animtable::Pose> NumberBlock();
std::span<const animtable::Pose> ShapeFace();
std::span<const animtable::Pose> KvrtTobble();
// The gesture set's tweens that do not run from one keyframe pose to the next.
std::span<const animtable::Tween> KvrtTobbleTweens();
std::span<const animtable::Pose> Clothes2();
std::span<const animtable::Pose> ClothingDemo();
}  // namespace smallposes

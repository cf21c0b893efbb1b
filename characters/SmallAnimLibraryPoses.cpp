// Art for the small libraries: where each layer sits, and the poses its tweens move between. Values are
// as the builder takes them (rotation clockwise). The first character's gesture set and walk are written
// by scripts/animdata/small.py (animdata/small/SmallArt.cpp).
#include "characters/SmallAnimLibraryPoses.h"

using animtable::Pose;

namespace smallposes {
namespace {

// clang-format off

constexpr Pose kNumberBlock[] = {
    {1, 0, 0.0f, 0.05f, 0.9f, 0.9f},
    {1, 28, 0.0f, 0.05f, -0.9f, 0.9f},  // the look to the other side is the same drawing mirrored
    {1, 44, 0.0f, 0.05f, 0.9f, 0.9f},
    {1, 46, 0.0f, -0.12f, 0.9f, 0.9f},  // the disappointed face hangs lower
    {1, 47, 0.0f, 0.05f, 0.9f, 0.9f},
};

constexpr Pose kShapeFace[] = {
    {1, 0, 0.0f, 0.1f},
    {1, 28, 0.0f, 0.1f, -1.0f, 1.0f},
    {1, 44, 0.0f, 0.1f},
    {1, 46, 0.0f, -0.05f},
    {1, 47, 0.0f, 0.1f},
};

// clang-format off
// The clothing pose stands like the first character's rest pose; the clothes sit on it: the hat's brim a
// little into the crown of the head, collar, sleeve and shirt from the neck and shoulder, the pants from
// the hips.
constexpr Pose kClothes2[] = {
    {1, 0, -4.956f, -0.2f},   {2, 0, -4.956f, -0.2f},   {3, 0, -4.956f, -0.2f},
    {4, 0, -5.6005f, -1.148f}, {5, 0, -6.138f, 0.2045f, 1.284f, 1.284f},
    {6, 0, -4.955f, -1.7f},   {7, 0, -4.955f, -1.7f},   {8, 0, -5.25f, -1.86f}, {9, 0, -5.25f, -1.86f},
    {10, 0, -5.2195f, -2.6595f, -1.0f, 1.0f}, {11, 0, -5.249f, -1.9155f, -1.0f, 1.0f},
    {12, 0, -4.6935f, -2.6595f}, {13, 0, -4.663f, -1.9155f},
    {14, 0, -4.955f, -1.74f}, {15, 0, -4.955f, -1.74f}, {16, 0, -4.955f, -2.36f}, {17, 0, -4.955f, -2.36f},
    {18, 0, -4.555f, -2.6525f, -1.0f, 1.0f}, {19, 0, -5.349f, -2.6525f},
    {20, 0, -5.605f, -3.1235f}, {21, 0, -5.2855f, -1.9425f, 1.284f, 1.284f},
};

// clang-format on

}  // namespace

std::span<const Pose> NumberBlock() { return kNumberBlock; }
std::span<const Pose> ShapeFace() { return kShapeFace; }
std::span<const Pose> Clothes2() { return kClothes2; }

}  // namespace smallposes

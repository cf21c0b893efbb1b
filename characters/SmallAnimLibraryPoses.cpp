// Placeholder art for the small libraries: where each layer sits, and the poses its tweens move between.
// Values are as the builder takes them (rotation clockwise); replace with the real art's transforms.
#include "characters/SmallAnimLibraryPoses.h"

#include <vector>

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

// Rest pose of the face-and-gesture figure, layer by layer (order 1..9).
constexpr Pose kKvrtRest[] = {
    {1, 0, 0.62f, -0.42f}, {2, 0, -0.62f, -0.42f}, {3, 0, 0.0f, 0.85f},  {4, 0, 0.0f, 1.15f},
    {5, 0, 0.0f, 1.05f},   {6, 0, 0.0f, 0.0f},     {7, 0, -0.45f, 0.1f}, {8, 0, 0.45f, 0.1f, -1.0f, 1.0f},
    {9, 0, 0.55f, -0.3f},
};

// clang-format on

std::vector<Pose> BuildKvrt() {
    std::vector<Pose> out(std::begin(kKvrtRest), std::end(kKvrtRest));
    auto at = [&](int layer, int frame, float dx, float dy, float rot) {
        const Pose& r = kKvrtRest[layer - 1];
        out.push_back({layer, frame, r.x + dx, r.y + dy, r.scaleX, r.scaleY, rot});
    };
    // Thinking: the hand rises to the chin and taps; the head tilts, the rest settles.
    at(1, 41, -0.45f, 0.95f, -25.0f);
    at(1, 50, -0.45f, 1.0f, -20.0f);
    at(1, 56, -0.45f, 1.0f, -20.0f);
    for (int layer = 2; layer <= 9; ++layer)
        at(layer, 41, 0.0f, layer == 5 ? 0.04f : 0.0f, layer == 5 ? 8.0f : 0.0f);
    for (int layer = 2; layer <= 9; ++layer) at(layer, 56, 0.0f, 0.0f, 0.0f);
    // Idea: the hand shoots up with a finger raised.
    at(1, 60, -0.3f, 1.4f, -10.0f);
    at(1, 65, -0.2f, 1.7f, 0.0f);
    for (int layer = 2; layer <= 9; ++layer) at(layer, 60, 0.0f, 0.08f, 0.0f);
    for (int layer = 1; layer <= 9; ++layer) at(layer, 67, 0.0f, 0.0f, 0.0f);
    // Cheer and big cheer: the upper body hops.
    for (int layer = 5; layer <= 9; ++layer) {
        at(layer, 71, 0.0f, 0.25f, 0.0f);
        at(layer, 74, 0.0f, 0.0f, 0.0f);
        at(layer, 78, 0.0f, 0.3f, 0.0f);
        at(layer, 84, 0.0f, 0.0f, 0.0f);
        at(layer, 90, 0.0f, 0.3f, 0.0f);
        at(layer, 94, 0.0f, 0.0f, 0.0f);
    }
    return out;
}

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

std::vector<Pose> BuildClothingDemo() {
    std::vector<Pose> out;
    // Fixed parts.
    const Pose fixed[] = {
        {10, 0, 0.05f, 1.1f}, {11, 0, 0.0f, -0.45f}, {12, 0, 0.0f, -0.45f},
        {13, 0, 0.0f, 0.0f},  {14, 0, 0.5f, -0.35f}, {15, 0, 0.55f, -0.35f},
    };
    out.insert(out.end(), std::begin(fixed), std::end(fixed));
    // Legs and arms swing through one stride over the 18 frames.
    for (int f = 0; f < 18; ++f) {
        const float phase = static_cast<float>(f) / 18.0f;
        const float swing = phase < 0.5f ? (phase * 4.0f - 1.0f) : (3.0f - phase * 4.0f);  // -1..1..-1
        const float lift = f % 9 < 4 ? 0.04f : 0.0f;
        for (int layer : {1, 2, 3, 5, 6, 7})
            out.push_back({layer, f, -0.18f, -0.7f + lift, 1, 1, -20.0f * swing});
        out.push_back({4, f, -0.18f - 0.25f * swing, -1.1f + lift});
        for (int layer : {17, 18}) out.push_back({layer, f, 0.18f, -0.7f, 1, 1, 20.0f * swing});
        out.push_back({19, f, 0.18f + 0.25f * swing, -1.1f});
        out.push_back({8, f, -0.45f, 0.1f, 1, 1, 25.0f * swing});
        out.push_back({9, f, -0.5f - 0.2f * swing, -0.35f});
        out.push_back({16, f, 0.45f, 0.1f, 1, 1, -25.0f * swing});
    }
    return out;
}

}  // namespace

std::span<const Pose> NumberBlock() { return kNumberBlock; }
std::span<const Pose> ShapeFace() { return kShapeFace; }
std::span<const Pose> KvrtTobble() {
    static const std::vector<Pose> poses = BuildKvrt();
    return poses;
}
std::span<const Pose> Clothes2() { return kClothes2; }
std::span<const Pose> ClothingDemo() {
    static const std::vector<Pose> poses = BuildClothingDemo();
    return poses;
}

}  // namespace smallposes

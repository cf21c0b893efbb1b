#pragma once
// Colour over a 0..1 range from colour keys and alpha keys, linearly blended (lines, particles).

#include <vector>

#include "platform/math/Math.h"

namespace platform {

class Gradient {
public:
    struct ColorKey {
        Color color;
        float time = 0;
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
    };

    Gradient() = default;
    // Two-colour gradient from a to b (alpha included).
    static Gradient Between(Color a, Color b);
    static Gradient Constant(Color c) { return Between(c, c); }

    void SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
    const std::vector<ColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<AlphaKey>& alphaKeys() const { return alphaKeys_; }
    Color Evaluate(float t) const;

private:
    std::vector<ColorKey> colorKeys_{{Color::White(), 0}, {Color::White(), 1}};
    std::vector<AlphaKey> alphaKeys_{{1, 0}, {1, 1}};
};

}  // namespace platform

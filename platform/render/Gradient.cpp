// Gradient evaluation.
#include "platform/render/Gradient.h"

#include <algorithm>

namespace platform {

// Builds and samples a gradient whose colour and alpha have separate key lists. SetKeys leaves
// both lists non-empty and sorted by time, and Evaluate relies on that when it samples each list.
Gradient Gradient::Between(Color a, Color b) {
    Gradient g;
    g.SetKeys({{a, 0}, {b, 1}}, {{a.a, 0}, {b.a, 1}});
    return g;
}

void Gradient::SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    if (colorKeys.empty()) colorKeys = {{Color::White(), 0}};
    if (alphaKeys.empty()) alphaKeys = {{1, 0}};
    // Keys that share a time keep the order they were given in, so two keys at 0.5 make a hard
    // step from the first to the second.
    std::stable_sort(colorKeys.begin(), colorKeys.end(), [](auto& x, auto& y) { return x.time < y.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](auto& x, auto& y) { return x.time < y.time; });
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

namespace {
template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float t, Get get) {
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            // Keys at 0.2 and 0.6 sampled at 0.3 give f = 0.25.
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
        }
    }
    return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    Color c = Sample(colorKeys_, t, [](const ColorKey& k) { return k.color; });
    // The alpha list replaces whatever alpha the colour keys carried.
    c.a = Sample(alphaKeys_, t, [](const AlphaKey& k) { return k.alpha; });
    return c;
}

}  // namespace platform

#pragma once
// How a renderer draws: main texture with its scale and offset, a tint, and named float values that
// renderers read (e.g. "SkewX" shears sprites) or that game code keeps for its own use ("TimeOffset").

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/math/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"

namespace platform {

class Material {
public:
    explicit Material(std::string name = "Material") : name(std::move(name)) {}
    static std::shared_ptr<Material> Create(std::string name = "Material") {
        return std::make_shared<Material>(std::move(name));
    }
    // A separate copy (renderers hand these out so one object's change does not touch the others).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    // 0 (no warning) when the property was never set, as shaders read unset values.
    float GetFloat(const std::string& property) const {
        auto it = floats_.find(property);
        return it == floats_.end() ? 0.0f : it->second;
    }
    bool HasProperty(const std::string& property) const { return floats_.count(property) != 0; }

    std::string name;
    Color color = Color::White();          // multiplies the renderer's own colour
    std::shared_ptr<Texture> mainTexture;  // used by renderers that have no sprite of their own
    Vector2 mainTextureScale{1, 1};
    Vector2 mainTextureOffset{0, 0};
    BlendMode blend = BlendMode::Alpha;  // additive for glows and sparks

private:
    std::unordered_map<std::string, float> floats_;
};

}  // namespace platform

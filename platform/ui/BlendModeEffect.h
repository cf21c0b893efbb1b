#pragma once
// Marks a sprite as drawn with a blend mode (watercolour backgrounds, glows). Screens look for it
// to sort such sprites; while enabled it sets the blend of the sprite's renderer where the draw
// list has that blend (Additive), and Normal otherwise.

#include "platform/scene/Component.h"

namespace platform {

enum class BlendEffectMode { Normal, Additive, Multiply, Screen };

class BlendModeEffect : public Component {
public:
    BlendEffectMode blendMode = BlendEffectMode::Normal;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Apply(bool on);
    BlendEffectMode applied_ = BlendEffectMode::Normal;
};

}  // namespace platform

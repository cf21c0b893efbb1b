#pragma once
// Sets the scale of a screen-space canvas from the screen size: a constant factor, or scaling a
// reference resolution to the screen, matching its width, its height or a blend of the two.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace platform::ui {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;  // ConstantPixelSize
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height; in between blends them (on a log scale).
    float matchWidthOrHeight = 0.0f;

    // The canvas scale for a screen of this size in pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;
};

}  // namespace platform::ui

#pragma once
// A thick line through points (world or local space) with widths and colours along its length,
// optionally closed. Textures repeat along the line in tile mode (one repeat per 1 / scale units).

#include <vector>

#include "platform/render/Gradient.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace platform {

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    Gradient colorGradient;
    LineTextureMode textureMode = LineTextureMode::Stretch;
    // Multiplied with the material's mainTextureScale; x runs along the line.
    Vector2 textureScale{1, 1};
    std::shared_ptr<Texture> texture;  // null: the material's main texture, else plain white

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 p);  // out of range logs a warning
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
    const std::vector<Vector3>& positions() const { return positions_; }

    Color startColor() const { return colorGradient.Evaluate(0); }
    Color endColor() const { return colorGradient.Evaluate(1); }
    void SetStartColor(Color c);
    void SetEndColor(Color c);
    void SetColors(Color start, Color end) { colorGradient = Gradient::Between(start, end); }

    Bounds bounds() const override;
    void Draw(DrawList& list, const DrawItemDesc& base) override;

private:
    std::vector<Vector3> WorldPoints() const;
    std::vector<Vector3> positions_;
};

}  // namespace platform

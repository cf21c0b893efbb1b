#pragma once
// Authoring aid: draws line segments through consecutive points, in dark grey with round ends, in the
// object's space. No step of the game adds segments to it, so in play it draws nothing.

#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

class TraceGameDraw : public platform::Renderer {
public:
    static constexpr float kMinPointGap = 0.1f;  // a later point must lie farther than this from the last
    static constexpr float kLineThickness = 0.5f;
    static constexpr platform::Color kLineColor{0.1f, 0.1f, 0.1f, 1.0f};

    struct LineSegment {
        std::vector<platform::Vector2> points;
        void AddPoint(float x, float y);
    };

    // One line to draw, in world space.
    struct DrawnLine {
        platform::Vector3 from, to;
        float thickness = kLineThickness;
        platform::Color color = kLineColor;
    };

    std::optional<std::vector<LineSegment>> lines;  // made on first use

    void AddNewSegment();
    LineSegment& GetCurrentSegment();
    void AddPoint(float x, float y);
    void ReplaceLastPoint(float x, float y);

    // The lines this drawer gives the camera: none without segments, a camera, or when the camera does
    // not see the object's layer.
    std::vector<DrawnLine> DrawShapes(const platform::Camera* camera) const;

    void Draw(platform::DrawList& list, const platform::DrawItemDesc& base) override;
};

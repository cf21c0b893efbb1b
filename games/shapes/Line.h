#pragma once
// A polyline that grows point by point through a line renderer; each stroke of a tracing figure starts
// one.

#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Gradient.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Line : public platform::Component {
public:
    static constexpr const char* kTemplate = "TraceLine";

    platform::Ref<platform::LineRenderer> lineRenderer;
    std::vector<platform::Vector2> points;
    int pointsCount = 0;
    float pointsMinDistance = 0.1f;

    // Skipped when closer than pointsMinDistance to the last point (the first point always goes in).
    void AddPoint(platform::Vector2 newPoint);
    // The origin, with a warning, while the line has no point.
    platform::Vector2 GetLastPoint() const;
    void SetLineColor(const platform::Gradient& colorGradient);
    void SetPointsMinDistance(float distance) { pointsMinDistance = distance; }
    void SetLineWidth(float width);
};

// A growing polyline and the plain template each stroke of a figure starts.

#include "games/shapes/Line.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"

// Grows a polyline point by point and copies each accepted point to a line renderer, which
// GetLastPoint later reads back. pointsCount ties the two together: it rises with the list and
// sets the renderer's position count. The template at the end joins a Line to its renderer; a Line
// without one still records points but shows nothing.
void Line::AddPoint(platform::Vector2 newPoint) {
    // The distance is measured from the last kept point, so small moves add up: after (0, 0), a
    // point at (0.05, 0) is dropped but one at (0.15, 0) goes in.
    if (pointsCount > 0 && !points.empty() &&
        platform::Vector2::Distance(points.back(), newPoint) < pointsMinDistance) {
        return;
    }
    points.push_back(newPoint);
    pointsCount += 1;
    if (platform::LineRenderer* renderer = lineRenderer.get()) {
        // The count is raised first so that index pointsCount - 1 exists when its position is set.
        renderer->SetPositionCount(pointsCount);
        renderer->SetPosition(pointsCount - 1, platform::Vector3(newPoint.x, newPoint.y, 0.0f));
    }
}

platform::Vector2 Line::GetLastPoint() const {
    platform::LineRenderer* renderer = lineRenderer.get();
    // The count can exceed the renderer's when points were added before a renderer was attached,
    // so reading the index unchecked could go out of range.
    if (!renderer || pointsCount <= 0 || pointsCount > renderer->positionCount()) {
        platform::Log::Warning("Line " + name() + " has no last point");
        return {};
    }
    const platform::Vector3 p = renderer->GetPosition(pointsCount - 1);
    return {p.x, p.y};
}

void Line::SetLineColor(const platform::Gradient& colorGradient) {
    if (platform::LineRenderer* renderer = lineRenderer.get()) renderer->colorGradient = colorGradient;
}

void Line::SetLineWidth(float width) {
    if (platform::LineRenderer* renderer = lineRenderer.get()) {
        renderer->startWidth = width;
        renderer->endWidth = width;
    }
}

namespace {
platform::GameObject* BuildLine(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(Line::kTemplate, parent);
    auto* renderer = root->AddComponent<platform::LineRenderer>();
    // Points are taken as world coordinates, so the parent's position and scale do not shift the
    // drawn line.
    renderer->useWorldSpace = true;
    renderer->startWidth = renderer->endWidth = 0.2f;
    renderer->sortingOrder = 3;
    auto* line = root->AddComponent<Line>();
    line->lineRenderer = renderer;
    return root;
}

const platform::TemplateRegistrar kLineTemplate(Line::kTemplate, BuildLine);
}  // namespace

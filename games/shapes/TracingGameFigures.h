#pragma once
// The tracing figures: one template per target ("trace_0".."trace_9", "trace_a".."trace_z" and one per
// shape name), each the strokes of its digit, letter or shape in the order a child is taught to write
// them, over the figure's outline and its filled copy.

#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tracefigures {

enum class StrokeKind { Curve, Line };  // a smooth curve through its anchors, or straight pieces

struct StrokeData {
    StrokeKind kind = StrokeKind::Curve;
    std::vector<platform::Vector2> anchors;  // in the figure's local units
};

// A figure root with its TraceableObject and one stroke object per entry, each with its control points
// laid; the caller adds the outline objects. The strokes sit under one "Strokes" object, so the resolve
// can move them all with the filled figure.
platform::GameObject* BuildFigure(const std::string& name, platform::Transform* parent,
                                  const std::vector<StrokeData>& strokes);

// The targets that have a figure, in key order: digits, letters, then shape names.
std::vector<std::string> Targets();
// The stroke count of a target's figure, 0 for a target without one.
int StrokeCountOf(const std::string& target);

}  // namespace tracefigures

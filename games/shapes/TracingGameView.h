#pragma once
// What the tracing game shows that a player reads: the figure and its key, the tracer, its scale when
// shown, and whether the hand is showing the stroke.

#include <string>

#include "platform/scene/Ref.h"

class DragTracer;
class TraceableObject;

struct TracingGameView {
    std::string traceablePrefabPrefix = "trace_";
    platform::Ref<TraceableObject> targetObject;
    std::string targetString;
    float tracerScaleTarget = 2.0f;
    bool showingTutorial = false;
    platform::Ref<DragTracer> tracer;  // template
    // The figure key of the chosen target ("trace_" followed by it).
    std::string FigureKey() const { return traceablePrefabPrefix + targetString; }
};

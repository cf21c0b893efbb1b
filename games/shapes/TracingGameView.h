#pragma once
// What the tracing game shows that a player reads (the figure and its key, the tracer, its scale when
// shown, whether the hand is showing the stroke), and what the figure draws with: the paint blotch, the
// figure's colour and the particles. The game derives from it, so this header needs no game base.

#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Ref.h"

class DragTracer;
namespace platform {
class ParticleSystem;
}
class TraceableObject;

struct TracingGameView {
    std::string traceablePrefabPrefix = "trace_";
    std::vector<std::string> miscTracerTags;  // template: the figures the shapes topic picks from
    platform::Ref<TraceableObject> targetObject;
    std::string targetString;
    float tracerScaleTarget = 2.0f;
    bool showingTutorial = false;
    platform::Ref<DragTracer> tracer;  // template
    std::string traceDrawPrefab;       // template key of the paint blotch
    platform::Color targetColor;
    std::vector<platform::Ref<platform::ParticleSystem>> particlesResolve;  // template
    platform::Ref<platform::ParticleSystem> particlesTrace;                 // template
    // The figure key of the chosen target ("trace_" followed by it).
    std::string FigureKey() const { return traceablePrefabPrefix + targetString; }
};

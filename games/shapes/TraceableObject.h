#pragma once
// A tracing figure: the strokes of one letter, digit or shape, traced in order with the tracer. Control
// points lie along every stroke; paint blotches are laid on them as the tracer passes; a finished stroke
// hops the tracer to the next one, and the last one calls the figure's completion callback once.

#include <functional>
#include <string>
#include <vector>

#include "platform/geom/BezierPath.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class Draggable;
class DragTracer;
class Line;
class TracerControlPoint;
class TracingGameView;
namespace kit {
class Game;
}

// One stroke: a Bezier path in its object's own units, placed in the world by the object's transform.
// Distances along it and its length are in those unscaled units; points come back in world space.
class StrokePath : public platform::Component {
public:
    platform::BezierPath path;

    float length() const { return path.length(); }
    const std::vector<platform::Vector2>& localVertices() const { return path.vertices(); }
    bool isClosedLoop() const { return path.isClosed(); }
    // Wraps past the end.
    platform::Vector3 GetPointAtDistance(float distance) const;
    float GetClosestDistanceAlongPath(platform::Vector3 worldPoint) const;
    platform::Vector3 GetClosestPointOnPath(platform::Vector3 worldPoint) const;
};

class TraceableObject : public platform::Component {
public:
    using Action = std::function<void()>;

    // The control points of one stroke, in order along it; the first at distance 0.
    struct VertList {
        std::vector<platform::Ref<platform::Transform>> verts;
    };
    struct CurvePointLists {
        std::vector<VertList> verts;  // one per stroke
    };

    static constexpr float kControlPointSpacing = 0.15f;  // along the stroke, in its own units
    static constexpr float kTracerDepth = -1.0f;
    static constexpr float kLineDepth = -1.0f;
    static constexpr float kHopReleaseDistance = 0.75f;  // world units from the tracer to the next start
    static constexpr float kHopSecondsPerUnit = 0.1f;
    static constexpr int kMaxHitJump = 10;  // overall indices between two accepted hits
    static constexpr int kMinControlPoints = 3;
    static constexpr const char* kPraiseVoice = "v_praise_perfect_tracing_1";

    // ---- fields, in their order
    platform::Ref<kit::Game> parentGame;
    std::string TracePointPrefab;  // template key of a control point
    std::vector<platform::Ref<StrokePath>> curves;
    CurvePointLists shapeVerts;
    platform::Ref<StrokePath> activePath;
    std::vector<platform::Ref<platform::GameObject>> pathParents;
    platform::Ref<TracerControlPoint> activeControlPoint;
    int activeControlPointInd = 0;
    int lastControlPointOverallIndex = 0;
    int activePathInd = 0;
    std::string linePrefab;  // template key of a Line
    Action shapeCompleteCallback;
    platform::Ref<platform::GameObject> objectOutline;
    platform::Ref<platform::GameObject> objectOutlineFilled;
    std::vector<platform::Ref<platform::GameObject>> blotches;
    platform::Ref<Line> currentLine;
    bool isDragging = false;
    int lastDrawnShape = 0;
    bool particlesStarted = false;
    bool finalShapeStarted = false;
    bool shapeCompleting = false;
    bool resolveParticlesRunning = false;

    void HandleControlPointHit(TracerControlPoint* ptHit);
    void CheckActiveNode(float percentageComplete);
    void ForceShapeComplete(Draggable* tracer);
    void SetNextCurve();
    void SetNextPointActive();
    void ActivateCurrentCurve();
    void DeactivateCurve(int pathInd);
    void backFillPath();
    void AnimateCurveEnd(Action onComplete);
    void ShapeComplete();
    void OnDragStart(Draggable* tracer);
    void OnDragRelease(Draggable* tracer);
    void CleanupEventListeners();
    void StartResolveParticles();
    void StopResolveParticles();
    platform::Vector3 GetRandomPoint() const;
    platform::Routine particlesCo();
    void HandleTracerRelease() {}

    // ---- authoring
    void BuildPointsFromCurves();
    void BuildCurvesFromPoints();
    static void generatePoints(platform::Vector2 from, platform::Vector2 to, platform::Vector2* result,
                               int chunkAmount);

    // ---- the rest
    // Empty when the figure can be traced; otherwise what is wrong with it (a stroke without three
    // control points, lists of different lengths, a point without its component).
    std::string Validate() const;
    // The control points of a stroke that still exist, in order (none for an index out of range).
    std::vector<TracerControlPoint*> PointsOf(int pathInd) const;
    int PointCount(int pathInd) const;
    int StrokeCount() const { return static_cast<int>(curves.size()); }
    bool IsLastStroke() const { return activePathInd >= StrokeCount() - 1; }
    // Set once the completion callback has run; nothing is traced after that.
    bool IsComplete() const { return complete_; }
    DragTracer* Tracer() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The tracing game the figure belongs to, as far as the figure reads it; null before Start.
    TracingGameView* ParentView() const;
    void LayBlotch(platform::Vector3 point);
    void CompleteStrokeByRelease(int n, int k);
    void MakeLine();
    // The tracer's last accepted position becomes the start of the active stroke, so a release before
    // any move measures nothing of an earlier stroke.
    void PlaceTracerPosAtStrokeStart();
    void StopTraceParticles();
    void PlayTraceParticles();

    bool started_ = false;
    bool complete_ = false;
    bool listening_ = false;
};

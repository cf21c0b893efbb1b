// The tracing figure: set-up, the progress of the active point, hits, blotches, releases, hops between
// strokes, completion, the resolve particles and the authoring step that lays the control points.

#include "games/shapes/TraceableObject.h"

#include <cmath>

#include "characters/MonkeyController.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "core/RandomUtil.h"
#include "gamekit/Game.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitServices.h"
#include "games/shapes/DragTracer.h"
#include "games/shapes/Line.h"
#include "games/shapes/TracerControlPoint.h"
#include "games/shapes/TracingGameView.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/tween/TweenShortcuts.h"

using platform::Vector2;
using platform::Vector3;

namespace {

Vector2 Flat(Vector3 p) { return {p.x, p.y}; }

// Ignores depth, so a tracer held at another z than the points does not count as farther away: (0,
// 0, 5) and (3, 4, -1) are 5 apart.
float PlaneDistance(Vector3 a, Vector3 b) { return Vector2::Distance(Flat(a), Flat(b)); }

// Round half to even, as the praise point is picked.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

// ---- the stroke ----

Vector3 StrokePath::GetPointAtDistance(float distance) const {
    // Loop wraps a distance beyond the end back to the start: on a path 10 long, 12 gives the
    // point at 2.
    const Vector2 p = path.GetPointAtDistance(distance, platform::EndOfPathInstruction::Loop);
    return transform()->TransformPoint(Vector3(p.x, p.y, 0.0f));
}

float StrokePath::GetClosestDistanceAlongPath(Vector3 worldPoint) const {
    const Vector3 local = transform()->InverseTransformPoint(worldPoint);
    return path.GetClosestDistanceAlongPath(Vector2(local.x, local.y));
}

Vector3 StrokePath::GetClosestPointOnPath(Vector3 worldPoint) const {
    const Vector3 local = transform()->InverseTransformPoint(worldPoint);
    const Vector2 p = path.GetClosestPointOnPath(Vector2(local.x, local.y));
    return transform()->TransformPoint(Vector3(p.x, p.y, 0.0f));
}

// ---- queries ----

std::vector<TracerControlPoint*> TraceableObject::PointsOf(int pathInd) const {
    std::vector<TracerControlPoint*> out;
    if (pathInd < 0 || pathInd >= static_cast<int>(shapeVerts.verts.size())) return out;
    for (const auto& t : shapeVerts.verts[static_cast<size_t>(pathInd)].verts) {
        // Null entries and those without the component are dropped, which would shift later
        // indices. Validate refuses such strokes, so once it has passed, an index here matches the
        // one in shapeVerts.
        if (!t) continue;
        if (auto* point = t->gameObject()->GetComponent<TracerControlPoint>()) out.push_back(point);
    }
    return out;
}

int TraceableObject::PointCount(int pathInd) const { return static_cast<int>(PointsOf(pathInd).size()); }

DragTracer* TraceableObject::Tracer() const {
    TracingGameView* game = ParentView();
    return game ? game->tracer.get() : nullptr;
}

// Returns the first problem found, or no text when the figure can be traced. The list sizes are
// compared first, so the loop can index curves and shapeVerts with the same i.
std::string TraceableObject::Validate() const {
    if (curves.empty()) return "it has no stroke";
    if (curves.size() != pathParents.size() || curves.size() != shapeVerts.verts.size()) {
        return "it lists " + std::to_string(curves.size()) + " strokes, " +
               std::to_string(pathParents.size()) + " point parents and " +
               std::to_string(shapeVerts.verts.size()) + " point lists";
    }
    for (int i = 0; i < StrokeCount(); ++i) {
        const std::string stroke = "stroke " + std::to_string(i);
        if (!curves[static_cast<size_t>(i)]) return stroke + " has no path";
        if (curves[static_cast<size_t>(i)]->length() <= 0.0f) return stroke + " has no length";
        const auto& verts = shapeVerts.verts[static_cast<size_t>(i)].verts;
        if (PointCount(i) != static_cast<int>(verts.size()))
            return stroke + " has a point without its component";
        // Two points would let a tap complete the stroke: the release rule takes the second-to-last point
        // as nearly done.
        if (PointCount(i) < kMinControlPoints) {
            return stroke + " has " + std::to_string(PointCount(i)) + " control points, fewer than " +
                   std::to_string(kMinControlPoints);
        }
    }
    return {};
}

TracingGameView* TraceableObject::ParentView() const {
    return dynamic_cast<TracingGameView*>(parentGame.get());
}

// ---- set-up ----

void TraceableObject::Start() {
    // The game sits two levels up, on the parent of this figure's parent, and must also be a
    // TracingGameView. When it is missing or Validate finds a problem, Start returns before
    // subscribing, so started_ stays unset and no drag event reaches the figure.
    platform::Transform* up = transform()->parent() ? transform()->parent()->parent() : nullptr;
    kit::Game* owner = up ? up->gameObject()->GetComponent<kit::Game>() : nullptr;
    TracingGameView* game = dynamic_cast<TracingGameView*>(owner);
    if (!game) {
        platform::Log::Error("No Parent Tracing Game found!");
        return;
    }
    const std::string problem = Validate();
    if (!problem.empty()) {
        platform::Log::Error("Tracing figure " + name() + " cannot be traced: " + problem);
        return;
    }
    // Must be stored before Tracer() is called, which reaches the tracer through parentGame.
    parentGame = owner;
    DragTracer* tracerObject = Tracer();
    if (tracerObject) tracerObject->shape = this;

    // Validate has assured at least kMinControlPoints points per stroke, so first[0] and first[1]
    // exist.
    const std::vector<TracerControlPoint*> first = PointsOf(0);
    activeControlPoint = first[0];
    first[0]->ActivateControlPoint();
    first[0]->parentShape = this;
    if (tracerObject) {
        tracerObject->SetRotationTarget(first[1]->transform()->position(), first[0]->transform()->position());
    }

    // Numbers the points across the whole figure: strokes of 5 and 4 points get 0 to 4 and 5 to 8.
    // HandleControlPointHit compares these numbers, so stepping to the next stroke is a jump of
    // one and not a step back.
    int overall = 0;
    for (int i = 0; i < StrokeCount(); ++i) {
        for (TracerControlPoint* point : PointsOf(i)) point->idx = overall++;
    }
    // With several strokes this is set when the hop to the last one ends; a single stroke has no
    // such hop.
    if (StrokeCount() == 1) finalShapeStarted = true;

    activePath = curves[static_cast<size_t>(activePathInd)];
    ActivateCurrentCurve();
    MakeLine();
    if (objectOutline) objectOutline->SetActive(false);

    if (EventManager* events = kit::Existing<EventManager>()) {
        events->DragStart.Subscribe(this, &TraceableObject::OnDragStart);
        events->DragRelease.Subscribe(this, &TraceableObject::OnDragRelease);
        listening_ = true;
    }
    if (InputManager* input = kit::Existing<InputManager>()) input->SetEnabled(true, gameObject(), false);

    const platform::Color c = game->targetColor;
    if (platform::ParticleSystem* trace = game->particlesTrace.get()) {
        trace->startColorMin = platform::Color(c.r, c.g, c.b, 0.9f);
        trace->startColorMax = platform::Color(c.r, c.g, c.b, 1.0f);
    }
    for (const auto& system : game->particlesResolve) {
        if (!system) continue;
        system->startColorMin = platform::Color(1.5f * c.r, 1.5f * c.g, 1.5f * c.b, 0.5f);
        system->startColorMax = platform::Color(1.0f, 1.0f, 1.0f, 0.8f);
    }
    blotches.clear();
    PlaceTracerPosAtStrokeStart();
    started_ = true;
}

void TraceableObject::OnDestroy() { CleanupEventListeners(); }

// Gives each stroke its own line. The earlier line object is not destroyed, only no longer
// referred to by currentLine, so it stays under the figure. Without a usable template currentLine
// becomes null, and tracing goes on without a line.
void TraceableObject::MakeLine() {
    platform::GameObject* lineObject =
        linePrefab.empty() ? nullptr : platform::Templates::Instantiate(linePrefab, transform());
    Line* line = lineObject ? lineObject->GetComponent<Line>() : nullptr;
    if (!line) {
        platform::Log::Warning("Tracing figure " + name() + " has no line template \"" + linePrefab + "\"");
        if (lineObject) platform::Destroy(lineObject);
        currentLine = nullptr;
        return;
    }
    lineObject->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, kLineDepth));
    currentLine = line;
}

void TraceableObject::PlaceTracerPosAtStrokeStart() {
    DragTracer* tracerObject = Tracer();
    const std::vector<TracerControlPoint*> points = PointsOf(activePathInd);
    if (!tracerObject || points.empty()) return;
    tracerObject->pos = points.front()->transform()->position();
    tracerObject->pos.z = tracerObject->transform()->position().z;
    tracerObject->Reset();
}

void TraceableObject::CleanupEventListeners() {
    // Both ShapeComplete and OnDestroy come here; the flag makes the second call do nothing.
    if (!listening_) return;
    listening_ = false;
    if (EventManager* events = kit::Existing<EventManager>()) {
        events->DragStart.Unsubscribe(this, &TraceableObject::OnDragStart);
        events->DragRelease.Unsubscribe(this, &TraceableObject::OnDragRelease);
    }
}

// ---- progress ----

void TraceableObject::CheckActiveNode(float percentageComplete) {
    const std::vector<TracerControlPoint*> points = PointsOf(activePathInd);
    const int n = static_cast<int>(points.size());
    // Splits the stroke into n equal shares: with 10 points, 0.37 gives index 3 and 0.95 gives the
    // last, 9. A full 1.0 gives 10, which is out of range and changes nothing.
    const int k = static_cast<int>(std::floor(static_cast<float>(n) * percentageComplete));
    if (k < 0 || k >= n || points[static_cast<size_t>(k)]->alreadyActivated) return;
    activeControlPointInd = k;
    SetNextPointActive();
}

// Moves the active point to activeControlPointInd and marks the points up to it as passed, so
// those a fast finger skipped are switched off too. With index 6 and points 0 to 3 already marked,
// the loop handles 6, 5 and 4.
void TraceableObject::SetNextPointActive() {
    const std::vector<TracerControlPoint*> points = PointsOf(activePathInd);
    const int n = static_cast<int>(points.size());
    if (n == 0) return;
    if (activeControlPointInd < 0 || activeControlPointInd >= n) {
        platform::Log::Warning("Active control point " + std::to_string(activeControlPointInd) +
                               " is outside stroke " + std::to_string(activePathInd) +
                               "; the last one is used");
        activeControlPointInd = n - 1;
    }
    activeControlPoint = points[static_cast<size_t>(activeControlPointInd)];
    DragTracer* tracerObject = Tracer();
    for (int i = activeControlPointInd; i >= 0; --i) {
        TracerControlPoint* point = points[static_cast<size_t>(i)];
        if (point->alreadyActivated) continue;
        if (tracerObject && i < n - 1) {
            tracerObject->SetRotationTarget(points[static_cast<size_t>(i + 1)]->transform()->position(),
                                            point->transform()->position());
        }
        point->alreadyActivated = true;
        point->DeactivateControlPoint();
    }
    // The loop may just have switched the active point off along with the others, so it is
    // switched on last.
    TracerControlPoint* active = activeControlPoint.get();
    active->alreadyActivated = true;
    active->ActivateControlPoint();
    active->parentShape = this;
}

void TraceableObject::ActivateCurrentCurve() {
    for (TracerControlPoint* point : PointsOf(activePathInd)) {
        point->ActivateControlPoint();
        point->parentShape = this;
    }
}

void TraceableObject::DeactivateCurve(int pathInd) {
    for (TracerControlPoint* point : PointsOf(pathInd)) point->DeactivateControlPoint();
}

// Answers a hit on a control point by painting at the active point, then advancing to the next
// point or stroke. ptHit only decides whether the hit counts; the blotch goes where
// activeControlPoint lies, which CheckActiveNode may have moved ahead.
void TraceableObject::HandleControlPointHit(TracerControlPoint* ptHit) {
    TracingGameView* game = ParentView();
    if (!ptHit || !game || complete_) return;
    if (game->showingTutorial) return;
    if (std::abs(ptHit->idx - lastControlPointOverallIndex) > kMaxHitJump) {
        platform::Log::Warning("Attempt to jump more than 10 control points blocked");
        return;
    }
    if (ptHit->idx < lastControlPointOverallIndex) {
        platform::Log::Warning("Attempt to trace backwards blocked");
        return;
    }
    lastControlPointOverallIndex = ptHit->idx;
    parentGame->ResetIdleTime();
    if (!particlesStarted) {
        PlayTraceParticles();
        particlesStarted = true;
    }
    TracerControlPoint* active = activeControlPoint.get();
    if (!active) return;
    active->DeactivateControlPoint();
    const Vector3 at = active->transform()->position();
    LayBlotch(at);
    platform::Log::Info("Drawing Blotch: path: " + std::to_string(activePathInd) + ", " +
                        std::to_string(activeControlPointInd));
    // At least one point was skipped since the last blotch, so the gap is filled. With
    // lastDrawnShape 2 and index 6, backFillPath paints 2 to 5; 6 was painted above.
    if (lastDrawnShape < activeControlPointInd - 1) backFillPath();
    lastDrawnShape = activeControlPointInd;
    if (platform::ParticleSystem* trace = game->particlesTrace.get()) trace->transform()->SetPosition(at);

    const int n = PointCount(activePathInd);
    // On the last stroke ShapeComplete ends the figure and no point is left to activate, hence the
    // return. After SetNextCurve the index is 0 on the new stroke, so the call at the end
    // activates its first point.
    if (activeControlPointInd >= n - 1) {
        if (IsLastStroke()) {
            ShapeComplete();
            return;
        }
        SetNextCurve();
    } else {
        // Halves round to the even number, so the praise comes at index 2 of 5 points and at index
        // 4 of 7.
        if (IsLastStroke() && activeControlPointInd == RoundHalfEven(static_cast<float>(n) * 0.5f)) {
            kit::services().playOneShot(kPraiseVoice, 1.0f, nullptr, 0.0f, 1.0f);
        }
        activeControlPointInd += 1;
    }
    SetNextPointActive();
}

void TraceableObject::LayBlotch(Vector3 point) {
    TracingGameView* game = ParentView();
    if (!game) return;
    platform::GameObject* blotch =
        game->traceDrawPrefab.empty() ? nullptr : platform::Templates::Instantiate(game->traceDrawPrefab);
    if (!blotch) {
        platform::Log::Warning("No paint blotch from the template \"" + game->traceDrawPrefab + "\"");
        return;
    }
    blotches.emplace_back(blotch);
    platform::Transform* t = blotch->transform();
    // Parented before it is placed: SetPosition then fixes the world position, whatever the
    // figure's own offset.
    t->SetParent(transform(), false);
    // Drawn in this order from the engine's generator: size, jitter x, jitter y, turn, alpha.
    const float s = platform::Random::Range(0.7f, 1.2f);
    t->SetLocalScale(Vector3(1.5f * s, 1.5f * s, 1.0f));
    const float jx = platform::Random::Range(-0.15f, 0.15f);
    const float jy = platform::Random::Range(-0.15f, 0.15f);
    t->SetPosition(Vector3(point.x + jx, point.y + jy, 0.0f));
    t->SetLocalEulerAngles(Vector3(0.0f, 0.0f, platform::Random::Range(-360.0f, 360.0f)));
    const float a = platform::Random::Range(0.5f, 0.9f);
    const platform::Color c = game->targetColor;
    if (auto* sprite = blotch->GetComponentInChildren<platform::SpriteRenderer>(true)) {
        sprite->color = platform::Color(1.1f * c.r, 1.1f * c.g, 1.1f * c.b, a);
    }
}

void TraceableObject::backFillPath() {
    const std::vector<TracerControlPoint*> points = PointsOf(activePathInd);
    // Begins with the point painted last, so that one gets a second blotch, and stops before the
    // active point.
    for (int i = lastDrawnShape; i < activeControlPointInd && i < static_cast<int>(points.size()); ++i) {
        LayBlotch(points[static_cast<size_t>(i)]->transform()->position());
    }
}

// ---- releases ----

void TraceableObject::OnDragStart(Draggable* /*tracer*/) {
    if (kit::Game* game = parentGame.get()) game->ResetIdleTime();
    isDragging = true;
}

void TraceableObject::OnDragRelease(Draggable* /*tracer*/) {
    particlesStarted = false;
    StopTraceParticles();
    isDragging = false;
    const int n = PointCount(activePathInd);
    const int k = activeControlPointInd;
    // Tested first: a release during a hop, or after the last stroke, must not finish a stroke again.
    if (shapeCompleting || complete_) {
        platform::Log::Warning("Could not drag end of path. SHape already completing");
        return;
    }
    // A release at the last point or the one before it counts as finished: with 8 points, index 6
    // or 7. At index 5 the stroke stays open and the index is kept.
    if (k == n - 2 || k == n - 1) CompleteStrokeByRelease(n, k);
}

// Finishes a stroke the finger left at or near its end: the line is drawn to the last point, then
// the figure ends or the next stroke begins. n and k are the point count and active index the
// caller has just read.
void TraceableObject::CompleteStrokeByRelease(int n, int k) {
    const std::vector<TracerControlPoint*> points = PointsOf(activePathInd);
    if (points.empty()) return;
    TracerControlPoint* last = points.back();
    if (Line* line = currentLine.get()) line->AddPoint(Flat(last->transform()->position()));
    if (k >= 0 && k < n) points[static_cast<size_t>(k)]->DeactivateControlPoint();
    last->DeactivateControlPoint();
    if (IsLastStroke()) {
        if (DragTracer* t = Tracer()) t->allowDrag = false;
        // AnimateCurveEnd aims at activeControlPointInd, so it must name the last point before the
        // call.
        activeControlPointInd = n - 1;
        AnimateCurveEnd(nullptr);
        ShapeComplete();
        return;
    }
    SetNextCurve();
    SetNextPointActive();
}

// Finishes the current stroke without the finger reaching its end. The call is refused at the last
// point, during a hop and after completion, since the stroke is then already ending.
void TraceableObject::ForceShapeComplete(Draggable* /*tracer*/) {
    platform::Log::Info("force shape complete");
    const int n = PointCount(activePathInd);
    const int k = activeControlPointInd;
    if (k >= n - 1 || shapeCompleting || complete_) {
        platform::Log::Warning(std::string("Could not force shape complete. shapeCompleting=") +
                               (shapeCompleting ? "True" : "False"));
        return;
    }
    // backFillPath runs up to activeControlPointInd, so the index moves first: of 8 points with
    // lastDrawnShape 3, points 3 to 6 are painted.
    activeControlPointInd = n - 1;
    backFillPath();
    if (finalShapeStarted) {
        AnimateCurveEnd(nullptr);
        if (DragTracer* t = Tracer()) t->allowDrag = false;
        ShapeComplete();
        return;
    }
    SetNextCurve();
    SetNextPointActive();
}

// ---- strokes ----

void TraceableObject::SetNextCurve() {
    if (activePathInd + 1 >= StrokeCount()) {
        platform::Log::Warning("Tracing figure " + name() + " has no stroke after " +
                               std::to_string(activePathInd));
        return;
    }
    // Needs the old activePathInd, so it comes before the increment below.
    DeactivateCurve(activePathInd);
    // Blotch indices are counted per stroke, unlike idx, so they restart at 0.
    lastDrawnShape = 0;
    if (GameManager* hub = kit::Existing<GameManager>()) {
        if (MonkeyController* monkey = hub->activeMonkey.get()) monkey->DoYesAnim(0);
    }
    DragTracer* tracerObject = Tracer();
    if (tracerObject) {
        tracerObject->allowDrag = false;
        tracerObject->prevPos = 0.0f;
    }
    MakeLine();
    StopTraceParticles();
    // Both indices must name the new stroke's first point before AnimateCurveEnd reads them as its
    // target.
    activeControlPointInd = 0;
    activePathInd += 1;
    activePath = curves[static_cast<size_t>(activePathInd)];
    const std::vector<TracerControlPoint*> points = PointsOf(activePathInd);
    if (tracerObject && points.size() >= 2) {
        tracerObject->SetRotationTarget(points[1]->transform()->position(),
                                        points[0]->transform()->position());
    }
    PlaceTracerPosAtStrokeStart();
    // Dragging and finalShapeStarted wait for the hop to end. ForceShapeComplete reads that flag
    // to choose between ending the figure and moving on to another stroke.
    AnimateCurveEnd(platform::BoundTo(this, [this] {
        PlayTraceParticles();
        if (DragTracer* t = Tracer()) t->allowDrag = true;
        if (IsLastStroke()) finalShapeStarted = true;
    }));
}

// Glides the tracer to the active point of the active stroke and calls onComplete when it arrives.
// shapeCompleting is raised meanwhile, which makes OnDragRelease and ForceShapeComplete refuse to
// finish a stroke. Without a tracer or a valid index there is nothing to move: the flag drops and
// onComplete runs at once, before this returns.
void TraceableObject::AnimateCurveEnd(Action onComplete) {
    shapeCompleting = true;
    StopTraceParticles();
    DragTracer* tracerObject = Tracer();
    const std::vector<TracerControlPoint*> points = PointsOf(activePathInd);
    const int k = activeControlPointInd;
    if (!tracerObject || k < 0 || k >= static_cast<int>(points.size())) {
        shapeCompleting = false;
        if (onComplete) onComplete();
        return;
    }
    const Vector3 target = points[static_cast<size_t>(k)]->transform()->position();
    platform::Transform* t = tracerObject->transform();
    const float d = PlaneDistance(t->position(), target);
    // A tracer the finger already let go of is not released again (a second release would be judged
    // as a new one and click twice).
    if (d > kHopReleaseDistance && tracerObject->isDragging) {
        isDragging = false;
        // shapeCompleting is already set here, so a release event raised by this stop cannot
        // finish another stroke.
        tracerObject->DragStop(true);
    }
    platform::Ref<TraceableObject> self(this);
    platform::DOMove(t, Vector3(target.x, target.y, kTracerDepth), d * kHopSecondsPerUnit)
        .SetEase(platform::Ease::OutCirc)
        .SetTarget(t)
        .OnComplete([self, onComplete] {
            // The flag falls first, so onComplete sees the hop as over and may start another.
            if (TraceableObject* figure = self.get()) figure->shapeCompleting = false;
            if (onComplete) onComplete();
        });
}

// Reports completion once. Without a callback it does nothing, and complete_ is not set either.
void TraceableObject::ShapeComplete() {
    if (!shapeCompleteCallback) return;
    complete_ = true;
    // Moved to a local and run last, so that no member is touched once the callback has started
    // and a second call finds nothing to run.
    Action callback = std::move(shapeCompleteCallback);
    shapeCompleteCallback = nullptr;
    CleanupEventListeners();
    callback();
}

// ---- particles ----

void TraceableObject::PlayTraceParticles() {
    TracingGameView* game = ParentView();
    if (platform::ParticleSystem* trace = game ? game->particlesTrace.get() : nullptr) trace->Play();
}

void TraceableObject::StopTraceParticles() {
    TracingGameView* game = ParentView();
    if (platform::ParticleSystem* trace = game ? game->particlesTrace.get() : nullptr) trace->Stop();
}

void TraceableObject::StartResolveParticles() {
    // Set before the routine starts, since particlesCo ends as soon as it finds the flag unset.
    resolveParticlesRunning = true;
    StartRoutine(particlesCo());
    TracingGameView* game = ParentView();
    if (!game) return;
    for (const auto& system : game->particlesResolve) {
        if (system) system->Play();
    }
}

void TraceableObject::StopResolveParticles() {
    resolveParticlesRunning = false;
    TracingGameView* game = ParentView();
    if (!game) return;
    for (const auto& system : game->particlesResolve) {
        if (system) system->Stop();
    }
}

platform::Routine TraceableObject::particlesCo() {
    while (resolveParticlesRunning) {
        if (TracingGameView* game = ParentView()) {
            for (const auto& system : game->particlesResolve) {
                if (system) system->transform()->SetPosition(GetRandomPoint());
            }
        }
        co_await platform::NextFrame();
    }
    co_await platform::NextFrame();
}

Vector3 TraceableObject::GetRandomPoint() const {
    const int stroke = RandomUtil::RandomIntInRange(0, StrokeCount());
    const std::vector<TracerControlPoint*> points = PointsOf(stroke);
    // A stroke without points has nothing to pick from, so the figure's own position is used.
    if (points.empty()) return transform()->position();
    const int i = RandomUtil::RandomIntInRange(0, static_cast<int>(points.size()));
    const Vector3 p = points[static_cast<size_t>(i)]->transform()->position();
    return Vector3(p.x, p.y, 0.0f);
}

// ---- authoring ----

void TraceableObject::BuildPointsFromCurves() {
    for (const auto& parent : pathParents) {
        if (!parent) continue;
        // A copy, since destroying a child changes the parent's list while it is being walked.
        // DestroyImmediate removes the children now; a delayed destroy would leave old points to
        // be picked up when the lists are rebuilt below.
        const std::vector<platform::Transform*> children = parent->transform()->children();
        for (platform::Transform* child : children) platform::DestroyImmediate(child->gameObject());
    }
    const size_t strokes = std::min(curves.size(), pathParents.size());
    for (size_t i = 0; i < strokes; ++i) {
        StrokePath* stroke = curves[i].get();
        platform::GameObject* parent = pathParents[i].get();
        if (!stroke || !parent) continue;
        const float length = stroke->length();
        // The end of the stroke gets no point of its own: a length of 2.5 spacings gives points at
        // 0, 1 and 2 spacings.
        for (float d = 0.0f; d < length; d += kControlPointSpacing) {
            platform::GameObject* point =
                platform::Templates::Instantiate(TracePointPrefab, parent->transform());
            if (!point) {
                platform::Log::Error("No control point from the template \"" + TracePointPrefab + "\"");
                return;
            }
            if (auto* control = point->GetComponent<TracerControlPoint>()) control->parentShape = this;
            point->transform()->SetPosition(stroke->GetPointAtDistance(d));
        }
    }
    shapeVerts.verts.clear();
    for (const auto& parent : pathParents) {
        VertList list;
        if (parent) {
            for (platform::Transform* child : parent->transform()->children()) list.verts.emplace_back(child);
        }
        // A missing parent still adds an empty list, so the index of each list keeps matching its
        // stroke.
        shapeVerts.verts.push_back(std::move(list));
    }
}

void TraceableObject::BuildCurvesFromPoints() {
    platform::Log::Error("TEMP DISABLED THIS FUNCTION WITH NEW SET UP, CAN DELETE LATER");
}

// Fills result with evenly spaced points, both ends included: chunkAmount 4 writes 5 points, at 0,
// 0.25, 0.5, 0.75 and 1. The caller must provide room for chunkAmount + 1 entries, except that a
// chunkAmount of 1 writes just the midpoint.
void TraceableObject::generatePoints(Vector2 from, Vector2 to, Vector2* result, int chunkAmount) {
    if (chunkAmount <= 0) {
        platform::Log::Error("chunkAmount Distance must be > 0 instead of " + std::to_string(chunkAmount));
        return;
    }
    if (!result) return;
    if (chunkAmount == 1) {
        result[0] = Vector2::LerpUnclamped(from, to, 0.5f);
        return;
    }
    const float step = 1.0f / static_cast<float>(chunkAmount);
    float t = 0.0f;
    for (int i = 0; i <= chunkAmount; ++i) {
        // Adding step repeatedly can drift slightly past 1; the clamp keeps the last point from
        // overshooting the end.
        result[i] = Vector2::LerpUnclamped(from, to, std::clamp(t, 0.0f, 1.0f));
        t += step;
    }
}

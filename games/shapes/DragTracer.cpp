// The tracer's drag steps: forward-only moves along the active stroke, the release that completes a
// nearly finished stroke, and the paint loop while it is held.

#include "games/shapes/DragTracer.h"

#include <cmath>

#include "gamekit/Game.h"
#include "gamekit/KitServices.h"
#include "games/shapes/TraceableObject.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

using platform::Vector2;
using platform::Vector3;

// Moves the held tracer along its figure's active stroke and keeps a paint sound playing
// meanwhile. DragStart starts the sound, DragUpdate accepts or refuses each finger position and
// remembers the accepted one in prevPos and pos, and DragStop uses pos to decide whether the
// stroke was nearly finished. Destruction stops the sound as well, so a tracer removed in mid drag
// does not leave it running.
void DragTracer::OnDestroy() { StopPaintLoop(); }

void DragTracer::StopPaintLoop() {
    if (platform::AudioSource* loop = paintLoop.get()) {
        loop->Stop();
        platform::Destroy(loop);
    }
    paintLoop = nullptr;
}

void DragTracer::DragStart() {
    Draggable::DragStart();
    kit::services().playDragPickUp();
    // An earlier loop has to end before paintLoop is overwritten, or nothing would hold a
    // reference to stop it with.
    StopPaintLoop();
    paintLoop = kit::services().playLoop(kPaintLoop, kPaintLoopVolume);
}

void DragTracer::HandleDragCollision() { Draggable::HandleDragCollision(); }

void DragTracer::DragUpdate(Vector2 pt) {
    TraceableObject* figure = shape.get();
    StrokePath* stroke = figure ? figure->activePath.get() : nullptr;
    if (!stroke) return;
    if (kit::Game* game = figure->parentGame.get()) game->ResetIdleTime();
    const Vector3 q(pt.x, pt.y, transform()->position().z);
    const float d = stroke->GetClosestDistanceAlongPath(q);
    // With prevPos at 2.0, only distances above 2.0 and below 3.5 are accepted. A refused position
    // leaves prevPos alone, so the finger cannot skip ahead to a distant part of the stroke by
    // trying repeatedly.
    if (d <= prevPos || d - prevPos >= kStepLimit) return;
    const Vector3 c = stroke->GetClosestPointOnPath(q);
    if (Vector2::Distance(pt, Vector2(c.x, c.y)) > kOffPathLimit) {
        DragStop(false);
        return;
    }
    prevPos = d;
    pos = q;
    const float length = stroke->length();
    // CheckActiveNode gets the share of the stroke covered, not a distance; a stroke without
    // length has no such share and is left out.
    if (length > 0.0f) figure->CheckActiveNode(d / length);
    targetPos = c;
    transform()->SetPosition(Vector3(c.x, c.y, TraceableObject::kTracerDepth));
}

void DragTracer::DragStop(bool overrideBools) {
    // A stop already under way swallows further requests, so completion and the click are not run
    // twice for it.
    if (IsStoppingDrag()) return;
    Draggable::DragStop(overrideBools);
    TraceableObject* figure = shape.get();
    StrokePath* stroke = figure ? figure->activePath.get() : nullptr;
    if (stroke && stroke->length() > 0.0f) {
        // The share comes from the last accepted finger position. On a stroke 10 units long, a
        // release has to lie beyond 9 units to force completion.
        const float f = stroke->GetClosestDistanceAlongPath(pos) / stroke->length();
        // A release that has just finished the stroke (or the figure) leaves nothing to force.
        const bool unfinished = !figure->shapeCompleting && !figure->IsComplete() &&
                                figure->activeControlPointInd < figure->PointCount(figure->activePathInd) - 1;
        if (f > kReleaseCompletes && unfinished) figure->ForceShapeComplete(this);
    }
    kit::services().playOneShot("generic_click", 0.5f, nullptr, 0.0f, 0.8f);
    StopPaintLoop();
}

void DragTracer::SetRotationTarget(Vector3 pt, Vector3 ptStart) {
    const Vector2 dir(pt.x - ptStart.x, pt.y - ptStart.y);
    // Two equal points give no direction, so the present rotation is kept.
    if (dir.SqrMagnitude() <= 0.0f) return;
    // Up (+y) turned onto the direction: the angle from +y, counter-clockwise.
    const float degrees = std::atan2(dir.y, dir.x) * 180.0f / 3.14159265f - 90.0f;
    // A direction straight up gives 90 - 90 = 0 degrees, and one to the right gives 0 - 90 = -90
    // degrees.
    transform()->SetRotation(platform::Quaternion::Euler(0.0f, 0.0f, degrees));
}

// Plays the tracing game as a child would: waits until the tracer is shown and may be taken, puts a finger
// on it and drags it along the drawn stroke to its end, stroke after stroke, until the figure is done and
// the game has ended. The game has no wrong answers (the tracer only ever moves forward along the stroke);
// the finished figure must raise the knack scores once and lower them never.

#include "support/TracingSolver.h"

#include <algorithm>
#include <cmath>

#include "core/InputManager.h"
#include "games/shapes/DragTracer.h"
#include "games/shapes/TraceableObject.h"
#include "games/shapes/TracingGameView.h"
#include "platform/physics2d/BoxCollider2D.h"

namespace testing_support {

namespace {

// Limit in seconds for each single wait, not for the whole figure.
constexpr float kWaitSeconds = 20.0f;
constexpr int kTriesPerStroke = 4;

}  // namespace

// False also when there is no figure or tracer yet, or the figure is already complete, so callers
// must test for completion separately.
bool TracerReady(const TracingGameView& game) {
    const TraceableObject* figure = game.targetObject.get();
    const DragTracer* tracer = game.tracer.get();
    if (!figure || !tracer || figure->IsComplete()) return false;
    const float shown = tracer->transform()->localScale().x;
    // The one percent of slack accepts a scale that stops just short of its target: with a target
    // of 0.5, 0.495 is enough. A tracer already being dragged is refused, so a new drag starts
    // only on a released one.
    return tracer->allowDrag && !figure->shapeCompleting && !game.showingTutorial && InputOpen() &&
           shown >= game.tracerScaleTarget * 0.99f && !tracer->isDragging;
}

// Starts at the tracer's present position and continues from its prevPos, so a stroke left half
// done is resumed rather than redrawn. With prevPos 0, length 1 and step 0.25 the path has five
// points: the tracer, 0.25, 0.5, 0.75 and the end. Empty when the figure, its active stroke or the
// tracer is missing.
std::vector<platform::Vector3> StrokeFingerPath(const TracingGameView& game, float step) {
    std::vector<platform::Vector3> path;
    const TraceableObject* figure = game.targetObject.get();
    const DragTracer* tracer = game.tracer.get();
    const StrokePath* stroke = figure ? figure->activePath.get() : nullptr;
    if (!stroke || !tracer) return path;
    const platform::Vector3 at = tracer->transform()->position();
    path.push_back({at.x, at.y, 0.0f});
    const float length = stroke->length();
    for (float d = tracer->prevPos + step; d < length; d += step) {
        const platform::Vector3 p = stroke->GetPointAtDistance(d);
        path.push_back({p.x, p.y, 0.0f});
    }
    // The largest float below the length keeps the last request inside the stroke while still
    // landing on its end for practical purposes.
    const platform::Vector3 end = stroke->GetPointAtDistance(std::nextafter(length, 0.0f));
    path.push_back({end.x, end.y, 0.0f});
    return path;
}

bool TraceActiveStroke(const TracingGameView& game, GameDriver& driver) {
    const std::vector<platform::Vector3> path = StrokeFingerPath(game, 0.25f);
    // A single point gives the finger nowhere to go.
    if (path.size() < 2) return false;
    driver.Drag(path, static_cast<int>(path.size()));
    return true;
}

// Each pass of the loop waits for a state to act on, then makes one drag; the game's end is what
// leaves the loop successfully. On failure, why names the step that did not come.
bool SolveTracing(kit::Game& base, GameDriver& driver, std::string& why) {
    const auto* view = ViewOf<TracingGameView>(base);
    kit::Game* game = &base;
    if (!view) {
        why = "the game on screen is not a TracingGame";
        return false;
    }
    // Created before the first drag so that its counts cover the whole figure.
    Verdicts verdicts(base);
    int lastStroke = -1;
    int tries = 0;
    while (!game->gameEndTriggered) {
        // Three states end the wait: the game is over, the figure is complete and only the ending
        // is outstanding, or the tracer can be taken. Without the first two, a finished figure
        // would run into the time limit, since TracerReady is false for it.
        const bool ready = driver.RunUntil(
            [game, view] {
                const TraceableObject* figure = view->targetObject.get();
                return game->gameEndTriggered || (figure && figure->IsComplete()) || TracerReady(*view);
            },
            kWaitSeconds);
        if (!ready) {
            why = "the tracer never became ready to take (figure " + view->FigureKey() + ")";
            return false;
        }
        if (game->gameEndTriggered) break;
        // Past the check above, the wait can only have succeeded through a condition that needs a
        // figure.
        TraceableObject* figure = view->targetObject.get();
        if (figure->IsComplete()) {
            if (!driver.RunUntil([game, view] { return game->gameEndTriggered; }, kWaitSeconds)) {
                why = "the figure " + view->FigureKey() + " was complete but the game did not end";
                return false;
            }
            break;
        }
        // The same index again means the last drag did not finish the stroke. The first drag sets
        // tries to 1, so the fifth arrival at one stroke fails, after four drags.
        if (figure->activePathInd == lastStroke) {
            if (++tries > kTriesPerStroke) {
                why = "stroke " + std::to_string(lastStroke) + " of " + view->FigureKey() +
                      " did not complete after " + std::to_string(kTriesPerStroke) + " drags";
                return false;
            }
        } else {
            lastStroke = figure->activePathInd;
            tries = 1;
        }
        if (!TraceActiveStroke(*view, driver)) {
            why = "no path to drag along on " + view->FigureKey();
            return false;
        }
    }
    if (verdicts.Rights() != 1 || verdicts.Wrongs() != 0) {
        why = "the traced figure " + view->FigureKey() + " moved the knack score " +
              std::to_string(verdicts.Rights()) + " times up and " + std::to_string(verdicts.Wrongs()) +
              " times down, not once up";
        return false;
    }
    return true;
}

namespace {
const SolverRegistration kTracingSolver{Constants::GAMES::TRACE, SolveTracing};
}  // namespace

}  // namespace testing_support

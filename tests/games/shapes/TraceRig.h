#pragma once
// A tracing game from its template on the game rig, tracing a figure the case makes from its own strokes:
// the figure is registered as a shapes-topic figure and arrives through the catalogue as any other. Once
// it has arrived the drift of the content is stopped and the figure stands at the origin at scale 1, so
// the case's coordinates are world coordinates. The tracer is shown at the first point and held.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/InputManager.h"
#include "gamekit/Game.h"
#include "gamekit/PathAnimation.h"
#include "gamekit/TileMoverAnimPath.h"
#include "games/shapes/DragTracer.h"
#include "games/shapes/TraceableObject.h"
#include "games/shapes/TracerControlPoint.h"
#include "games/shapes/TracingGameFigures.h"
#include "games/shapes/TracingGameView.h"
#include "platform/scene/Templates.h"
#include "platform/tween/Tween.h"
#include "support/GameRig.h"

namespace tracetest {

using platform::Vector2;
using platform::Vector3;
using tracefigures::StrokeData;
using tracefigures::StrokeKind;

inline constexpr const char* kFixtureTag = "test_fixture";

inline StrokeData Straight(Vector2 from, Vector2 to) { return {StrokeKind::Line, {from, to}}; }

// The strokes the fixture figure is made of, for the one figure template of the tests.
inline std::vector<StrokeData>& FixtureStrokes() {
    static std::vector<StrokeData> strokes;
    static const bool registered = [] {
        platform::Templates::Register(std::string("trace_") + kFixtureTag, [](platform::Transform* parent) {
            return tracefigures::BuildFigure("fixture", parent, FixtureStrokes());
        });
        return true;
    }();
    (void)registered;
    return strokes;
}

class TraceRig {
public:
    explicit TraceRig(std::vector<StrokeData> strokes, unsigned seed = 1234) : rig(seed) {
        FixtureStrokes() = std::move(strokes);
        rig.rig.queue->currentGameCategory = Constants::GAME_CATEGORIES::MISC;
        platform::GameObject* go = platform::Templates::Instantiate("TRACE");
        base = go ? go->GetComponent<kit::Game>() : nullptr;
        game = go ? go->GetComponent<TracingGameView>() : nullptr;
        if (!base || !game) return;
        game->miscTracerTags = {kFixtureTag};
        rig.engine.RunUntil([this] { return game->targetObject && game->targetObject->parentGame; }, 1.0f);
        figure = game->targetObject.get();
        tracer = game->tracer.get();
        if (!figure || !tracer) return;
        if (platform::GameObject* content = base->gameContent.get()) {
            if (auto* path = content->GetComponent<PathAnimation>()) path->DOKill();
            if (auto* drift = content->GetComponent<TileMoverAnimPath>()) drift->isAnimating = false;
            platform::Tweens::Kill(content->transform());
            content->transform()->SetLocalScale({1, 1, 1});
        }
        figure->transform()->SetPosition({0, 0, 0});
        figure->transform()->SetLocalScale({1, 1, 1});
        tracer->transform()->SetLocalScale({1.2f, 1.2f, 1});
        tracer->transform()->SetPosition(Point(0, 0) + Vector3(0, 0, TraceableObject::kTracerDepth));
        tracer->allowDrag = true;
    }
    bool Ready() const { return game && figure && tracer; }
    // The world position of control point i of stroke s.
    Vector3 Point(int s, int i) const {
        const auto points = figure->PointsOf(s);
        return points.at(static_cast<size_t>(i))->transform()->position();
    }
    TracerControlPoint* ControlPoint(int s, int i) const {
        return figure->PointsOf(s).at(static_cast<size_t>(i));
    }
    // The tracer taken as a finger would take it: held, the figure told of the drag.
    void Hold() {
        tracer->isDragging = true;
        if (InputManager* input = InputManager::instance(); input && !input->DragIsActive())
            input->AddActiveDrag(tracer->gameObject());
        figure->OnDragStart(tracer);
    }
    // Hits every control point of the active stroke in order from `from`, and the last once more, as the
    // tracer resting there would: the stroke is done.
    void HitAlong(int from = 1) {
        const int s = figure->activePathInd;
        const int n = figure->PointCount(s);
        for (int i = from; i < n && figure->activePathInd == s && !figure->IsComplete(); ++i)
            figure->HandleControlPointHit(ControlPoint(s, i));
        if (figure->activePathInd == s && !figure->IsComplete())
            figure->HandleControlPointHit(ControlPoint(s, n - 1));
    }
    void Step(float seconds) { rig.engine.Advance(seconds); }

    testing_support::GameRig rig;
    kit::Game* base = nullptr;        // the game
    TracingGameView* game = nullptr;  // the same game, as a player reads it
    TraceableObject* figure = nullptr;
    DragTracer* tracer = nullptr;
};

// Two straight strokes: across at y 1 from x -3 (41 points), then down from 0.5 below its end
// (34 points), a hop the tracer makes without being let go.
inline std::vector<StrokeData> TwoStrokes(float gap = 0.5f) {
    return {Straight({-3.0f, 1.0f}, {3.1f, 1.0f}), Straight({3.1f, 1.0f - gap}, {3.1f, -4.5f})};
}

}  // namespace tracetest

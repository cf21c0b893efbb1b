// Frame costs of the geometry and 2D physics a tracing or cutting game leans on: the trigger step over
// a figure's control points, closest-point queries on a stroke per finger move, and one cut.

#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/geom/BezierPath.h"
#include "platform/geom/PolygonSlicer.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/scene/GameObject.h"

namespace {

using namespace platform;

// A figure of `points` trigger boxes on a circle, one tracer moving round it, and clutter colliders
// (tiles, buttons) that are not triggers.
void BM_TriggerStep(benchmark::State& state) {
    Engine engine;
    const int points = static_cast<int>(state.range(0));
    // Control points 0.15 apart along the figure, as the tracing figures lay them.
    const float radius = static_cast<float>(points) * 0.15f / (2.0f * Mathf::PI);
    for (int i = 0; i < points; ++i) {
        const float a = static_cast<float>(i) / static_cast<float>(points) * 2.0f * Mathf::PI;
        GameObject* go = GameObject::Create("point");
        go->transform()->SetPosition({radius * std::cos(a), radius * std::sin(a), 0});
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = {0.1f, 0.1f};
        box->isTrigger = true;
    }
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("clutter");
        go->transform()->SetPosition(
            {static_cast<float>(i % 10) - 5.0f, static_cast<float>(i / 10) - 5.0f, 0});
        go->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    }
    GameObject* tracer = GameObject::Create("tracer");
    tracer->AddComponent<BoxCollider2D>()->size = {0.3f, 0.3f};
    float angle = 0.0f;
    for (auto _ : state) {
        angle += 0.01f;
        tracer->transform()->SetPosition({radius * std::cos(angle), radius * std::sin(angle), 0});
        Physics2D::Simulate();
        benchmark::DoNotOptimize(Physics2D::contactCount());
    }
}
BENCHMARK(BM_TriggerStep)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

// One finger move on a letter-sized stroke: closest distance along it, then the point there.
void BM_ClosestOnStroke(benchmark::State& state) {
    const BezierPath stroke({{0, 0}, {1, 2}, {2, 0}, {3, 2}, {4, 0}});
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 4.0f ? 0.0f : x + 0.013f;
        const float d = stroke.GetClosestDistanceAlongPath({x, 1.2f});
        benchmark::DoNotOptimize(stroke.GetPointAtDistance(d));
    }
}
BENCHMARK(BM_ClosestOnStroke)->Unit(benchmark::kMicrosecond);

// A 64-sided shape cut edge -> centre -> edge, as the cutting game does.
void BM_SliceShape(benchmark::State& state) {
    Polygon shape;
    for (int i = 0; i < 64; ++i) {
        const float a = static_cast<float>(i) / 64.0f * 2.0f * Mathf::PI;
        shape.push_back({2.0f * std::cos(a), 2.0f * std::sin(a)});
    }
    const std::vector<Vector2> cut{{0, -2.5f}, {0, 0}, {2.5f, 0.3f}};
    for (auto _ : state) benchmark::DoNotOptimize(PolygonSlicer::Slice(shape, cut).size());
}
BENCHMARK(BM_SliceShape)->Unit(benchmark::kMicrosecond);

}  // namespace

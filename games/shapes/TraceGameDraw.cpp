// Segments of points and their lines: a band with round ends for every pair of consecutive points.

#include "games/shapes/TraceGameDraw.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/scene/GameObject.h"

using platform::Vector2;
using platform::Vector3;

// Measures the gap from the last stored point, not the last one offered, so slow movement still
// adds up: after a point at x 0, an offer at 0.08 is dropped and one at 0.16 is kept.
void TraceGameDraw::LineSegment::AddPoint(float x, float y) {
    const Vector2 p(x, y);
    if (!points.empty() && Vector2::Distance(points.back(), p) <= kMinPointGap) return;
    points.push_back(p);
}

void TraceGameDraw::AddNewSegment() {
    if (!lines) lines.emplace();
    lines->emplace_back();
}

// A later AddNewSegment can grow the vector and leave this reference dangling, so use it at once
// and do not keep it.
TraceGameDraw::LineSegment& TraceGameDraw::GetCurrentSegment() {
    if (!lines || lines->empty()) AddNewSegment();
    return lines->back();
}

void TraceGameDraw::AddPoint(float x, float y) { GetCurrentSegment().AddPoint(x, y); }

// Skips the gap check of AddPoint, so the last point may end up closer than kMinPointGap to the
// one before it. With no point yet it stores nothing.
void TraceGameDraw::ReplaceLastPoint(float x, float y) {
    LineSegment& segment = GetCurrentSegment();
    if (!segment.points.empty()) segment.points.back() = Vector2(x, y);
}

std::vector<TraceGameDraw::DrawnLine> TraceGameDraw::DrawShapes(const platform::Camera* camera) const {
    std::vector<DrawnLine> out;
    // The engine has one kind of camera and no culling masks: every camera sees every layer.
    if (!lines || !camera) return out;
    platform::Transform* t = transform();
    for (const LineSegment& segment : *lines) {
        // Starts at 1 to pair a point with the one before it: four points give three lines, and a
        // single point gives none.
        for (size_t i = 1; i < segment.points.size(); ++i) {
            const Vector2 a = segment.points[i - 1];
            const Vector2 b = segment.points[i];
            out.push_back({t->TransformPoint(Vector3(a.x, a.y, 0.0f)),
                           t->TransformPoint(Vector3(b.x, b.y, 0.0f)), kLineThickness, kLineColor});
        }
    }
    return out;
}

void TraceGameDraw::Draw(platform::DrawList& list, const platform::DrawItemDesc& base) {
    constexpr int kCapSteps = 10;
    for (const DrawnLine& line : DrawShapes(platform::Camera::main())) {
        const Vector2 a(line.from.x, line.from.y);
        const Vector2 b(line.to.x, line.to.y);
        // Both ends can coincide once transformed; the x axis then stands in, since a zero vector
        // has no direction to normalize.
        const Vector2 along = (b - a).Magnitude() > 0.0f ? (b - a).Normalized() : Vector2(1.0f, 0.0f);
        const Vector2 side = Vector2(-along.y, along.x) * (line.thickness * 0.5f);
        std::vector<platform::DrawVertex> v;
        std::vector<std::uint32_t> idx;
        auto vertex = [&](Vector2 p) {
            v.push_back({Vector3(p.x, p.y, line.from.z), Vector2(), line.color});
            return static_cast<std::uint32_t>(v.size() - 1);
        };
        const std::uint32_t q0 = vertex(a + side), q1 = vertex(b + side), q2 = vertex(b - side),
                            q3 = vertex(a - side);
        idx.insert(idx.end(), {q0, q1, q2, q0, q2, q3});
        // Both ends get a full disc of ten 36-degree wedges, which also fills the notch where two
        // bands meet at an angle.
        for (const Vector2 centre : {a, b}) {
            const std::uint32_t c = vertex(centre);
            for (int k = 0; k < kCapSteps; ++k) {
                const float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / kCapSteps;
                const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k + 1) / kCapSteps;
                const float r = line.thickness * 0.5f;
                const std::uint32_t p0 = vertex(centre + Vector2(std::cos(a0), std::sin(a0)) * r);
                const std::uint32_t p1 = vertex(centre + Vector2(std::cos(a1), std::sin(a1)) * r);
                idx.insert(idx.end(), {c, p0, p1});
            }
        }
        list.Add(base, v, idx);
    }
}

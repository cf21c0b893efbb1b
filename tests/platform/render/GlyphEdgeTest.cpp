// Glyph edges: whatever an effect or a transition does to a glyph's quad, filtering at its edge never
// picks up a neighbour of the atlas. The home screen is played for a few seconds; at every few frames
// its texts alone are drawn on a plain background, and every pixel they colour must lie on a glyph's
// ink (the glyph's bitmap box, not its empty padding), give or take the filter's reach.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SoftwareRenderer.h"
#include "support/PlayHarness.h"

namespace {

using platform::DrawList;
using platform::DrawVertex;
using platform::Vector2;

constexpr float kFilterReach = 1.5f;  // pixels a filtered ink edge may spread on screen

struct InkQuad {
    Vector2 corner[4];  // bottom-left, top-left, top-right, bottom-right, pixels y up
};

Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab{b.x - a.x, b.y - a.y};
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float dx = p.x - (a.x + ab.x * t), dy = p.y - (a.y + ab.y * t);
    return std::sqrt(dx * dx + dy * dy);
}

bool NearInk(const InkQuad& q, Vector2 p) {
    bool allLeft = true, allRight = true;
    for (int i = 0; i < 4; ++i) {
        const float c = Cross(q.corner[i], q.corner[(i + 1) % 4], p);
        allLeft &= c >= 0;
        allRight &= c <= 0;
    }
    if (allLeft || allRight) return true;
    for (int i = 0; i < 4; ++i)
        if (DistanceToSegment(p, q.corner[i], q.corner[(i + 1) % 4]) <= kFilterReach) return true;
    return false;
}

// The glyph quads of the screen list (their texture is a font page), copied into `out`, and the ink part
// of each: the quad without its padding ring.
std::vector<InkQuad> GlyphQuads(const DrawList& screen, DrawList& out) {
    std::vector<InkQuad> inks;
    for (const platform::DrawItem& item : screen.items()) {
        if (!item.texture || item.texture->name().find(" glyphs ") == std::string::npos) continue;
        if (item.vertexCount % 4 != 0) continue;
        const float texW = static_cast<float>(item.texture->width());
        const float texH = static_cast<float>(item.texture->height());
        for (std::uint32_t q = 0; q < item.vertexCount; q += 4) {
            const DrawVertex* v = &screen.vertices()[item.firstVertex + q];
            DrawVertex corners[4] = {v[0], v[1], v[2], v[3]};
            platform::DrawItemDesc desc;
            desc.texture = item.texture;
            out.AddQuad(desc, corners);
            const float uSpan = std::fabs(v[2].uv.x - v[0].uv.x) * texW;
            const float vSpan = std::fabs(v[0].uv.y - v[1].uv.y) * texH;
            InkQuad ink;
            if (uSpan < 1.0f || vSpan < 1.0f) {  // a strike mark's single-texel quad is all ink
                for (int i = 0; i < 4; ++i) ink.corner[i] = {v[i].position.x, v[i].position.y};
            } else {
                const float fs = platform::Font::kGlyphPadding / uSpan;
                const float ft = platform::Font::kGlyphPadding / vSpan;
                const Vector2 bl{v[0].position.x, v[0].position.y}, tl{v[1].position.x, v[1].position.y};
                const Vector2 tr{v[2].position.x, v[2].position.y}, br{v[3].position.x, v[3].position.y};
                auto at = [&](float s, float t) { return Lerp(Lerp(bl, br, s), Lerp(tl, tr, s), t); };
                ink.corner[0] = at(fs, ft);
                ink.corner[1] = at(fs, 1 - ft);
                ink.corner[2] = at(1 - fs, 1 - ft);
                ink.corner[3] = at(1 - fs, ft);
            }
            inks.push_back(ink);
        }
    }
    return inks;
}

TEST(GlyphEdgeTest, TheHomeScreenTextsColourNothingBesideTheirGlyphs) {
    if (!testing_support::PlayHarness::DefaultPackExists()) GTEST_SKIP() << "no default pack";
    testing_support::PlayHarness play;
    ASSERT_TRUE(play.Boot(15.0f));
    int framesChecked = 0;
    int glyphsSeen = 0;
    for (int frame = 0; frame < 240; ++frame) {
        play.Step();
        if (frame % 6 != 0) continue;
        DrawList glyphs;
        const std::vector<InkQuad> inks = GlyphQuads(platform::RenderSystem::screenList(), glyphs);
        if (inks.empty()) continue;
        glyphsSeen = std::max(glyphsSeen, static_cast<int>(inks.size()));
        platform::RenderFrame only = platform::RenderSystem::CurrentFrame();
        DrawList noWorld;
        only.world = &noWorld;
        only.screen = &glyphs;
        only.background = platform::Color::Black();
        platform::SoftwareRenderer renderer;
        renderer.Render(only);
        int stray = 0;
        std::string where;
        for (int y = 0; y < renderer.height(); ++y) {
            for (int x = 0; x < renderer.width(); ++x) {
                const platform::Color c = renderer.GetPixel(x, y);
                if (c.r + c.g + c.b < 0.02f) continue;
                const Vector2 p{x + 0.5f, y + 0.5f};
                if (std::any_of(inks.begin(), inks.end(), [&](const InkQuad& q) { return NearInk(q, p); }))
                    continue;
                if (stray++ == 0) where = std::to_string(x) + "," + std::to_string(y);
            }
        }
        EXPECT_EQ(stray, 0) << "frame " << frame << ": pixels beside the glyphs, first at " << where;
        ++framesChecked;
        if (HasFailure()) break;
    }
    EXPECT_GT(framesChecked, 10);
    EXPECT_GT(glyphsSeen, 12) << "the title and the labels should be on screen";
}

}  // namespace

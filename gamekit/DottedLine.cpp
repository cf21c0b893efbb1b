// The tracing game's demonstration line.

#include "gamekit/DottedLine.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "gamekit/KitArt.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/tween/TweenShortcuts.h"

using platform::Vector3;

// Grows a line point by point behind a moving cap. SetStart places the cap and lays the first
// point; DoDrawAnimation then queues one move per vertex, whose callbacks turn the cap and lay the
// next point. Between those callbacks LateUpdate drags the last point along with the cap, so that
// point is always provisional until its vertex is reached. currPtCount is shared by all of them:
// it sizes the line and, at zero, keeps LateUpdate idle. currPt is the point from which the cap's
// direction is measured.
void DottedLine::Start() { lineRenderer = GetComponent<platform::LineRenderer>(); }

platform::LineRenderer* DottedLine::Line() {
    // The game may set the line up before its first frame.
    if (!lineRenderer) lineRenderer = GetComponent<platform::LineRenderer>();
    return lineRenderer.get();
}

void DottedLine::ShowCap(bool show) {
    if (lineCap) lineCap->SetEnabled(show);
}

void DottedLine::LateUpdate() {
    // Also keeps the cap hidden after ClearLine; without this test the next frame would show it
    // again.
    if (currPtCount <= 0) return;
    platform::LineRenderer* line = Line();
    if (!line) return;
    ShowCap(true);
    // A width of 0.3 gives about 3.33 repeats per unit. The test also keeps a zero width out of
    // the division.
    if (line->startWidth > 0.0f) {
        // One repeat of the dot pattern per line width along the line.
        line->material()->mainTextureScale = platform::Vector2(1.0f / line->startWidth, 1.0f);
    } else if (!warnedZeroWidth_) {
        // Set so that the warning comes once and not every frame.
        warnedZeroWidth_ = true;
        platform::Log::Warning("DottedLine on " + gameObject()->name + " has no width; dots left unscaled");
    }
    if (lineCap && line->positionCount() > 0) {
        line->SetPosition(line->positionCount() - 1, lineCap->transform()->position());
    }
}

void DottedLine::SetStart(Vector3 startPt, Vector3 firstPt) {
    // Must be set before SetRotationTarget, which measures the direction from currPt.
    currPt = startPt;
    if (lineCap) lineCap->transform()->SetPosition(startPt);
    AddPoint(startPt);
    SetRotationTarget(firstPt, 0.0f);
}

void DottedLine::AddPoint(Vector3 pt) {
    ++currPtCount;
    platform::LineRenderer* line = Line();
    if (!line) return;
    // The line is lengthened first so that the new index exists when it is written.
    line->SetPositionCount(currPtCount);
    line->SetPosition(currPtCount - 1, pt);
}

void DottedLine::SetRotationTarget(Vector3 pt, float lerpTime) {
    if (!lineCap) return;
    // Only x and y decide the angle. A target straight to the right gives atan2(-1, 0), or -90
    // degrees, a clockwise quarter turn; one straight above gives 0.
    const Vector3 dir = pt - currPt;
    // No direction to face: keep the cap as it is.
    if (dir.x * dir.x + dir.y * dir.y < 1e-10f) return;
    // The cap's top (its local up) along dir, looking down the view axis.
    const float degrees = std::atan2(-dir.x, dir.y) * platform::Mathf::Rad2Deg;
    platform::Transform* cap = lineCap->transform();
    if (lerpTime <= 0.0f) {
        cap->SetRotation(platform::Quaternion::Euler(0, 0, degrees));
    } else {
        platform::DORotate(cap, Vector3(0, 0, degrees), lerpTime);
    }
}

void DottedLine::ClearLine() {
    // Zeroed together with the line's own count, so the next AddPoint starts again at index 0.
    currPtCount = 0;
    if (platform::LineRenderer* line = Line()) line->SetPositionCount(0);
    ShowCap(false);
}

void DottedLine::DoDrawAnimation(const std::vector<platform::Ref<platform::GameObject>>& verts,
                                 Callback onComplete) {
    auto seq = platform::Sequence::Create();
    // The sequence is kept in no field; the target is what ties it to this object.
    seq.SetTarget(transform());
    if (!lineCap) {
        platform::Log::Warning("DottedLine on " + gameObject()->name + " has no cap to draw with");
    } else {
        seq.Append(platform::DOPunchScale(lineCap->transform(), Vector3(0.6f, 0.6f, 0.6f), 0.2f, 5, 1.0f));
    }
    seq.AppendInterval(0.1f);

    bool first = true;
    Vector3 previous;
    for (const platform::Ref<platform::GameObject>& vert : verts) {
        if (!vert) {
            platform::Log::Warning("DottedLine: a stroke vertex is missing; skipped");
            continue;
        }
        // Positions are read while the sequence is built, so moving a vertex later doesn't change
        // the stroke.
        const Vector3 at = vert->transform()->position();
        // The first vertex is reached in no time, wherever the cap stood. After that the distance
        // sets the duration: 6 units at 12 per second take 0.5 s.
        const float d = first ? 0.0f : platform::Vector2::Distance(previous, at);
        first = false;
        previous = at;
        // Without a cap only the two pauses remain, and onComplete still runs after 0.3 s.
        if (!lineCap) continue;
        // One depth for all vertices keeps the stroke flat whatever their own z.
        const Vector3 target(at.x, at.y, kStrokeDepth);
        seq.Append(platform::DOMove(lineCap->transform(), target, d / kCapUnitsPerSecond)
                       .OnStart(platform::BoundTo(this,
                                                  [this, at] {
                                                      // Turn first, then move currPt on: it still holds
                                                      // the previous vertex here. The other way round the
                                                      // direction would be zero and the cap would not
                                                      // turn.
                                                      SetRotationTarget(at, 0.0f);
                                                      currPt = at;
                                                  }))
                       .OnComplete(platform::BoundTo(this, [this, target] {
                           // The segment just finished ends at the vertex, not where the cap was a frame ago.
                           if (platform::LineRenderer* line = Line(); line && line->positionCount() > 0)
                               line->SetPosition(line->positionCount() - 1, target);
                           // Lays a second point on the same spot, which LateUpdate pulls along
                           // during the next move. After SetStart, three vertices thus leave four
                           // points, the last two together.
                           AddPoint(target);
                       })));
    }
    seq.AppendInterval(0.2f);
    // Runs for an empty list too, after the tap and the pauses: 0.2 + 0.1 + 0.2 = 0.5 s.
    seq.AppendCallback([onComplete] {
        if (onComplete) onComplete();
    });
}

// ---- template: a dotted violet line and a round pen head ----

namespace {

// Made on first use; each engine makes its own.
std::shared_ptr<platform::Texture> dotTexture;
const platform::EngineReset kDotTextureReset("dotted line dot", [] { dotTexture.reset(); });

// One round dot in a square cell; tiled along the line, one cell per line width.
std::shared_ptr<platform::Texture> DotTexture() {
    if (!dotTexture)
        dotTexture = [] {
            constexpr int kSize = 32;
            std::vector<std::uint8_t> pixels(kSize * kSize * 4, 0);
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) {
                    // The half puts the sample at the pixel's centre, so the dot is even around
                    // the middle of the cell.
                    const float dx = x + 0.5f - kSize / 2.0f;
                    const float dy = y + 0.5f - kSize / 2.0f;
                    // Fully opaque up to 10 pixels from the centre, about half at 10.5 and clear
                    // from 11 on. The cell reaches 16 pixels each way, which leaves the gaps
                    // between dots.
                    const float edge = 11.0f - std::sqrt(dx * dx + dy * dy);  // soft rim one pixel wide
                    const float a = edge >= 1.0f ? 1.0f : (edge <= 0.0f ? 0.0f : edge);
                    std::uint8_t* p = &pixels[static_cast<size_t>((y * kSize + x) * 4)];
                    // White even where clear, so the line's colour alone tints the dot and the
                    // soft rim doesn't darken.
                    p[0] = p[1] = p[2] = 255;
                    p[3] = static_cast<std::uint8_t>(a * 255.0f);
                }
            }
            return platform::Texture::Create(kSize, kSize, std::move(pixels), "dotted_line_dot");
        }();
    return dotTexture;
}

platform::GameObject* BuildDottedLine(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(DottedLine::kTemplate, parent);
    auto* line = root->AddComponent<platform::LineRenderer>();
    // The points are world positions, since LateUpdate copies the cap's world position into the
    // line.
    line->useWorldSpace = true;
    // Both ends need the same width, because the dot scale is taken from startWidth alone.
    line->startWidth = line->endWidth = 0.3f;
    line->textureMode = platform::LineTextureMode::Tile;
    line->texture = DotTexture();
    line->SetColors(kit::kInk, kit::kInk);
    line->sortingOrder = 5;
    auto* dotted = root->AddComponent<DottedLine>();
    dotted->lineRenderer = line;
    // Order 6 puts the cap over the line, which has 5.
    dotted->lineCap = kit::PictureChild(root->transform(), "Cap", "particle_circle", {}, 0.9f, 6);
    dotted->lineCap->color = kit::kSun;
    dotted->lineCap->SetEnabled(false);  // shown once the line has a point
    return root;
}

const platform::TemplateRegistrar kDottedLineTemplate(DottedLine::kTemplate, BuildDottedLine);

}  // namespace

// Canvas: root placement against the screen or camera, the per-frame walk of its graphics (groups,
// rect masks, pressed scale) and their triangles in the draw lists, clipped on the CPU.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <tuple>

#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform::ui {

namespace {

// Enabled canvases keep themselves in one static registry. At the Render phase UpdateAll fits each
// root canvas to the screen or camera. Drawing then runs on two paths: overlay canvases through a
// screen hook, the others through Draw. Both end in DrawInto, which flattens the object tree with
// Walk, moves each graphic's mesh into world space, clips it on the CPU and adds it to the draw
// list. Layout has to come before drawing, because meshes and mask rects are read from the placed
// transforms.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
// Each enabling takes the next number, which breaks ties between canvases of equal layer and
// order. A canvas enabled again therefore moves above its equals.
std::uint64_t nextRegistration = 1;

// Camera canvases without a camera behave as overlays.
bool DrawsAsOverlay(const Canvas* c) { return c->renderMode != RenderMode::WorldSpace && !c->eventCamera(); }

// One counter runs through all overlay canvases, so the items of a later canvas rank above those
// of an earlier one. With 3 items in the first and 2 in the second, the places are 1 to 3 and 4 to
// 5.
void DrawOverlays(DrawList& list) {
    std::uint64_t counter = 1;
    for (Canvas* c : Canvas::RootCanvases()) {
        if (!DrawsAsOverlay(c)) continue;
        DrawItemDesc base;
        base.sortingLayer = c->sortingLayerID();
        base.sortingOrder = c->sortingOrder;
        c->DrawInto(list, base, &counter);
    }
}

// The screen hook's id is captured by the shutdown hook, which needs it to remove that same hook.
EngineModule canvasModule("ui canvas", [](Engine& engine) {
    engine.AddFrameHook(
        FramePhase::Render, [] { Canvas::UpdateAll(); }, 900);
    const int hook = RenderSystem::AddScreenHook(DrawOverlays, 100);
    engine.AddShutdownHook([hook] { RenderSystem::RemoveScreenHook(hook); });
});

// What an object inherits from those above it. Walk takes it by value, so a change reaches the
// object's own graphics and its children but never its siblings.
struct WalkState {
    float alpha = 1.0f;
    bool blocks = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;
    bool hasVisual = false;
    Matrix4x4 visual;
};

// Gives the upright box around the four corners. For a turned rect the box is larger than the
// rect: a 10 by 10 square at 45 degrees gives about 14.1 by 14.1, and masks clip to that box.
Rect WorldRectOf(const RectTransform* rt) {
    Vector3 c[4];
    rt->GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rects that don't meet give a size of zero, not a negative one: x ranges 0 to 10 and 20 to 30
// give x 20 with width 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), x1 = std::min(a.xMax(), b.xMax());
    const float y0 = std::max(a.yMin(), b.yMin()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Goes over the components twice: first to gather groups, masks and pressed scale, then to emit
// graphics. This way a group or mask also governs graphics on its own object, whatever the
// component order. An inactive or dying object drops its whole subtree.
void Walk(const GameObject* go, WalkState st, std::vector<CanvasElement>& out) {
    if (!go->activeInHierarchy() || go->IsPendingDestroy()) return;
    for (const auto& comp : go->components()) {
        if (!comp || !comp->enabled()) continue;
        if (auto* g = dynamic_cast<const CanvasGroup*>(comp.get())) {
            // Only the three group values start afresh here; the clip and the pressed scale still
            // carry on. A group of alpha 0.5 under another of 0.5 gives 0.25, or 0.5 when it
            // ignores its parents.
            if (g->ignoreParentGroups) {
                st.alpha = g->alpha();
                st.blocks = g->blocksRaycasts;
                st.interactable = g->interactable;
            } else {
                st.alpha *= g->alpha();
                st.blocks = st.blocks && g->blocksRaycasts;
                st.interactable = st.interactable && g->interactable;
            }
        } else if (dynamic_cast<const RectMask2D*>(comp.get())) {
            if (const auto* rt = dynamic_cast<const RectTransform*>(go->transform())) {
                const Rect r = WorldRectOf(rt);
                // Nested masks narrow each other, so a graphic shows only where all the masks
                // above it overlap.
                st.clip = st.clipped ? Intersect(st.clip, r) : r;
                st.clipped = true;
            }
        } else if (auto* s = dynamic_cast<const Selectable*>(comp.get())) {
            if (s->pressedScale != 1.0f && s->IsPressed()) {
                const float k = s->pressedScale;
                // The pivot is first moved by any pressed scale from above, so that nested scales
                // combine around the place where the object is now seen.
                const Vector3 pivot = st.visual.MultiplyPoint(go->transform()->position());
                // Scales about the pivot: the shift p * (1 - k) makes up for what scaling moves.
                // With p.x = 100 and k = 0.9, the pivot lands on 10 + 90 = 100 again. The
                // transform itself is not changed, so layout is not affected.
                const Matrix4x4 m = Matrix4x4::TRS(pivot * (1.0f - k), Quaternion::Identity(), {k, k, 1.0f});
                st.visual = m * st.visual;
                st.hasVisual = true;
            }
        }
    }
    for (const auto& comp : go->components()) {
        auto* g = dynamic_cast<Graphic*>(comp.get());
        // A disabled graphic is left out alone; its children are still visited below.
        if (!g || !g->enabled() || !dynamic_cast<const RectTransform*>(go->transform())) continue;
        CanvasElement e;
        e.graphic = g;
        e.alpha = st.alpha;
        e.blocksRaycasts = st.blocks;
        e.interactable = st.interactable;
        e.clipped = st.clipped;
        e.clip = st.clip;
        e.hasVisual = st.hasVisual;
        e.visual = st.visual;
        out.push_back(e);
    }
    // Children follow their parent's graphics, which puts them on top of it in the bottom-first
    // list.
    for (const Transform* child : go->transform()->children()) Walk(child->gameObject(), st, out);
}

DrawVertex LerpVertex(const DrawVertex& a, const DrawVertex& b, float t) {
    return {Vector3::LerpUnclamped(a.position, b.position, t), Vector2::LerpUnclamped(a.uv, b.uv, t),
            Color::LerpUnclamped(a.color, b.color, t)};
}

// One edge of the clip rect: keeps the side where side(v) >= 0.
template <class Side>
void ClipPolygon(std::vector<DrawVertex>& poly, std::vector<DrawVertex>& scratch, Side side) {
    // Goes round the polygon edge by edge, keeping each start point that is inside and adding a
    // point wherever an edge crosses the line. The result ends up in poly; scratch is only working
    // space.
    scratch.clear();
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const DrawVertex& a = poly[i];
        const DrawVertex& b = poly[(i + 1) % n];
        const float da = side(a), db = side(b);
        if (da >= 0) scratch.push_back(a);
        // The signs differ here, so da - db can't be zero. With da = 3 and db = -1 the cut lies at
        // t = 0.75 from a to b.
        if ((da >= 0) != (db >= 0)) scratch.push_back(LerpVertex(a, b, da / (da - db)));
    }
    poly.swap(scratch);
}

// Triangles cut to the rect; the parts outside go, the uvs and colours of cut edges are interpolated.
void ClipTriangles(const Rect& r, std::vector<DrawVertex>& verts, std::vector<std::uint32_t>& idx) {
    std::vector<DrawVertex> outV;
    std::vector<std::uint32_t> outI;
    std::vector<DrawVertex> poly, scratch;
    // Results go to separate arrays, because one triangle may become several and later triangles
    // still read the original vertices. Indices left over after the last full triple are dropped.
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const DrawVertex* tri[3] = {&verts[idx[t]], &verts[idx[t + 1]], &verts[idx[t + 2]]};
        float x0 = tri[0]->position.x, x1 = x0, y0 = tri[0]->position.y, y1 = y0;
        for (const DrawVertex* v : tri) {
            x0 = std::min(x0, v->position.x);
            x1 = std::max(x1, v->position.x);
            y0 = std::min(y0, v->position.y);
            y1 = std::max(y1, v->position.y);
        }
        if (x1 < r.xMin() || x0 > r.xMax() || y1 < r.yMin() || y0 > r.yMax()) continue;
        poly.assign({*tri[0], *tri[1], *tri[2]});
        // Only the sides that the triangle's box crosses are cut. A triangle wholly inside passes
        // through with its three vertices unchanged.
        if (x0 < r.xMin())
            ClipPolygon(poly, scratch, [&](const DrawVertex& v) { return v.position.x - r.xMin(); });
        if (x1 > r.xMax())
            ClipPolygon(poly, scratch, [&](const DrawVertex& v) { return r.xMax() - v.position.x; });
        if (y0 < r.yMin())
            ClipPolygon(poly, scratch, [&](const DrawVertex& v) { return v.position.y - r.yMin(); });
        if (y1 > r.yMax())
            ClipPolygon(poly, scratch, [&](const DrawVertex& v) { return r.yMax() - v.position.y; });
        // The box can overlap the rect while the triangle itself misses a corner of it, and then
        // the cuts leave nothing to draw.
        if (poly.size() < 3) continue;
        const auto base = static_cast<std::uint32_t>(outV.size());
        outV.insert(outV.end(), poly.begin(), poly.end());
        // A triangle cut by straight lines stays convex, so a fan from its first point covers it.
        // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
        for (std::uint32_t k = 1; k + 1 < poly.size(); ++k)
            outI.insert(outI.end(), {base, base + k, base + k + 1});
    }
    verts.swap(outV);
    idx.swap(outI);
}

}  // namespace

Canvas::Canvas() = default;
Canvas::~Canvas() { std::erase(Registry(), this); }

void Canvas::OnEnable() {
    registration_ = nextRegistration++;
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
    // Fitted at once, so code that places elements right after making the canvas reads screen units.
    if (rectTransform() && isRootCanvas()) UpdateLayout();
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

void Canvas::SetScaleFactor(float s) {
    // Written as a negated test so that NaN is refused as well. UpdateLayout divides the screen
    // size by this factor.
    if (!(s > 0.0f)) {
        Log::Warning("Canvas scale factor must be above 0, got " + std::to_string(s) + " on " + ToString());
        return;
    }
    scaleFactor_ = s;
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

// Only enabled canvases above count, so disabling an outer canvas turns the one inside it into a
// root.
bool Canvas::isRootCanvas() const {
    const Transform* p = transform() ? transform()->parent() : nullptr;
    for (; p; p = p->parent())
        for (Canvas* c : p->gameObject()->GetComponents<Canvas>())
            if (c->enabled()) return false;
    return true;
}

// Climbs to the top without stopping at the first match, so the outermost enabled canvas wins.
// With none above, the canvas is its own root.
Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const Transform* p = transform() ? transform()->parent() : nullptr; p; p = p->parent())
        for (Canvas* c : p->gameObject()->GetComponents<Canvas>())
            if (c->enabled()) root = c;
    return const_cast<Canvas*>(root);
}

// Can be null in every mode: when there is no main camera to fall back on, screen-space camera
// canvases are drawn as overlays.
Camera* Canvas::eventCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = worldCamera.get()) return c;
    return Camera::main();
}

// The camera supplies only x and y; z is the canvas's own, so the point lies at the canvas's
// depth.
Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
    const Camera* cam = eventCamera();
    const float z = transform() ? transform()->position().z : 0.0f;
    if (!cam) return {screen.x, screen.y, z};
    const Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    return {w.x, w.y, z};
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    const Camera* cam = eventCamera();
    if (!cam) return {world.x, world.y};
    const Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled() && !c->gameObject()->IsPendingDestroy() && c->isRootCanvas())
            out.push_back(c);
    // Tuples compare from left to right: overlays after the rest, then layer, then order, then the
    // time of enabling. Registration numbers are unique, so no two canvases tie and the order is
    // stable from frame to frame.
    auto key = [](const Canvas* c) {
        return std::make_tuple(DrawsAsOverlay(c) ? 1 : 0, c->sortingLayerID(), c->sortingOrder,
                               c->registration_);
    };
    std::sort(out.begin(), out.end(), [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
    return out;
}

void Canvas::UpdateAll() {
    for (Canvas* c : RootCanvases()) c->UpdateLayout();
}

void Canvas::UpdateLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) {
        // Layout runs each frame, so the flag keeps this to one warning per canvas.
        if (!warnedNoRect_) {
            warnedNoRect_ = true;
            Log::Warning("Canvas needs a RectTransform (GameObject::CreateWithTransform): " + ToString());
        }
        return;
    }
    if (isRootCanvas() && renderMode != RenderMode::WorldSpace) {
        const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        // While an enabled scaler is present, it overwrites whatever SetScaleFactor stored.
        if (const CanvasScaler* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
            scaleFactor_ = scaler->ComputeScaleFactor(screen);
        const float s = scaleFactor_;
        Vector3 centre{screen.x / 2, screen.y / 2, 0.0f};
        float worldScale = s;
        if (const Camera* cam = eventCamera()) {
            // The orthographic size is half the view's height in world units. With size 5, 1000
            // pixels and s = 2, a pixel is 0.01 units and a canvas unit 0.02. The lower limit of 1
            // avoids dividing by zero.
            const float unitsPerPixel =
                2.0f * cam->orthographicSize / static_cast<float>(std::max(1, cam->pixelHeight()));
            worldScale = s * unitsPerPixel;
            const Vector3 cp = cam->transform()->position();
            centre = {cp.x, cp.y, cp.z + planeDistance};
        }
        // With the pivot in the middle, placing the rect at the centre covers the screen evenly.
        // Its size is in canvas units: 1920 by 1080 pixels at scale 2 become 960 by 540.
        rt->SetPivot({0.5f, 0.5f});
        rt->SetSizeDelta(screen / s);
        // Dividing by the parent's scale makes the world scale come out as wanted: 2 under a
        // parent of 4 needs a local 0.5. A parent scale near zero is ignored, not divided by.
        const Transform* parent = rt->parent();
        const Vector3 ps = parent ? parent->lossyScale() : Vector3::One();
        auto div = [](float a, float b) { return std::fabs(b) < 1e-9f ? a : a / b; };
        const Vector3 local{div(worldScale, ps.x), div(worldScale, ps.y), div(1.0f, ps.z)};
        // Scale, rotation and position are written only when they differ, so a settled canvas
        // leaves them alone each frame.
        if (!(rt->localScale() == local)) rt->SetLocalScale(local);
        if (!(rt->rotation() == Quaternion::Identity())) rt->SetRotation(Quaternion::Identity());
        if (Vector3::Distance(rt->position(), centre) > 1e-4f) rt->SetPosition(centre);
    }
    rt->RefreshLayout();
}

// Starts from a fresh state, so groups and masks above the canvas object have no effect. The walk
// doesn't stop at nested canvases: their graphics join the root's list.
void Canvas::CollectElements(std::vector<CanvasElement>& out) const {
    if (!gameObject()) return;
    Walk(gameObject(), WalkState{}, out);
}

void Canvas::DrawInto(DrawList& list, const DrawItemDesc& base, std::uint64_t* counter) const {
    std::vector<CanvasElement> elements;
    CollectElements(elements);
    UIMesh mesh;
    std::vector<DrawVertex> verts;
    std::vector<std::uint32_t> idx;
    for (const CanvasElement& e : elements) {
        Color tint = e.graphic->color() * e.graphic->tint();
        tint.a *= e.alpha;
        // Invisible graphics are skipped before their mesh is built.
        if (tint.a <= 0.0f) continue;
        mesh.Clear();
        // A graphic that throws is logged and left out, and the rest of the canvas still draws.
        try {
            e.graphic->PopulateMesh(mesh);
        } catch (const std::exception& ex) {
            Log::Exception(ex, "UI mesh");
            continue;
        }
        const Matrix4x4& ltw = e.graphic->transform()->localToWorldMatrix();
        // The pressed scale works in world space, so it multiplies from the left, after the
        // object's own transform.
        const Matrix4x4 m = e.hasVisual ? e.visual * ltw : ltw;
        for (UIMesh::Part& part : mesh.parts) {
            if (part.vertices.empty() || part.indices.empty()) continue;
            verts.clear();
            for (const DrawVertex& v : part.vertices)
                verts.push_back({m.MultiplyPoint(v.position), v.uv, v.color * tint});
            idx = part.indices;
            // Clipping needs the vertices in world space, as the clip rect is. It rewrites both
            // arrays, which is why they are copies of the part's data.
            if (e.clipped) ClipTriangles(e.clip, verts, idx);
            if (idx.empty()) continue;
            DrawItemDesc d = base;
            d.texture = part.texture ? part.texture : Texture::White();
            if (counter) d.hierarchyOrder = (*counter)++;
            list.Add(d, verts, idx);
        }
    }
}

void Canvas::Draw(DrawList& list, const DrawItemDesc& base) {
    // Overlays are drawn by the screen hook and nested canvases by their root's walk; without this
    // return their graphics would be drawn twice.
    if (DrawsAsOverlay(this) || !isRootCanvas()) return;
    DrawInto(list, base, nullptr);
}

Bounds Canvas::bounds() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return Renderer::bounds();
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // Growing starts from a corner with no size, so the world origin isn't drawn into the box.
    Bounds b{c[0], {}};
    for (const Vector3& p : c) b.Encapsulate(p);
    return b;
}

}  // namespace platform::ui

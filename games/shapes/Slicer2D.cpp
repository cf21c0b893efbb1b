// The slicing kit: cutting sliceables into piece objects, the parting push, the slicer's input and its
// drawn line.

#include "games/shapes/Slicer2D.h"

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/geom/PolygonMesh.h"
#include "platform/geom/PolygonSlicer.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/EventSystem.h"

using platform::Vector2;
using platform::Vector3;

namespace slicer2d {

namespace {

// Cuts sliceable objects along a world path, parts the resulting pieces, and reads and draws the
// gesture that makes the path. ComplexSliceAll returns one result per object cut; a caller passes
// those results to AddForce for the parting push and each one to SlicerEventHandling::Perform to
// switch off the original, since the cut itself leaves the original as it was. On the input side,
// SlicerController refreshes SlicerInput late in the frame and then calls its virtual Draw. A
// SlicerControllerObject reaches the same input, visuals and layer through its reference to the
// controller.
constexpr double kNoPosition = -200.0;
// Local units the path's ends are pushed past the outline, so a path that ends on the edge still cuts.
constexpr float kReach = 0.1f;
// Seconds-free push: a strength of 1 starts a piece at this many units per second.
constexpr float kPushPerStrength = 0.24f;
// Speed in units per second below which SliceDrift takes a piece to be at rest and removes itself.
constexpr float kDriftStop = 0.02f;

// Averages the corners, not the area, so a side with many corners pulls the result towards itself.
// The square (0,0), (2,0), (2,2), (0,2) gives (1,1). An empty polygon returns the starting sum and
// so avoids a division by zero.
Vector2 Centroid(const platform::Polygon& polygon) {
    Vector2 sum;
    for (const Vector2& p : polygon) sum = sum + p;
    return polygon.empty() ? sum : sum / static_cast<float>(polygon.size());
}

// The outline must be in the original's local units with the collider offset already added,
// because the new collider gets the points as they are. With the same parent and the same local
// position, rotation and scale, the piece then lies exactly over the part it was cut from.
platform::GameObject* MakePiece(platform::GameObject* original, const platform::Polygon& outline, int index) {
    platform::Transform* from = original->transform();
    platform::GameObject* piece =
        platform::GameObject::Create(original->name + " piece " + std::to_string(index), from->parent());
    platform::Transform* t = piece->transform();
    t->SetLocalPosition(from->localPosition());
    t->SetLocalRotation(from->localRotation());
    t->SetLocalScale(from->localScale());

    auto* collider = piece->AddComponent<platform::PolygonCollider2D>();
    collider->points = outline;

    auto built = std::make_shared<platform::Mesh>();
    built->name = piece->name;
    const auto* sprite = original->GetComponent<platform::SpriteRenderer>();
    platform::PolygonMesh geometry;
    // The sprite's local bounds are handed over with the texture coordinates of its two opposite
    // corners, so each outline point can be matched to the spot of the picture it covered before
    // the cut.
    if (sprite && sprite->sprite && sprite->sprite->texture()) {
        const platform::Bounds b = sprite->sprite->bounds();
        const platform::Rect rect(b.min().x, b.min().y, b.size().x, b.size().y);
        geometry = platform::PolygonMesh::Build(outline, rect, sprite->sprite->UvAt({0.0f, 0.0f}),
                                                sprite->sprite->UvAt({1.0f, 1.0f}));
    } else {
        geometry = platform::PolygonMesh::Build(outline, platform::Rect(-1, -1, 2, 2), {0, 0}, {1, 1});
    }
    // Vertices, texture coordinates and triangle indices come from the same geometry, so their
    // order must stay as built: the indices count into this vertex list.
    for (const Vector2& v : geometry.vertices) built->vertices.emplace_back(v.x, v.y, 0.0f);
    built->uv = geometry.uvs;
    built->triangles = geometry.triangles;

    auto* renderer = piece->AddComponent<platform::MeshRenderer>();
    renderer->mesh = built;
    // Each piece gets a material of its own, so a change to one piece's material does not show on
    // its siblings.
    renderer->sharedMaterial = platform::Material::Create("SlicePiece");
    if (sprite) {
        // A sprite renderer may be there without a picture; the piece then has no texture but
        // still takes over the tint and sorting.
        renderer->texture = sprite->sprite ? sprite->sprite->texture() : nullptr;
        renderer->color = sprite->color;
        renderer->SetSortingLayerName(sprite->sortingLayerName());
        renderer->sortingOrder = sprite->sortingOrder;
    }
    return piece;
}

}  // namespace

double Vector2D::Distance(Vector2D a, Vector2D b) { return std::hypot(a.x - b.x, a.y - b.y); }

namespace {
SliceMode currentSliceMode = SliceMode::SliceHoles;
// A drag slicer sets the mode for the cuts that follow; each engine starts with the default.
const platform::EngineReset kSliceModeReset("slice mode", [] { currentSliceMode = SliceMode::SliceHoles; });
}  // namespace

// Hands out a reference, so callers change the mode by assigning to the result. ComplexSliceAll
// does not read it.
SliceMode& CurrentSliceMode() { return currentSliceMode; }

// ---- cutting ----

std::vector<Slice2D> ComplexSliceAll(const std::vector<Vector2D>& points, int layer) {
    std::vector<Slice2D> results;
    // One point gives no direction to cut along, so nothing is searched and the result is empty.
    if (points.size() < 2) return results;
    for (Sliceable2D* sliceable : platform::FindObjectsOfType<Sliceable2D>()) {
        // Perform disables the Sliceable2D of a cut object, so this test also keeps an original
        // from being cut twice. MakePiece adds no Sliceable2D, so pieces are not cut again unless
        // a caller adds one.
        if (!sliceable->isActiveAndEnabled() || sliceable->sliceLayer != layer) continue;
        platform::GameObject* go = sliceable->gameObject();
        const auto* collider = go->GetComponent<platform::PolygonCollider2D>();
        if (!collider || collider->points.size() < 3) {
            platform::Log::Warning("Slicer2D: " + go->name + " has no outline to cut");
            continue;
        }
        platform::Polygon outline = collider->points;
        // Collider points are stored relative to the collider's offset; adding it puts the outline
        // in the same local space as the path below.
        for (Vector2& p : outline) p = p + collider->offset;
        std::vector<Vector2> path;
        path.reserve(points.size());
        for (const Vector2D& p : points) {
            // The path is taken into the object's own space, so its rotation and scale need no
            // further care. Using the object's z keeps the point in the object's plane. As kReach
            // is in local units too, 0.1 on an object scaled by 2 reaches 0.2 world units.
            const Vector3 local = go->transform()->InverseTransformPoint(
                Vector3(static_cast<float>(p.x), static_cast<float>(p.y), go->transform()->position().z));
            path.emplace_back(local.x, local.y);
        }
        const std::vector<platform::Polygon> pieces = platform::PolygonSlicer::Slice(outline, path, kReach);
        // Fewer than two pieces means the path did not part the outline; the object is left alone
        // and gets no result entry.
        if (pieces.size() < 2) continue;
        Slice2D result;
        result.original = go;
        for (size_t k = 0; k < pieces.size(); ++k)
            result.pieces.push_back(MakePiece(go, pieces[k], static_cast<int>(k)));
        results.push_back(std::move(result));
    }
    return results;
}

void SliceJointsAll(const std::vector<Vector2D>& /*points*/) {}

// Works in two passes per result: first the world middle of each piece and the mean of those
// middles, then a push of each piece away from that mean. Repeated calls add up, because the push
// is added to the velocity a piece already has.
void AddForce(const std::vector<Slice2D>& results, float amount) {
    for (const Slice2D& result : results) {
        std::vector<Vector2> middles;
        Vector2 all;
        for (platform::GameObject* piece : result.pieces) {
            const auto* collider = piece ? piece->GetComponent<platform::PolygonCollider2D>() : nullptr;
            const Vector2 local = collider ? Centroid(collider->points) : Vector2{};
            const Vector3 world =
                piece ? piece->transform()->TransformPoint(Vector3(local.x, local.y, 0.0f)) : Vector3{};
            // Null pieces get an entry as well, so that middles[k] always belongs to pieces[k] in
            // the second pass.
            middles.emplace_back(world.x, world.y);
            all = all + middles.back();
        }
        if (middles.empty()) continue;
        all = all / static_cast<float>(middles.size());
        for (size_t k = 0; k < result.pieces.size(); ++k) {
            platform::GameObject* piece = result.pieces[k];
            const Vector2 away = middles[k] - all;
            // A piece sitting on the common middle has no direction to go, and normalizing a
            // length near zero would give a meaningless one.
            if (!piece || away.Magnitude() < 1e-4f) continue;
            auto* drift = piece->GetComponent<SliceDrift>();
            if (!drift) drift = piece->AddComponent<SliceDrift>();
            // Only the direction counts, not the distance: middles at x = -1 and x = 3 have their
            // mean at 1, and with an amount of 2 the pieces get -0.48 and +0.48 units per second.
            drift->velocity = drift->velocity + away.Normalized() * (amount * kPushPerStrength);
        }
    }
}

void SliceDrift::Update() {
    const float dt = platform::Time::deltaTime();
    transform()->Translate(Vector3(velocity.x * dt, velocity.y * dt, 0.0f));
    // The exponential makes the decay independent of the frame rate: two steps of 0.01 seconds
    // slow the piece as much as one of 0.02.
    velocity = velocity * std::exp(-damping * dt);
    // Destroys this component only; the piece stays where it came to rest.
    if (velocity.Magnitude() < kDriftStop) platform::Destroy(this);
}

// ---- input ----

bool SlicerInput::Valid(int channel) const { return channel >= 0 && channel < kChannels; }

// Clears the reading before anything can return early, so a frame without touch, without camera or
// with the channel stopped reports no finger. It also limits a release to the one frame whose
// touch phase reports it.
void SlicerInput::Update() {
    Channel& c = channels_[0];
    c.position = {kNoPosition, kNoPosition};
    c.holding = false;
    c.released = false;
    if (c.stopped) return;
    const std::vector<platform::Touch>& touches = platform::Input::touches();
    platform::Camera* camera = platform::Camera::main();
    if (touches.empty() || !camera) return;
    const platform::Touch& touch = touches.front();
    const Vector3 world = camera->ScreenToWorldPoint(Vector3(touch.position.x, touch.position.y, 0.0f));
    c.position = {world.x, world.y};
    // A cancelled touch counts as a release, so a stroke ends either way. Holding is the exact
    // opposite here, and the position is still valid in the release frame.
    c.released = touch.phase == platform::TouchPhase::Ended || touch.phase == platform::TouchPhase::Canceled;
    c.holding = !c.released;
}

Vector2D SlicerInput::GetInputPosition(int channel) const {
    return Valid(channel) ? channels_[channel].position : Vector2D{kNoPosition, kNoPosition};
}
bool SlicerInput::GetInputReleased(int channel) const {
    return Valid(channel) && channels_[channel].released;
}
bool SlicerInput::GetInputHolding(int channel) const { return Valid(channel) && channels_[channel].holding; }

void SlicerInput::StopInput(int channel) {
    if (!Valid(channel)) return;
    // Resetting the whole channel drops the current reading at once, so callers later in the same
    // frame see no finger either.
    channels_[channel] = Channel{};
    channels_[channel].stopped = true;
}
void SlicerInput::StartInput(int channel) {
    // Only lifts the flag; the position stays at the marker until the next Update finds a touch.
    if (Valid(channel)) channels_[channel].stopped = false;
}
bool SlicerInput::IsStopped(int channel) const { return Valid(channel) && channels_[channel].stopped; }

bool SlicerInput::BlockedByUI() { return platform::ui::EventSystem::IsPointerOverUI(-1); }

void SlicerInput::Set(int channel, Vector2D position, bool holding, bool released) {
    // Writes the reading even on a stopped channel, and the next Update overwrites channel 0.
    if (!Valid(channel)) return;
    channels_[channel].position = position;
    channels_[channel].holding = holding;
    channels_[channel].released = released;
}

// ---- the cut line ----

void SlicerVisuals::SetUp(platform::Transform* parent) {
    // A second call does nothing while the line's renderer exists, so there is one line object per
    // SlicerVisuals.
    if (renderer_) return;
    platform::GameObject* line = platform::GameObject::Create("SliceLine", parent);
    auto* renderer = line->AddComponent<platform::MeshRenderer>();
    // The renderer shares mesh_, so Clear and Draw only edit that mesh and never assign it again.
    renderer->mesh = mesh_;
    renderer->color = lineColor;
    renderer->sortingOrder = sortingOrder;
    renderer_ = renderer;
}

void SlicerVisuals::Clear() {
    linePoints_.clear();
    mesh_->Clear();
}

void SlicerVisuals::Draw(const std::vector<Vector2D>& points) {
    // The points are kept even when nothing can be drawn, so linePoints() answers before SetUp or
    // with a single point.
    linePoints_ = points;
    mesh_->Clear();
    platform::MeshRenderer* renderer = renderer_.get();
    if (!renderer || points.size() < 2) return;
    renderer->color = lineColor;
    const float half = visualScale * 0.5f;
    platform::Transform* t = renderer->transform();
    // Builds one separate quad per segment. From (0,0) to (1,0) with a width of 0.25, half is
    // 0.125, and the quad spans x from -0.125 to 1.125 and y from -0.125 to 0.125.
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vector2 a = points[i].ToVector2(), b = points[i + 1].ToVector2();
        const Vector2 along = b - a;
        // Two points on the same spot have no direction, so they add no quad.
        if (along.Magnitude() < 1e-5f) continue;
        const Vector2 dir = along.Normalized();
        const Vector2 side(-dir.y * half, dir.x * half);
        // Each segment runs a half-width past its ends, so the joints between segments close up.
        const Vector2 a0 = a - dir * half, b0 = b + dir * half;
        const int base = static_cast<int>(mesh_->vertices.size());
        // The path is in world space but mesh vertices are local to the line object, so a moved or
        // scaled parent does not shift the line.
        for (Vector2 corner : {a0 - side, a0 + side, b0 + side, b0 - side})
            mesh_->vertices.push_back(t->InverseTransformPoint(Vector3(corner.x, corner.y, 0.0f)));
        // Both triangles run the same way round. Indices start at base, the vertex count before
        // this quad: 0 for the first quad drawn, 4 for the second.
        mesh_->triangles.insert(mesh_->triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
}

// ---- what a cut does to its objects ----

void SlicerEventHandling::Perform(const Slice2D& result) const {
    // Switches off components rather than the object, so its children remain. Nothing happens if
    // the original is gone, and a second call changes nothing more.
    platform::GameObject* original = result.original.get();
    if (!original) return;
    if (auto* sprite = original->GetComponent<platform::SpriteRenderer>()) sprite->SetEnabled(false);
    if (auto* outline = original->GetComponent<platform::PolygonCollider2D>()) outline->SetEnabled(false);
    if (auto* sliceable = original->GetComponent<Sliceable2D>()) sliceable->SetEnabled(false);
}

// ---- the controller and its object ----

void SlicerController::Start() { visuals.SetUp(transform()); }

void SlicerController::LateUpdate() {
    // Input is read before Draw, so an override of Draw works with this frame's finger. Draw runs
    // even while the interface holds the pointer.
    if (!SlicerInput::BlockedByUI()) input.Update();
    Draw();
}

// The accessors below return null, and SliceLayer returns 0, before this call and once the
// controller is gone. Their pointers lead into the controller itself, so fetch them when needed
// instead of keeping them.
void SlicerControllerObject::SetUp(SlicerController* controller) { owner_ = controller; }

SlicerInput* SlicerControllerObject::Input() const {
    SlicerController* c = owner_.get();
    return c ? &c->input : nullptr;
}
SlicerVisuals* SlicerControllerObject::Visuals() const {
    SlicerController* c = owner_.get();
    return c ? &c->visuals : nullptr;
}
const SlicerEventHandling* SlicerControllerObject::EventHandling() const {
    SlicerController* c = owner_.get();
    return c ? &c->eventHandling : nullptr;
}
int SlicerControllerObject::SliceLayer() const {
    SlicerController* c = owner_.get();
    return c ? c->sliceLayer : 0;
}

}  // namespace slicer2d

#pragma once
// A small 2D slicing kit for the shape-cutting game: sliceable sprites, the cut of every sliceable of a
// layer along a point path into piece objects (a polygon collider and a textured mesh each), the push
// that parts the pieces, the slicer's own touch input, the drawn cut line, and the controller component
// and controller object that the game's slicer builds on. The geometry itself is platform's
// PolygonSlicer.

#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace platform {
class MeshRenderer;
}

namespace slicer2d {

// The kit's double-precision point; cut paths are kept in it.
struct Vector2D {
    double x = 0.0;
    double y = 0.0;
    Vector2D() = default;
    Vector2D(double x, double y) : x(x), y(y) {}
    explicit Vector2D(platform::Vector2 v) : x(v.x), y(v.y) {}
    platform::Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    static double Distance(Vector2D a, Vector2D b);
};

// How a cut treats a path: every mode cuts along the path here; the hole-cutting mode is the default.
enum class SliceMode { SliceHoles, Regular };
// The kit's current mode, set before each cut.
SliceMode& CurrentSliceMode();

// Marks a sprite as cuttable. Its outline is the polygon collider on the same object (local points);
// the picture is the object's sprite renderer. A cut object stops being sliceable.
class Sliceable2D : public platform::Component {
public:
    int sliceLayer = 0;
};

// One object cut: its piece objects, canonical outlines, sorted (see PolygonSlicer).
struct Slice2D {
    platform::Ref<platform::GameObject> original;
    std::vector<platform::GameObject*> pieces;
};

// Cuts every active, enabled sliceable of the layer along the world path through `points` (the ends
// reach a little past the outline, so a path ending on the edge still cuts). Each object cut gets its
// pieces made beside it: same parent and local transform, a polygon collider with the piece's outline in
// the original's local units, and a mesh of the part of the picture it covers, tinted like the sprite.
std::vector<Slice2D> ComplexSliceAll(const std::vector<Vector2D>& points, int layer);
// Joints along the path: this engine has no physics joints, so there is nothing to cut.
void SliceJointsAll(const std::vector<Vector2D>& points);
// Pushes the pieces of every result away from their joint middle; `amount` is the push's strength.
void AddForce(const std::vector<Slice2D>& results, float amount);

// Drifts a piece along a decaying velocity: the kit's stand-in for a physics push.
class SliceDrift : public platform::Component {
public:
    platform::Vector2 velocity;
    float damping = 8.0f;  // per second

protected:
    void Update() override;
};

// The slicer's own reading of touches (the mouse stands in as touch 0). Channel 0 is the first finger.
class SlicerInput {
public:
    static constexpr int kChannels = 1;

    // Reads this frame's touches through the main camera.
    void Update();
    // World position of the channel's finger; the far-off marker (-200, -200) while none is down or the
    // channel is stopped.
    Vector2D GetInputPosition(int channel = 0) const;
    bool GetInputReleased(int channel = 0) const;
    bool GetInputHolding(int channel = 0) const;
    // A stopped channel reads nothing: no position and no release until it starts again.
    void StopInput(int channel = 0);
    void StartInput(int channel = 0);
    bool IsStopped(int channel = 0) const;
    // A finger on an interface element belongs to the interface.
    static bool BlockedByUI();

    // Tests and tools: this frame's reading without touches.
    void Set(int channel, Vector2D position, bool holding, bool released);

private:
    struct Channel {
        Vector2D position{-200.0, -200.0};
        bool holding = false;
        bool released = false;
        bool stopped = false;
    };
    bool Valid(int channel) const;
    Channel channels_[kChannels];
};

// How the cut line looks and the line itself.
class SlicerVisuals {
public:
    bool drawSlicer = true;
    float visualScale = 0.25f;  // the line's width and the step between its stepped points
    platform::Color lineColor{1.0f, 1.0f, 1.0f, 0.9f};
    int sortingOrder = 40;

    // Gives the line an object under `parent` to draw on.
    void SetUp(platform::Transform* parent);
    void Clear();
    // Rebuilds the line through the points and shows it.
    void Draw(const std::vector<Vector2D>& points);
    // The points of the line drawn last (empty once cleared).
    const std::vector<Vector2D>& linePoints() const { return linePoints_; }
    float GetVisualScale() const { return visualScale; }

private:
    platform::Ref<platform::MeshRenderer> renderer_;
    std::shared_ptr<platform::Mesh> mesh_ = std::make_shared<platform::Mesh>();
    std::vector<Vector2D> linePoints_;
};

// What happens to the objects of a result: the original's picture, outline and sliceable are switched
// off (its children, such as marks on it, stay), the pieces take its place.
class SlicerEventHandling {
public:
    void Perform(const Slice2D& result) const;
};

// The kit's slicer component: input, visuals, layer and event handling; the kit's own steps are
// virtual so a game's slicer can replace them.
class SlicerController : public platform::Component {
public:
    SlicerInput input;
    SlicerVisuals visuals;
    int sliceLayer = 0;
    SlicerEventHandling eventHandling;

    virtual void Draw() {}

protected:
    void Start() override;
    void LateUpdate() override;
};

// The kit's controller object: what a controller hands its cutting logic at start.
class SlicerControllerObject {
public:
    virtual ~SlicerControllerObject() = default;

    // Ties this object to the controller's input, visuals, event handling and layer.
    void SetUp(SlicerController* controller);

protected:
    SlicerInput* Input() const;
    SlicerVisuals* Visuals() const;
    const SlicerEventHandling* EventHandling() const;
    int SliceLayer() const;

    platform::Ref<SlicerController> owner_;
};

}  // namespace slicer2d

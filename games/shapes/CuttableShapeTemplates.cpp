// Builds one template per cuttable shape row.

#include "games/shapes/CuttableShapeTemplates.h"

#include <cmath>
#include <functional>
#include <memory>

#include "gamekit/KitServices.h"
#include "games/shapes/PelkCuttableShape.h"
#include "games/shapes/PelkSlicerControlPoint.h"
#include "games/shapes/Slicer2D.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"

using platform::Vector3;

namespace cuttable_shapes {

namespace {

// Builds the cuttable shapes from the rows of kOutlines. A static registrar hands the template
// registry one builder per row while the program starts, and each builder runs Build, which
// assembles the root, its collider, the control points with their guides and last the pictures.
// The dot renderers of one shape go into one shared list, so that a single point picture can be
// given to all of them once it is loaded. Nothing in the assembly waits for a picture: outline,
// points and paths are complete even when none arrives.
constexpr float kGuideSpacing = 0.4f;
constexpr float kEdgeDotScale = 0.75f;
constexpr float kCentreDotScale = 0.9f;
constexpr float kGuideDotScale = 0.28f;
const platform::Color kEdgeDot{1.0f, 0.93f, 0.35f, 1.0f};
const platform::Color kCentreDot{1.0f, 1.0f, 1.0f, 1.0f};
const platform::Color kGuideDot{1.0f, 1.0f, 1.0f, 0.85f};

platform::Color ColourOf(unsigned rgb) {
    // Each channel is one byte of the number, scaled to 0..1, and alpha is fixed at 1. 0xFF9F1C
    // splits into 255, 159 and 28, which gives about 1.0, 0.62 and 0.11.
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

using Dots = std::shared_ptr<std::vector<platform::Ref<platform::SpriteRenderer>>>;

// The dot starts without a sprite. Adding its renderer to dots is what gets it one later, so a dot
// left out of the list would stay without the point picture.
platform::SpriteRenderer* AddDot(platform::Transform* parent, const std::string& name, Vector3 at,
                                 float scale, platform::Color colour, int order, const Dots& dots) {
    platform::GameObject* dot = platform::GameObject::Create(name, parent);
    dot->transform()->SetLocalPosition(at);
    dot->transform()->SetLocalScale({scale, scale, 1.0f});
    auto* renderer = dot->AddComponent<platform::SpriteRenderer>();
    renderer->color = colour;
    renderer->sortingOrder = order;
    dots->emplace_back(renderer);
    return renderer;
}

PelkSlicerControlPoint* AddPoint(platform::Transform* parent, const std::string& name, Point at, bool centre,
                                 const Dots& dots) {
    platform::GameObject* go = platform::GameObject::Create(name, parent);
    go->transform()->SetLocalPosition({at.x, at.y, 0.0f});
    // The box is in shape units and the root's scale enlarges it: 0.8 times 1.2 makes 0.96 units
    // across under an unscaled parent.
    go->AddComponent<platform::BoxCollider2D>()->size = {kPointBox, kPointBox};
    auto* point = go->AddComponent<PelkSlicerControlPoint>();
    point->isCenter = centre;
    // The dot is a child of its own, so its scale changes only the picture and not the box. Order
    // +3 puts it above the guide dots at +1, which are above the shape itself.
    AddDot(go->transform(), "Dot", {}, centre ? kCentreDotScale : kEdgeDotScale,
           centre ? kCentreDot : kEdgeDot, kShapeOrder + 3, dots);
    return point;
}

// Dots between an edge point and the centre, under the edge point so they go when it goes.
void AddGuide(platform::Transform* edge, Point from, Point to, const Dots& dots) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Rounding down makes the real gap at least kGuideSpacing. From (-2.2, 0) to the centre (0, 0)
    // the length is 2.2, 2.2 / 0.4 gives 5, and four dots stand 0.44 apart.
    const int count = static_cast<int>(length / kGuideSpacing);
    // The ends are left out because the edge and centre dots already sit there. A count of 0 or 1
    // gives no guide dots, so the division by count never meets zero.
    for (int k = 1; k < count; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(count);
        // The offsets are measured from the edge point, not from the shape's origin, because the
        // dot's parent already stands at the edge point.
        AddDot(edge, "Guide" + std::to_string(k), {dx * t, dy * t, 0.0f}, kGuideDotScale, kGuideDot,
               kShapeOrder + 1, dots);
    }
}

// A missing picture leaves the shape undrawn but cuttable; its pieces then show its tint alone.
void LoadPicture(const std::string& key, std::function<void(std::shared_ptr<platform::Sprite>)> done) {
    if (!kit::services().assetExists(key)) {
        platform::Log::Warning("Cuttable shape picture is missing: " + key);
        return;
    }
    kit::services().loadSprite(key, std::move(done));
}

platform::GameObject* Build(const Outline& row, platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(TemplateKey(row), parent);
    root->transform()->SetLocalScale({kShapeScale, kShapeScale, 1.0f});
    auto* picture = root->AddComponent<platform::SpriteRenderer>();
    picture->color = ColourOf(row.colour);
    picture->sortingOrder = kShapeOrder;
    auto* outline = root->AddComponent<platform::PolygonCollider2D>();
    for (const Point& p : row.outline) outline->points.emplace_back(p.x, p.y);
    root->AddComponent<slicer2d::Sliceable2D>();
    auto* shape = root->AddComponent<PelkCuttableShape>();

    // The list is shared because the picture callback below keeps using it after Build has
    // returned.
    auto dots = std::make_shared<std::vector<platform::Ref<platform::SpriteRenderer>>>();
    for (size_t i = 0; i < row.edgePoints.size(); ++i) {
        PelkSlicerControlPoint* edge =
            AddPoint(root->transform(), "Edge" + std::to_string(i), row.edgePoints[i], false, dots);
        AddGuide(edge->transform(), row.edgePoints[i], row.centre, dots);
        shape->controlPoints.emplace_back(edge);
    }
    shape->centerPoint = AddPoint(root->transform(), "Centre", row.centre, true, dots);
    // BuildPaths reads both controlPoints and centerPoint, so it has to come after they are
    // filled. Without a centre it would only warn and make no paths.
    shape->BuildPaths();

    // The callback holds a Ref and tests it, because the shape may have been destroyed by the time
    // its picture is loaded.
    platform::Ref<platform::SpriteRenderer> pictureRef(picture);
    LoadPicture(std::string(kPicturePrefix) + row.name,
                [pictureRef](std::shared_ptr<platform::Sprite> sprite) {
                    if (pictureRef) pictureRef->sprite = std::move(sprite);
                });
    // The sprite is copied to each dot rather than moved, since all dots of the shape share it.
    LoadPicture(kPointPicture, [dots](std::shared_ptr<platform::Sprite> sprite) {
        for (const auto& dot : *dots)
            if (dot) dot->sprite = sprite;
    });
    return root;
}

struct Registrar {
    Registrar() {
        // Capturing row by reference holds for the whole run because kOutlines has static storage;
        // a temporary table here would leave the builders with dangling references.
        for (const Outline& row : kOutlines)
            platform::Templates::Register(TemplateKey(row),
                                          [&row](platform::Transform* parent) { return Build(row, parent); });
    }
};
const Registrar kRegistrar;

}  // namespace

std::string TemplateKey(const Outline& row) { return std::string(kTemplatePrefix) + row.name; }

std::vector<std::string> TemplateKeys() {
    std::vector<std::string> keys;
    for (const Outline& row : kOutlines) keys.push_back(TemplateKey(row));
    return keys;
}

// The whole key must match, prefix included: "CuttableShape_hexagon" finds the hexagon row, plain
// "hexagon" gives null. The result points into the static table, so the caller does not own it.
const Outline* OutlineOf(const std::string& templateKey) {
    for (const Outline& row : kOutlines)
        if (TemplateKey(row) == templateKey) return &row;
    return nullptr;
}

}  // namespace cuttable_shapes

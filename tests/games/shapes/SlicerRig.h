#pragma once
// A slicer with one cuttable shape and no game around it, on the real managers: drags through the
// shape's points as a finger would and counts the slices the hub hears.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "games/shapes/PelkCuttableShape.h"
#include "games/shapes/PelkSlicerController.h"
#include "games/shapes/Slicer2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "support/GameRig.h"

namespace shapecut {

using platform::Vector2;
using platform::Vector3;

inline constexpr const char* kSquare = "CuttableShape_square";

// Hears ShapeSliced.
class SliceListener : public platform::Component {
public:
    std::vector<std::vector<platform::Ref<platform::GameObject>>> reports;
    void OnSliced(const std::vector<platform::GameObject*>& pieces) {
        reports.emplace_back(pieces.begin(), pieces.end());
    }
};

inline Vector2 WorldXY(const PelkSlicerControlPoint* point) {
    const Vector3 p = point->transform()->position();
    return {p.x, p.y};
}

class SliceCounting {
public:
    explicit SliceCounting(testing_support::GameRig& rig) {
        listener = platform::GameObject::Create("SliceListener", rig.rig.managers->transform())
                       ->AddComponent<SliceListener>();
        rig.rig.events->ShapeSliced.Subscribe(listener, &SliceListener::OnSliced);
    }
    int Reports() const { return static_cast<int>(listener->reports.size()); }
    SliceListener* listener = nullptr;
};

class SlicerRig {
public:
    explicit SlicerRig(const std::string& key = kSquare, unsigned seed = 1234) : rig(seed), slices(rig) {
        platform::GameObject* go = platform::GameObject::Create("Slicer");
        slicer = go->AddComponent<PelkSlicerController>();
        platform::GameObject* shapeObject = platform::Templates::Instantiate(key, go->transform());
        shape = shapeObject ? shapeObject->GetComponent<PelkCuttableShape>() : nullptr;
        rig.engine.Step();
    }
    Vector2 Edge(int i) const { return WorldXY(shape->controlPoints[static_cast<size_t>(i)].get()); }
    Vector2 Centre() const { return WorldXY(shape->centerPoint.get()); }
    int Collected() const { return static_cast<int>(shape->activatedControlPoints.size()); }
    // A drag through the stops in steps of about 0.1, one step a frame; `liftOffPaths` moves the finger
    // on from the last stop until it is far from every path before it lifts: straight out from an edge
    // point, and from the centre between two paths.
    void Drag(std::vector<Vector2> stops, bool liftOffPaths = false) {
        if (liftOffPaths) {
            const Vector2 last = stops.back(), centre = Centre();
            const Vector2 out = Vector2::Distance(last, centre) > 0.6f ? (last - centre).Normalized()
                                                                       : Vector2(0.9239f, 0.3827f);
            stops.push_back(last + out * 4.0f);
        }
        std::vector<Vector3> path;
        for (size_t s = 0; s + 1 < stops.size(); ++s) {
            const int count = std::max(1, static_cast<int>(Vector2::Distance(stops[s], stops[s + 1]) / 0.1f));
            for (int k = 0; k < count; ++k) {
                const Vector2 p =
                    Vector2::LerpUnclamped(stops[s], stops[s + 1], static_cast<float>(k) / count);
                path.emplace_back(p.x, p.y, 0.0f);
            }
        }
        path.emplace_back(stops.back().x, stops.back().y, 0.0f);
        rig.driver.Drag(path, static_cast<int>(path.size()));
    }

    testing_support::GameRig rig;
    SliceCounting slices;
    PelkSlicerController* slicer = nullptr;
    PelkCuttableShape* shape = nullptr;
};

}  // namespace shapecut

#pragma once
// The shape-cutting pieces on the game rig. CutRig: the game from its template with the case's shape in
// place of the one the template picked, its target made and standing still; it counts the ShapeSliced
// reports as SlicerRig (SlicerRig.h) does.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "games/shapes/PelkCuttableShape.h"
#include "games/shapes/PelkSlicerController.h"
#include "games/shapes/Slicer2D.h"
#include "games/shapes/SlicerRig.h"
#include "games/shapes/SpriteCutterGame.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "support/GameRig.h"

namespace shapecut {

class CutRig {
public:
    static constexpr Vector2 kPlace{-0.6f, -0.4f};

    // `setUp` changes the game's fields before its first frame.
    explicit CutRig(const std::string& key = kSquare,
                    const std::function<void(SpriteCutterGame&)>& setUp = {}, unsigned seed = 1234)
        : rig(seed), slices(rig) {
        rig.rig.queue->currentGameCategory = Constants::GAME_CATEGORIES::MISC;
        platform::GameObject* go = platform::Templates::Instantiate("SHAPE_CUT");
        game = go ? go->GetComponent<SpriteCutterGame>() : nullptr;
        if (!game) return;
        slicer = go->GetComponentInChildren<PelkSlicerController>();
        if (PelkCuttableShape* picked = game->activeShapeObject.get())
            platform::DestroyImmediate(picked->gameObject());
        platform::GameObject* shape = platform::Templates::Instantiate(key, slicer->transform());
        shape->transform()->SetLocalPosition({kPlace.x, kPlace.y, 0.0f});
        game->activeShapeObject = shape->GetComponent<PelkCuttableShape>();
        game->shapes = {key};
        if (setUp) setUp(*game);
        rig.engine.Step();
        rig.engine.RunUntil([this] { return static_cast<bool>(game->shapeSolution); }, 1.0f);
        // The pieces stand still after a cut, so the slides' timings read cleanly (the push has its own
        // test).
        if (platform::GameObject* target = game->shapeSolution.get()) {
            if (auto* drift = target->GetComponent<slicer2d::SliceDrift>()) platform::DestroyImmediate(drift);
        }
        slicer->pelkSlicerObject.addForce = false;
    }
    PelkCuttableShape* Shape() const { return slicer->targetShape.get(); }
    // Collects edge point i, the centre and edge point j of the shape being cut.
    void Cut(int i, int j) {
        const PelkCuttableShape* shape = Shape();
        slicer->ForceAddPoint(WorldXY(shape->controlPoints[static_cast<size_t>(i)].get()));
        slicer->ForceAddPoint(WorldXY(shape->centerPoint.get()));
        slicer->ForceAddPoint(WorldXY(shape->controlPoints[static_cast<size_t>(j)].get()));
    }

    testing_support::GameRig rig;
    SliceCounting slices;
    SpriteCutterGame* game = nullptr;
    PelkSlicerController* slicer = nullptr;
};

}  // namespace shapecut

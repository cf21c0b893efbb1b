#pragma once
// The shape-cutting game: a copy of the shape is cut at random and one piece, tinted green, becomes the
// target. The child cuts the shape along its guide paths; a piece with the target's outline slides onto
// it and the game ends. Otherwise both pieces slide over the target in turn, shake and fade, the
// character says no, and a fresh shape spins in for another try.

#include <string>
#include <vector>

#include "gamekit/BaseGame.h"
#include "games/shapes/SpriteCutterGameView.h"
#include "platform/geom/Polygon2D.h"
#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class PelkCuttableShape;
class PelkSlicerController;

namespace platform {
class PolygonCollider2D;
}

class SpriteCutterGame : public BaseGame, public SpriteCutterGameView {
public:
    static constexpr platform::Vector3 kSolutionPlace{7.7f, 0.0f, 0.0f};  // under the content root
    static constexpr platform::Color kSolutionTint{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr float kSlideSpeed = 12.0f;  // units per second
    static constexpr float kMatchShare = 0.75f;
    static constexpr float kMatchTolerance = 0.05f;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kSpinSeconds = 0.75f;

    std::vector<std::string> shapes;  // template: keys of cuttable shape templates
    int activeShapeInd = 0;           // template
    platform::Ref<PelkCuttableShape> activeShapeObject;
    platform::Vector2 cuttableShapeStartPos;  // template: world position of a replacement shape

    void GameInit() override;
    // The slicer reads touches itself; the app's gate is only opened again after the transition shut it.
    void GameStart() override;
    void GameEnd() override;
    void ClearEventListeners() override;

    void GenerateSolution();
    void CompareResults(const std::vector<platform::GameObject*>& results);
    bool ComparePolygonColliders(const platform::PolygonCollider2D* collider1,
                                 const platform::PolygonCollider2D* collider2) const;
    // The matching rule on two point lists.
    static bool PolygonsMatch(const platform::Polygon& a, const platform::Polygon& b);
    virtual void DoCorrect(platform::GameObject* correctShape, platform::GameObject* cutoffShape);
    virtual void DoIncorrect(platform::GameObject* shape, platform::GameObject* cutoffShape);
    void ResetShape();

protected:
    using BaseGame::DoCorrect;

private:
    // Keeps activeShapeInd on a shape whose pieces can match the target's.
    void CheckShapeIndex();
    platform::Routine SlideCorrectCo(platform::Ref<platform::GameObject> piece, float delay);
    platform::Routine SlideWrongCo(platform::Ref<platform::GameObject> piece, float delay, float duration,
                                   bool replaceAfter);
    platform::Routine ResetShapeCo();
    platform::Vector3 SolutionPlace() const;
};

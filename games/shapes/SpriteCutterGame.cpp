// The shape-cutting game: the target made by an automatic cut, the judging of the child's cuts, the
// slides of a right and a wrong cut, the replacement shape; its template.

#include "games/shapes/SpriteCutterGame.h"

#include <cmath>
#include <optional>
#include <string>

#include "characters/MonkeyController.h"
#include "core/AnimationUtil.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/RandomUtil.h"
#include "gamekit/GameContext.h"
#include "gamekit/KitTweens.h"
#include "games/shapes/CuttableShapeTemplates.h"
#include "games/shapes/PelkCuttableShape.h"
#include "games/shapes/PelkSlicerController.h"
#include "games/shapes/Slicer2D.h"
#include "platform/log/Log.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Templates.h"
#include "platform/time/Await.h"
#include "platform/tween/TweenShortcuts.h"

using platform::Vector3;

namespace {

using kit::Monkey;

// Runs the cutting game from target to finish. At set-up a shape is cut automatically and one of
// its pieces becomes the target; later cuts arrive through the same ShapeSliced event and are
// compared with it corner by corner. CompareResults tells the two uses apart by whether
// shapeSolution is set. A match slides onto the target and ends the game, while a miss slides,
// shakes and fades its pieces before a new shape is swapped in. The judging_ flag and the slicer's
// input switch hold off further cuts from the judgement until that swap is done.
void FadeSprites(const PelkCuttableShape* shape, float alpha, float duration) {
    if (!shape) return;
    for (platform::SpriteRenderer* sprite :
         shape->gameObject()->GetComponentsInChildren<platform::SpriteRenderer>(true))
        kit::TweenAlpha(sprite, alpha, duration);
}

// A piece's renderer keeps its tint; its material colour is what fades.
platform::Tween FadeMaterial(platform::GameObject* piece, float alpha, float duration) {
    // A null piece, or one without a renderer, gives an empty Tween, so callers get a tween object
    // to chain on in either case.
    auto* renderer = piece ? piece->GetComponent<platform::Renderer>() : nullptr;
    if (!renderer) return platform::Tween{};
    platform::Material* material = renderer->material();
    // Both lambdas keep a bare pointer to the material, so the material has to outlive the tween.
    return platform::Tween::To<float>([material] { return material->color.a; },
                                      [material](float a) { material->color.a = a; }, alpha, duration)
        .SetTarget(renderer);
}

// The kit's push would fight the slide; a piece stops drifting once it is judged.
void StopDrift(platform::GameObject* piece) {
    // Only the drift component is destroyed; the piece itself stays. A piece that has none is left
    // as it is.
    if (auto* drift = piece ? piece->GetComponent<slicer2d::SliceDrift>() : nullptr) platform::Destroy(drift);
}

// The outline a shape template cuts, read from a throwaway copy; none when the key makes no cuttable shape.
std::optional<platform::Polygon> OutlineOf(const std::string& key, platform::Transform* parent) {
    if (!platform::Templates::Has(key)) return std::nullopt;
    platform::GameObject* copy = platform::Templates::Instantiate(key, parent);
    if (!copy) return std::nullopt;
    std::optional<platform::Polygon> outline;
    const auto* collider = copy->GetComponent<platform::PolygonCollider2D>();
    if (collider && copy->GetComponent<PelkCuttableShape>()) outline = collider->points;
    // The points were copied into outline by value, so the throwaway copy can go at once.
    platform::DestroyImmediate(copy);
    return outline;
}

}  // namespace

// ---- setting up and the target ----

void SpriteCutterGame::GameInit() {
    BaseGame::GameInit();
    CheckShapeIndex();
    // Subscribing has to come before GenerateSolution, because the pieces of the target's cut
    // arrive through this event and CompareResults picks the target from them. The listening_ flag
    // prevents a second subscription if set-up runs again.
    if (EventManager* events = kit::Existing<EventManager>(); events && !listening_) {
        events->ShapeSliced.Subscribe(this, &SpriteCutterGame::CompareResults);
        listening_ = true;
    }
    GenerateSolution();
}

void SpriteCutterGame::GameStart() {
    BaseGame::GameStart();
    // The run shut the shared gate for the transition; the rest of the app (the back button, the idle
    // finger release) expects it open while a game is played.
    SetInputEnabled(true);
}

// Makes sure the shape handed out after a wrong cut can still produce the target, which is cut
// from shapes[0]. An index outside the list fails: with three shapes, 3 or -1 becomes 0. An entry
// with the same key as the first passes without building anything, and a different key passes only
// if its outline is the same. An empty list leaves the index alone.
void SpriteCutterGame::CheckShapeIndex() {
    if (shapes.empty()) return;
    const int n = static_cast<int>(shapes.size());
    bool usable = activeShapeInd >= 0 && activeShapeInd < n;
    if (usable && shapes[static_cast<size_t>(activeShapeInd)] != shapes[0]) {
        const auto replacement = OutlineOf(shapes[static_cast<size_t>(activeShapeInd)], transform());
        const auto first = OutlineOf(shapes[0], transform());
        // Both outlines must exist and be exactly equal; the tolerance used for judging a cut does
        // not apply here.
        usable = replacement && first && *replacement == *first;
    }
    if (!usable) {
        platform::Log::Warning("SpriteCutterGame: shape " + std::to_string(activeShapeInd) +
                               " cannot match the target's shape; the first shape is used after a wrong cut");
        activeShapeInd = 0;
    }
}

// Gives the place that judged pieces slide to, with z flattened to 0. Without a target it falls
// back to the origin.
platform::Vector3 SpriteCutterGame::SolutionPlace() const {
    const platform::GameObject* target = shapeSolution.get();
    const Vector3 p = target ? target->transform()->position() : Vector3{};
    return {p.x, p.y, 0.0f};
}

// Makes a copy of the first shape at the target's place and has it cut. It does not set
// shapeSolution itself: the pieces come back through CompareResults, which chooses one. If the
// template is missing, no target is made.
void SpriteCutterGame::GenerateSolution() {
    if (shapes.empty() || !platform::Templates::Has(shapes[0])) {
        platform::Log::Error("SpriteCutterGame has no cuttable shape to make its target from");
        return;
    }
    platform::Transform* root = gameContent ? gameContent->transform() : transform();
    platform::GameObject* copy = platform::Templates::Instantiate(shapes[0], root);
    if (!copy) return;
    copy->transform()->SetLocalPosition(kSolutionPlace);
    if (auto* sprite = copy->GetComponentInChildren<platform::SpriteRenderer>(true)) {
        sprite->color = kSolutionTint;
        // The target lies beneath the pieces that slide onto it.
        sprite->sortingOrder -= 1;
    }
    if (auto* shape = copy->GetComponent<PelkCuttableShape>()) shape->CutRandomShape();
}

// ---- judging ----

void SpriteCutterGame::CompareResults(const std::vector<platform::GameObject*>& results) {
    // The first event with pieces, while no target exists, sets the target and is not judged.
    // Events after that count as the child's cuts.
    PelkSlicerController* slicer = PelkSlicerController::instance.get();
    if (!shapeSolution) {
        if (results.empty()) {
            platform::Log::Warning("SpriteCutterGame: the cut for the target gave no pieces");
            return;
        }
        // The result indexes the list directly, so the upper bound has to be exclusive: with two
        // pieces k is 0 or 1. The pieces not chosen are destroyed below.
        const int k = RandomUtil::RandomIntInRange(0, static_cast<int>(results.size()));
        shapeSolution = results[static_cast<size_t>(k)];
        for (size_t i = 0; i < results.size(); ++i)
            if (static_cast<int>(i) != k && results[i]) platform::Destroy(results[i]);
        if (slicer) slicer->pelkSlicerObject.Reset();
        return;
    }
    // One cut at a time: the slicer is stopped while a cut is judged, and anything that still comes in
    // then is not the child's answer.
    if (judging_ || gameEndTriggered || results.empty()) return;
    const auto* target = shapeSolution->GetComponent<platform::PolygonCollider2D>();
    platform::GameObject* correct = nullptr;
    platform::GameObject* cutoff = nullptr;
    // Sorts the pieces by whether they match, whatever order they come in. If A matches and B does
    // not, correct is A and cutoff is B. If both match, the later one is kept as correct and
    // cutoff stays null. A piece without a polygon collider counts as no match.
    for (platform::GameObject* piece : results) {
        const auto* collider = piece ? piece->GetComponent<platform::PolygonCollider2D>() : nullptr;
        if (ComparePolygonColliders(collider, target)) {
            correct = piece;
        } else {
            cutoff = piece;
        }
    }
    // Set before any slide starts, so an event arriving during the animations is ignored. After a
    // wrong cut ResetShapeCo clears it; a right cut leads to GameEnd instead.
    judging_ = true;
    if (slicer) slicer->StopInput();
    if (correct) {
        DoCorrect(correct, cutoff);
    } else {
        // The list is known to hold at least one piece here, so the first index is valid; a single
        // piece is passed on with a null partner.
        DoIncorrect(results[0], results.size() > 1 ? results[1] : nullptr);
    }
}

bool SpriteCutterGame::ComparePolygonColliders(const platform::PolygonCollider2D* collider1,
                                               const platform::PolygonCollider2D* collider2) const {
    if (!collider1 || !collider2) return false;
    return PolygonsMatch(collider1->points, collider2->points);
}

// Compares corners index by index, so both outlines need the same number of corners, in the same
// order and from the same starting corner. Only the stored points are used, so where the pieces
// lie in the scene does not matter. Empty outlines never match.
bool SpriteCutterGame::PolygonsMatch(const platform::Polygon& a, const platform::Polygon& b) {
    if (a.size() != b.size() || a.empty()) return false;
    int close = 0;
    for (size_t k = 0; k < a.size(); ++k) {
        // Each axis is tested on its own, so a corner may be off by just under the tolerance in x
        // and in y at once.
        if (std::fabs(a[k].x - b[k].x) < kMatchTolerance && std::fabs(a[k].y - b[k].y) < kMatchTolerance)
            ++close;
    }
    // A share of the corners is enough. If kMatchShare were 0.75, a four-cornered piece would need
    // three close corners.
    return static_cast<float>(close) >= kMatchShare * static_cast<float>(a.size());
}

// ---- a right cut ----

void SpriteCutterGame::DoCorrect(platform::GameObject* correctShape, platform::GameObject* cutoffShape) {
    // The slide waits 1 second, or 1.5 when there is a cut-off piece to fade out first.
    float delay = 1.0f;
    if (cutoffShape) {
        // The piece may be gone by the time the fade ends, so the callback holds a Ref and checks
        // it before destroying.
        platform::Ref<platform::GameObject> cutoff(cutoffShape);
        FadeMaterial(cutoffShape, 0.0f, kFadeSeconds).OnComplete([cutoff] {
            if (cutoff) platform::Destroy(cutoff.get());
        });
        FadeSprites(activeShapeObject.get(), 0.0f, kFadeSeconds);
        delay = 1.5f;
    }
    StartRoutine(SlideCorrectCo(correctShape, delay));
}

// Takes the piece as a Ref by value because the routine outlives the call that started it.
platform::Routine SpriteCutterGame::SlideCorrectCo(platform::Ref<platform::GameObject> piece, float delay) {
    if (platform::GameObject* go = piece.get()) {
        StopDrift(go);
        const Vector3 to = SolutionPlace();
        // Dividing the distance by a fixed speed keeps the pace the same from any starting point:
        // twice the distance takes twice as long.
        const float seconds = Vector3::Distance(go->transform()->position(), to) / kSlideSpeed;
        platform::Tween move = platform::DOMove(go->transform(), to, seconds)
                                   .SetEase(platform::Ease::Linear)
                                   .SetDelay(delay)
                                   .SetTarget(go->transform());
        auto arrived = move.WaitForCompletion();
        co_await arrived;
    }
    // Stands outside the test above, so the game still ends when the piece has already gone.
    GameEnd();
}

// ---- a wrong cut ----

void SpriteCutterGame::DoIncorrect(platform::GameObject* shape, platform::GameObject* cutoffShape) {
    FadeSprites(activeShapeObject.get(), 0.0f, kFadeSeconds);
    // Both pieces use the travel time worked out for the first one, so they slide for equally long
    // even from different distances. A null shape gives 0.
    const float d =
        shape ? Vector3::Distance(shape->transform()->position(), SolutionPlace()) / kSlideSpeed : 0.0f;
    // The cut-off piece goes first, and the other starts one second after it lands. With d = 2,
    // the first slides from 1.5 to 3.5 seconds and the second waits d + 2.5 = 4.5 and lands at
    // 6.5. Only the second call asks for a replacement, so just one new shape is made.
    if (cutoffShape) StartRoutine(SlideWrongCo(cutoffShape, 1.5f, d, false));
    // With no second piece the one there is slides first.
    StartRoutine(SlideWrongCo(shape, cutoffShape ? d + 2.5f : 1.5f, d, true));
}

// Slides, shakes, fades and destroys one piece, each step waiting for the one before. The Ref is
// tested again after the waits because the piece can be destroyed while the routine is suspended.
platform::Routine SpriteCutterGame::SlideWrongCo(platform::Ref<platform::GameObject> piece, float delay,
                                                 float duration, bool replaceAfter) {
    if (platform::GameObject* go = piece.get()) {
        StopDrift(go);
        platform::Tween move = platform::DOMove(go->transform(), SolutionPlace(), duration)
                                   .SetEase(platform::Ease::Linear)
                                   .SetDelay(delay)
                                   .SetTarget(go->transform());
        auto arrived = move.WaitForCompletion();
        co_await arrived;
    }
    if (piece) {
        platform::Sequence shake = AnimationUtil::IncorrectShake(piece.get(), 0.0f);
        auto shaken = shake.WaitForCompletion();
        co_await shaken;
    }
    if (piece) {
        // The character reacts once the shake is over, as the fade begins.
        if (MonkeyController* monkey = Monkey()) monkey->DoNoAnim(0);
        // The fade is awaited here, so the piece is destroyed, and any replacement started, only
        // after it has faded.
        platform::Tween fade = FadeMaterial(piece.get(), 0.0f, kFadeSeconds);
        auto faded = fade.WaitForCompletion();
        co_await faded;
        if (piece) platform::Destroy(piece.get());
    }
    // Outside the piece tests on purpose: the swap is what lets the child cut again, so it must
    // run even if the piece vanished early.
    if (replaceAfter) ResetShape();
}

// Starts the swap as a routine of its own, so the caller does not wait for it.
void SpriteCutterGame::ResetShape() { StartRoutine(ResetShapeCo()); }

// Swaps the shape in a fixed order: stop input, make the new shape unseen, spin the old one out,
// spin the new one in, then accept cuts again.
platform::Routine SpriteCutterGame::ResetShapeCo() {
    if (PelkSlicerController* slicer = PelkSlicerController::instance.get()) {
        slicer->StopInput();
        slicer->pelkSlicerObject.Reset();
    }
    // A negative index turns into a huge unsigned number, so the single range test below rejects
    // it as well.
    const size_t index = static_cast<size_t>(activeShapeInd);
    platform::GameObject* copy =
        index < shapes.size() ? platform::Templates::Instantiate(
                                    shapes[index], gameContent ? gameContent->transform() : transform())
                              : nullptr;
    if (!copy) {
        platform::Log::Error("SpriteCutterGame could not make a new shape to cut");
        co_return;
    }
    copy->transform()->SetPosition({cuttableShapeStartPos.x, cuttableShapeStartPos.y, 0.0f});
    copy->transform()->SetRotation(platform::Quaternion::Identity());
    platform::Ref<PelkCuttableShape> next(copy->GetComponent<PelkCuttableShape>());
    if (PelkSlicerController* slicer = PelkSlicerController::instance.get()) slicer->targetShape = next;
    // The template's scale has to be read before it is set to zero, since the spin-in grows the
    // shape back to it: a scale of 0.8 is saved, replaced by 0 and restored to 0.8. Only x is
    // read, so the shape is taken to be scaled evenly.
    const float scale = copy->transform()->localScale().x;
    // At zero scale the new shape stays invisible while the old one spins out.
    copy->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});

    // A local Ref keeps hold of the old shape across the wait, and is tested again afterwards in
    // case it was destroyed meanwhile.
    platform::Ref<PelkCuttableShape> old = activeShapeObject;
    if (old) {
        platform::Sequence out = AnimationUtil::SpinAndScaleOut(old->gameObject(), kSpinSeconds);
        auto gone = out.WaitForCompletion();
        co_await gone;
        if (old) platform::Destroy(old->gameObject());
    }
    // Switched only after the old shape has left, so activeShapeObject refers to the outgoing
    // shape during its exit.
    activeShapeObject = next;
    if (next) {
        platform::Sequence in = AnimationUtil::SpinAndScaleIn(next->gameObject(), kSpinSeconds, 0.0f, scale);
        auto shown = in.WaitForCompletion();
        co_await shown;
    }
    // Cleared before input restarts; the other way round, a cut made at once could be dropped as
    // still being judged.
    judging_ = false;
    if (PelkSlicerController* slicer = PelkSlicerController::instance.get()) slicer->StartInput();
}

// ---- the end ----

void SpriteCutterGame::GameEnd() {
    // After the base class has ended the game, the listener is removed so that later cuts no
    // longer reach CompareResults.
    BaseGame::GameEnd();
    ClearEventListeners();
}

void SpriteCutterGame::ClearEventListeners() {
    BaseGame::ClearEventListeners();
    // Makes repeated calls harmless: once unsubscribed, a further call does only the base class's
    // part.
    if (!listening_) return;
    listening_ = false;
    if (EventManager* events = kit::Existing<EventManager>())
        events->ShapeSliced.Unsubscribe(this, &SpriteCutterGame::CompareResults);
}

// ---- template: the slicer with the child's shape below it ----

namespace {

// Left of the target, clear of the character.
constexpr platform::Vector2 kShapePlace{-0.6f, -0.4f};

// Builds the game around one randomly chosen shape key. The child's first shape hangs under the
// slicer, while the target and later replacements are placed under Content.
platform::GameObject* BuildSpriteCutterGame(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create("SpriteCutterGame", parent);
    auto* game = root->AddComponent<SpriteCutterGame>();
    game->controlTrackingType = Constants::KNACK_CATEGORIES::SHAPES;
    game->secondaryTrackingType = Constants::KNACK_CATEGORIES::NONE;
    platform::GameObject* content = platform::GameObject::Create("Content", root->transform());
    game->gameContent = content;

    const std::vector<std::string> keys = cuttable_shapes::TemplateKeys();
    // The key is used directly as an index result, so the list of template keys must not be empty.
    const std::string key =
        keys[static_cast<size_t>(RandomUtil::RandomIntInRange(0, static_cast<int>(keys.size())))];
    // Target, first shape and replacements all come from this single key, so index 0 passes
    // CheckShapeIndex without building outlines to compare.
    game->shapes = {key};
    game->activeShapeInd = 0;
    game->cuttableShapeStartPos = kShapePlace;

    platform::GameObject* slicer = platform::GameObject::Create("Slicer", content->transform());
    slicer->AddComponent<PelkSlicerController>();
    if (platform::GameObject* shape = platform::Templates::Instantiate(key, slicer->transform())) {
        shape->transform()->SetLocalPosition({kShapePlace.x, kShapePlace.y, 0.0f});
        // The game needs this reference to fade the uncut shape and to spin it out after a wrong
        // cut.
        game->activeShapeObject = shape->GetComponent<PelkCuttableShape>();
    }
    return root;
}

// Constructing this object registers the builder, so the game can be made from its key alone.
const platform::TemplateRegistrar kSpriteCutterGameTemplate("SHAPE_CUT", BuildSpriteCutterGame);

}  // namespace

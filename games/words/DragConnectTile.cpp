// Connect tiles: their own touch polling, the line to the finger, locking, and the hint outlines.

#include "games/words/DragConnectTile.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/AnimationUtil.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "core/RandomUtil.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitServices.h"
#include "gamekit/KitTweens.h"
#include "gamekit/ParticlesGameTile.h"
#include "platform/input/Input.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Material.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Bound.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenShortcuts.h"

namespace {

using platform::Vector3;

// Without an InputManager the gate counts as closed, and Update then ignores touches.
bool GateOpen() {
    InputManager* input = kit::Existing<InputManager>();
    return input && input->IsEnabled();
}

// -1 stands for no finger in use, and is also the answer when there is no GameManager. A drag
// cannot start in that case, because Update needs this to match its own finger index.
int ActiveFinger() {
    GameManager* hub = kit::Existing<GameManager>();
    return hub ? hub->GetActiveFinger() : -1;
}

void SetActiveFinger(int i) {
    if (GameManager* hub = kit::Existing<GameManager>()) hub->SetActiveFinger(i);
}

void FadeTexts(platform::GameObject* root, float alpha, float seconds) {
    if (!root) return;
    for (platform::TextMesh* text : root->GetComponentsInChildren<platform::TextMesh>(true))
        kit::TweenAlpha(text, alpha, seconds);
}

// Changes the strength alone and leaves the colour. The tween reads and writes through a Ref, so a
// shape destroyed during the fade is skipped.
void FadeShape(platform::Shape* shape, float alpha, float seconds, float delay = 0.0f) {
    if (!shape) return;
    platform::Ref<platform::Shape> ref(shape);
    platform::Tween::To<float>([ref] { return ref ? ref->color.a : 0.0f; },
                               [ref](float a) {
                                   if (ref) ref->color.a = a;
                               },
                               alpha, seconds)
        .SetDelay(delay)
        .SetTarget(shape);
}

}  // namespace

// The line stays off until Init has put both of its ends on the anchor.
void DragConnectTile::Awake() {
    connector = GetComponentInChildren<platform::LineRenderer>(true);
    if (connector) connector->SetEnabled(false);
}

// ---- the line ----

Vector3 DragConnectTile::AnchorPoint() const {
    const platform::Transform* t = transform();
    const platform::Transform* third =
        t->parent() && t->parent()->parent() ? t->parent()->parent()->parent() : nullptr;
    // A tile standing nearer the top of the scene has no such ancestor: its own position serves.
    if (!third) return t->position();
    // Takes the world position of the ancestor three levels up as a point in this tile's own
    // space. With that ancestor at the origin the result is simply the tile's position, the same
    // as the fallback above.
    return t->TransformPoint(third->position());
}

// Takes world points whichever space the line uses and converts them when it works in local space;
// LinePoint converts back. Keep both in step, since AnimateConnect reads what this wrote.
void DragConnectTile::SetLinePoint(int index, Vector3 world) {
    platform::LineRenderer* line = connector.get();
    if (!line) return;
    // Both ends must exist before either is set.
    if (line->positionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(index, line->useWorldSpace ? world : line->transform()->InverseTransformPoint(world));
}

Vector3 DragConnectTile::LinePoint(int index) const {
    const platform::LineRenderer* line = connector.get();
    if (!line || index < 0 || index >= line->positionCount()) return {};
    const Vector3 p = line->GetPosition(index);
    return line->useWorldSpace ? p : line->transform()->TransformPoint(p);
}

// Both ends on one point give a line without length, so turning it on shows nothing until a drag
// moves the far end.
void DragConnectTile::Init() {
    if (connector) connector->SetEnabled(true);
    const Vector3 anchor = AnchorPoint();
    SetLinePoint(0, anchor);
    SetLinePoint(1, anchor);
    FadeTexts(gameObject(), 1.0f, 0.25f);
}

void DragConnectTile::ShowReady(float min, float max) {
    // Stored before the circle is tested, because DragUpdate needs the limits even on a tile
    // without one.
    minX = min;
    maxX = max;
    if (!connectCircle) return;
    kit::services().playOneShot("pop" + std::to_string(RandomUtil::RandomIntInRange(1, 3)), 1.0f, nullptr,
                                0.0f, 1.0f);
    AnimationUtil::PopIn(connectCircle->gameObject(), 0.4f, 1.1f, 0.9f, 0.0f, 1.0f);
}

// Ends the tile's part in dragging. With showLine the line is fixed to the target and recoloured;
// otherwise its object is hidden. Clearing allowDrag stops new drags in Update, and locked makes
// DragStop leave the line alone.
void DragConnectTile::SetLocked(DragConnectTile* targetEnd, bool showLine) {
    if (showLine) {
        if (targetEnd) SetLinePoint(1, targetEnd->AnchorPoint());
        if (platform::LineRenderer* line = connector.get()) {
            if (platform::Material* material = line->material()) material->color = kLockedColor;
            line->SetColors(kLockedColor, kLockedColor);
        }
    } else if (connector) {
        connector->gameObject()->SetActive(false);
    }
    allowDrag = false;
    locked = true;
}

void DragConnectTile::DoCorrectParticles() {
    if (ParticlesGameTile* p = particles.get()) p->PlayPlace();
}

// ---- touches ----

void DragConnectTile::Update() {
    if (!GateOpen()) return;
    const auto& touches = platform::Input::touches();
    if (touches.empty()) {
        // With no touches left there is no event to end the drag, so it is ended here. A drag
        // marked editorDrag is exempt, as it may run without touches.
        if (isDragging && allowDrag && !editorDrag) HandleDrag(platform::TouchPhase::Ended, {0.0f, 0.0f});
        fingerIndex = -1;
        return;
    }
    for (int i = 0; i < static_cast<int>(touches.size()); ++i) {
        const platform::Touch& touch = touches[static_cast<size_t>(i)];
        const platform::Vector2 p = InputManager::ScreenToWorld(touch.position);
        const bool over = m_Collider && m_Collider->BoundsContainPoint(p);
        // A touch matters when it is over the tile, but during a drag it may be anywhere, since
        // the finger leaves the tile to draw the line.
        if (!over && !isDragging) continue;
        // A tile claims a finger at the start of a touch, and just when no other has one; this
        // keeps two tiles from dragging at once.
        if (touch.phase == platform::TouchPhase::Began && ActiveFinger() == -1 && allowDrag) {
            fingerIndex = i;
            prevDrag = p;
            SetActiveFinger(i);
        }
        if (fingerIndex != -1 && fingerIndex == ActiveFinger()) {
            HandleDrag(touch.phase, p);
        } else if (!isDragging) {
            // The touch is over this tile but not its own, such as a line being drawn from another
            // tile.
            HandleDragCollision();
        }
        // One relevant touch is handled per frame; later ones in the list wait.
        return;
    }
    if (lineDrawer) return;
    fingerIndex = -1;
}

void DragConnectTile::DragUpdate(platform::Vector2 pt) {
    // DragStop hides the line's object, so a new drag has to show it again.
    if (connector && !connector->gameObject()->activeSelf()) connector->gameObject()->SetActive(true);
    // Sorting the limits first lets ShowReady be given them in either order: 5 and -5 still clamp
    // to -5 through 5. std::clamp requires the lower bound first.
    const float x = std::clamp(pt.x, std::min(minX, maxX), std::max(minX, maxX));
    const Vector3 end(x, pt.y, 1.0f);
    SetLinePoint(0, AnchorPoint());
    SetLinePoint(1, end);
    if (EventManager* events = kit::Existing<EventManager>()) {
        events->TriggerDragMove(this);
        events->TriggerDragUpdate(end);
    }
}

void DragConnectTile::DragStop(bool /*overrideBools*/) {
    Draggable::DragStop(false);
    // A locked tile keeps its line as the finished connection; an unlocked one hides it and draws
    // the end back to the anchor.
    if (locked) return;
    if (connector) connector->gameObject()->SetActive(false);
    SetLinePoint(1, AnchorPoint());
}

void DragConnectTile::TransferDrag(Draggable* transferFrom) {
    Draggable::TransferDrag(transferFrom);
    AnimationUtil::SmallBounce(gameObject(), 0.4f, 1.1f, 0.9f, 0.0f);
    // The flag lets the line be reset on the first transfer alone; later calls still bounce the
    // tile.
    if (allowDrag && !dragTransferedTo) {
        dragTransferedTo = true;
        const Vector3 anchor = AnchorPoint();
        SetLinePoint(0, anchor);
        SetLinePoint(1, anchor);
    }
}

// ---- outlines and fades ----

void DragConnectTile::ShowHint() {
    platform::Shape* outline = hintOutline.get();
    if (!outline) return;
    platform::Ref<platform::Shape> ref(outline);
    platform::Transform* t = outline->transform();
    // Two pulses, in each of which the outline grows to 1.3 while it fades for half a second. With
    // the 0.75 second pause between them the sequence takes 1.75 seconds.
    auto pulse = platform::Sequence::Create();
    pulse.SetTarget(t);
    pulse.AppendCallback([ref] {
        if (ref) ref->color.a = 1.0f;
    });
    pulse.Append(platform::DOScale(t, 1.3f, 0.5f));
    pulse.InsertCallback(0.0f, [outline] { FadeShape(outline, 0.0f, 0.5f); });
    pulse.AppendCallback([ref] {
        // Back to normal size while invisible, so the second pulse grows from the same start.
        if (ref) ref->transform()->SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
    });
    pulse.AppendInterval(0.75f);
    pulse.AppendCallback([ref] {
        if (!ref) return;
        ref->color.a = 1.0f;
        FadeShape(ref.get(), 0.0f, 0.5f);
    });
    pulse.Append(platform::DOScale(t, 1.3f, 0.5f));
}

void DragConnectTile::SetOutlineActive() { FadeShape(outlineActive.get(), 1.0f, 0.25f); }

void DragConnectTile::SetOutlineInactive() { FadeShape(outlineActive.get(), 0.0f, 0.25f); }

void DragConnectTile::FadeOut(float dly) {
    // The same delay goes to disc, outline and texts, so the tile vanishes as one.
    if (auto* disc = GetComponent<platform::Shape>()) FadeShape(disc, 0.0f, 0.25f, dly);
    FadeShape(outlineActive.get(), 0.0f, 0.25f, dly);
    for (platform::TextMesh* text : GetComponentsInChildren<platform::TextMesh>(true))
        kit::TweenAlpha(text, 0.0f, 0.25f).SetDelay(dly);
}

void DragConnectTile::FadeLine() {
    // Turns off the renderer and not its object, so DragUpdate showing the object does not bring
    // the line back; Init does.
    if (connector) connector->SetEnabled(false);
}

// Grows the line from this tile towards the target and returns the seconds it takes, so a caller
// can time what follows. Zero means there was no target or no line, and nothing moves.
float DragConnectTile::AnimateConnect(DragConnectTile* targetEnd) {
    if (!targetEnd || !connector) return 0.0f;
    const Vector3 anchor = AnchorPoint();
    SetLinePoint(0, anchor);
    SetLinePoint(1, anchor);
    const platform::Transform* parent = transform()->parent();
    const platform::Transform* targetParent = targetEnd->transform()->parent();
    const Vector3 from = parent ? transform()->TransformPoint(parent->position()) : anchor;
    const Vector3 to = targetParent ? targetEnd->transform()->TransformPoint(targetParent->position())
                                    : targetEnd->AnchorPoint();
    const Vector3 start = LinePoint(0);
    const float dx = (targetParent ? targetParent->position().x : to.x) - start.x;
    const float dy = (targetParent ? targetParent->position().y : to.y) - start.y;
    // An eighth of a second per unit: offsets of 3 and 4 make a distance of 5 and a duration of
    // 0.625 seconds.
    const float duration = 0.125f * std::sqrt(dx * dx + dy * dy);
    platform::Tween::Value(
        platform::Vector2(from.x, from.y), platform::Vector2(to.x, to.y), duration,
        platform::BoundTo(this, [this](platform::Vector2 v) { SetLinePoint(1, Vector3(v.x, v.y, 0.0f)); }))
        .SetTarget(this);
    return duration;
}

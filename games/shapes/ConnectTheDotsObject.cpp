// A connect-the-dots dot: its own touch step (it keeps its finger while the line is pulled), the line to
// the finger, the hand-over of the drag, the closing line, the rings and the fade.

#include "games/shapes/ConnectTheDotsObject.h"

#include <algorithm>
#include <cmath>

#include "core/AnimationUtil.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "gamekit/GameContext.h"
#include "gamekit/GameTileText.h"
#include "gamekit/KitTweens.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenShortcuts.h"

namespace {

using platform::Vector3;

constexpr float kFade = 0.25f;

// Gives null when the dot has no text tile or the tile has no label, so callers test the result
// before fading it.
platform::TextMesh* LabelOf(const platform::Component* dot) {
    auto* tile = dot->GetComponent<GameTileText>();
    return tile ? tile->text.get() : nullptr;
}

}  // namespace

void ConnectTheDotsObject::Awake() {
    Draggable::Awake();
    if (!connector) connector = GetComponentInChildren<platform::LineRenderer>(true);
    if (connector) {
        // Both points must exist before SetLinePoints writes to indices 0 and 1. The line stays
        // off until Init.
        connector->SetPositionCount(2);
        connector->SetEnabled(false);
    }
    // The resting size is read before a hint can enlarge the ring. ShowHint doubles this value and
    // later restores it.
    if (hintOutline) hintScale = hintOutline->transform()->localScale().x;
}

Vector3 ConnectTheDotsObject::AnchorPoint() const { return transform()->position(); }

void ConnectTheDotsObject::SetLinePoints(Vector3 start, Vector3 end) {
    if (!connector) return;
    connector->SetPosition(0, start);
    connector->SetPosition(1, end);
}

// Both ends are put on the dot, so the line is switched on with no length and shows nothing until
// a drag pulls it out. The label fades in from the zero alpha the template gave it.
void ConnectTheDotsObject::Init() {
    if (connector) {
        connector->SetEnabled(true);
        SetLinePoints(AnchorPoint(), AnchorPoint());
    }
    if (platform::TextMesh* label = LabelOf(this)) kit::TweenAlpha(label, 1.0f, kFade);
}

// The template leaves the star both inactive and transparent, so its object has to be activated as
// well as faded in.
void ConnectTheDotsObject::SetStarred() {
    if (!star) return;
    star->gameObject()->SetActive(true);
    kit::TweenColor(star.get(), platform::Color(1, 1, 1, 1), kFade);
}

void ConnectTheDotsObject::SetOutlineActive() {
    if (outlineActive) kit::TweenAlpha(outlineActive.get(), 1.0f, kFade);
}

void ConnectTheDotsObject::SetOutlineInactive() {
    if (outlineActive) kit::TweenAlpha(outlineActive.get(), 0.0f, kFade);
}

// Fixes the line's end on the dot that was reached and takes this dot out of play: locked keeps
// DragStop from pulling the line back, and allowDrag off keeps TransferDrag from resetting it.
// With a null target the end stays where it was, but the dot is still locked.
void ConnectTheDotsObject::SetLocked(platform::Transform* targetEnd) {
    if (connector && targetEnd) connector->SetPosition(1, targetEnd->position());
    SetOutlineInactive();
    locked = true;
    allowDrag = false;
}

// Grows the line from this dot to the target and returns the seconds it takes, so a caller can
// wait for it. The time is 0.125 s for each unit of distance in x and y: a target 4 units away
// takes 0.5 s. Without a target or a line it returns 0 and starts no tween.
float ConnectTheDotsObject::AnimateConnect(platform::Transform* targetEnd) {
    const Vector3 start = AnchorPoint();
    SetLinePoints(start, start);
    if (!targetEnd || !connector) return 0.0f;
    const Vector3 end = targetEnd->position();
    const float d = 0.125f * std::hypot(end.x - start.x, end.y - start.y);
    // The tween runs on after this call has returned, so both callbacks hold a Ref and test it
    // before touching the line.
    platform::Ref<platform::LineRenderer> line(connector.get());
    platform::Tween::To<Vector3>([line] { return line ? line->GetPosition(1) : Vector3(); },
                                 [line](Vector3 p) {
                                     if (line) line->SetPosition(1, p);
                                 },
                                 end, d)
        .SetTarget(connector.get());
    return d;
}

// A frame-stepped way to draw the line: the counter rises by 0.025 a frame, so the pace follows
// the frame rate and not the clock. Point 0 is read from the line, so the start has to be set
// beforehand. The target's position is read again each frame, so the direction follows a target
// that moves.
platform::Routine ConnectTheDotsObject::StartAnimateConnect(platform::Transform* targetEnd, float distance) {
    float counter = 0.0f;
    while (counter < distance && targetEnd && connector) {
        counter += 0.025f;
        const Vector3 start = connector->GetPosition(0);
        const Vector3 to = targetEnd->position();
        Vector3 dir(to.x - start.x, to.y - start.y, to.z - start.z);
        const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
        // A target practically on top of the start gives a zero direction, which avoids a division
        // by zero and leaves the end at the start.
        dir = len <= 0.00001f ? Vector3() : Vector3(dir.x / len, dir.y / len, dir.z / len);
        const float k = distance * std::clamp(counter, 0.0f, 1.0f);
        connector->SetPosition(1, Vector3(start.x + dir.x * k, start.y + dir.y * k, start.z + dir.z * k));
        co_await platform::NextFrame();
    }
}

// Plays two pulses in which the ring grows to twice its resting size while fading out: the first
// from 0 to 0.5 s, the second from 0.75 to 1.25 s.
void ConnectTheDotsObject::ShowHint() {
    platform::SpriteRenderer* ring = hintOutline.get();
    if (!ring) return;
    platform::Transform* t = ring->transform();
    ring->color.a = 1.0f;
    platform::Ref<platform::SpriteRenderer> ref(ring);
    const float rest = hintScale;
    platform::DOScale(t, 2.0f * rest, 0.5f);
    // The size is reset only once the ring is invisible, so the jump back isn't seen and the
    // second pulse has room to grow again.
    kit::TweenAlpha(ring, 0.0f, 0.5f).OnComplete([ref, rest] {
        if (ref) ref->transform()->SetLocalScale(Vector3(rest, rest, 1));
    });
    // Opacity returns when the delay has passed and not at once, otherwise the ring would show at
    // full strength during the pause.
    platform::DOScale(t, 2.0f * rest, 0.5f).SetDelay(0.75f).OnStart([ref] {
        if (ref) ref->color.a = 1.0f;
    });
    kit::TweenAlpha(ring, 0.0f, 0.5f).SetDelay(0.75f);
}

// Fades the disc, rings, star and label after the delay. The line is no sprite and is left alone
// here; FadeLine hides it.
platform::Routine ConnectTheDotsObject::FadeOut(float dly) {
    co_await platform::Wait(dly);
    for (platform::SpriteRenderer* sprite : GetComponentsInChildren<platform::SpriteRenderer>(true)) {
        kit::TweenAlpha(sprite, 0.0f, kFade);
    }
    if (platform::TextMesh* label = LabelOf(this)) kit::TweenAlpha(label, 0.0f, kFade);
}

// Switches the line off at once, without a tween.
void ConnectTheDotsObject::FadeLine() {
    if (connector) connector->SetEnabled(false);
}

// ---- the touch step and the drag ----

// Unlike other draggables the dots do not consult the input gate: a drag still starts only while it is
// open (DragStart checks it), and a drag under way goes on through a hint.
bool ConnectTheDotsObject::ReadsTouches() const { return true; }

// The bounce plays on each call, but the line is reset only the first time, and only while the dot
// may be dragged. The flag is not cleared in this class, so a repeated hand-over can't wipe a line
// already being pulled.
void ConnectTheDotsObject::TransferDrag(Draggable* transferFrom) {
    Draggable::TransferDrag(transferFrom);
    AnimationUtil::SmallBounce(gameObject(), 0.4f, 1.1f, 0.9f, 0.0f);
    if (allowDrag && !dragTransferedTo) {
        platform::Log::Info("drag transferred");
        dragTransferedTo = true;
        SetLinePoints(AnchorPoint(), AnchorPoint());
    }
}

// Only the line's end follows the finger; the dot stays put. The line is updated before the events
// go out, so listeners that react to the drag find it in its new place.
void ConnectTheDotsObject::DragUpdate(platform::Vector2 pt) {
    SetLinePoints(AnchorPoint(), Vector3(pt.x, pt.y, 1.0f));
    if (EventManager* events = EventManager::instance()) {
        events->TriggerDragMove(this);
        events->TriggerDragUpdate(Vector3(pt.x, pt.y, 1.0f));
    }
}

// The argument is ignored and the base class is given false. An unfinished line snaps back to its
// own dot, while a locked one keeps its end, so a connection must be locked before its drag is
// stopped.
void ConnectTheDotsObject::DragStop(bool /*overrideBools*/) {
    Draggable::DragStop(false);
    if (!locked && connector) connector->SetPosition(1, AnchorPoint());
}

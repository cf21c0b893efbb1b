// An animated piece of a game background.

#include "shell/AnimatedBGComponent.h"

#include <string>

#include "core/EventManager.h"
#include "gamekit/GameContext.h"
#include "gamekit/PathAnimation.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/tween/TweenShortcuts.h"

namespace {
// Moves background pieces by playing path and scale animations at moments set by animType. Start
// records where each path begins, then plays at once, subscribes to the game events, or leaves the
// piece waiting for a trigger. An event-driven piece plays on the first game start, restarts from
// the recorded positions at game end, and then unsubscribes. The recording has to come before any
// playing, or a restart would return to a place part of the way along.
constexpr const char* kMonkeyColliderTag = "MonkeyCollider";
}

// ---- BgTweenAnimation ----

void BgTweenAnimation::Awake() { restScale = transform()->localScale(); }

void BgTweenAnimation::DOPlay() {
    // A live tween is resumed, not replaced, so repeated calls do not stack two tweens on one
    // scale.
    if (tween.IsActive()) {
        tween.Play();
        return;
    }
    tween = platform::DOScale(transform(), restScale + scaleBy, duration)
                .SetEase(platform::Ease::InOutSine)
                .SetLoops(loops, platform::LoopType::Yoyo);
}

void BgTweenAnimation::DORestart() {
    tween.Kill();
    // The new tween starts from the current scale and aims at restScale + scaleBy. Without this
    // reset, a piece stopped at 1.05 would swing between 1.05 and 1.1 instead of 1 and 1.1.
    transform()->SetLocalScale(restScale);
    DOPlay();
}

// ---- AnimatedBGComponent ----

PathAnimation* AnimatedBGComponent::OwnPath() const { return GetComponent<PathAnimation>(); }

void AnimatedBGComponent::PlayOwnPath() {
    if (PathAnimation* path = OwnPath()) path->DOPlay();
}

void AnimatedBGComponent::RestartPath(PathAnimation* path) {
    if (!path) return;
    // The order matters: the old motion must end before the position is put back, or it could move
    // the piece again, and the new one must start from the restored place. A path that was not
    // there at Start has no record and plays from where it stands.
    path->DOKill();
    for (const PathStart& start : pathStarts) {
        if (start.path.get() == path) path->transform()->SetLocalPosition(start.localPosition);
    }
    path->DOPlay();
}

void AnimatedBGComponent::Start() {
    for (PathAnimation* path : GetComponentsInChildren<PathAnimation>(true)) {
        pathStarts.push_back({path, path->transform()->localPosition()});
    }
    switch (animType) {
        case Constants::BG_ANIMATION_TYPES::LOOP:
            PlayOwnPath();
            break;
        case Constants::BG_ANIMATION_TYPES::BEFORE_AFTER:
            if (EventManager* events = kit::Existing<EventManager>()) {
                events->GameStart.Subscribe(this, &AnimatedBGComponent::HandleGameStart);
                events->GameEnd.Subscribe(this, &AnimatedBGComponent::HandleGameEnd);
                events->HandleGameQuit.Subscribe(this, &AnimatedBGComponent::HandleGameQuit);
            }
            break;
        case Constants::BG_ANIMATION_TYPES::WITH_MONKEY:
            break;
    }
}

void AnimatedBGComponent::HandleGameStart() {
    PlayOwnPath();
    for (PathAnimation* path : GetComponentsInChildren<PathAnimation>()) path->DOPlay();
    for (BgTweenAnimation* anim : GetComponentsInChildren<BgTweenAnimation>()) anim->DOPlay();
    if (EventManager* events = kit::Existing<EventManager>()) {
        // Drops just the start event, so a later start does not play the piece again; the end and
        // quit events are still needed.
        events->GameStart.Unsubscribe(this, &AnimatedBGComponent::HandleGameStart);
    }
}

void AnimatedBGComponent::HandleGameEnd(platform::GameObject* /*endedGame*/, bool /*doCategoryHandoff*/) {
    RestartPath(OwnPath());
    const auto paths = GetComponentsInChildren<PathAnimation>(true);
    const auto anims = GetComponentsInChildren<BgTweenAnimation>(true);
    platform::Log::Info("Background paths: " + std::to_string(paths.size()));
    platform::Log::Info("Background tween animations: " + std::to_string(anims.size()));
    for (PathAnimation* path : paths) RestartPath(path);
    for (BgTweenAnimation* anim : anims) anim->DORestart();
    // Comes after the restarts and ends the piece's part in events, so one game end gives one
    // replay.
    CleanUp();
}

void AnimatedBGComponent::HandleGameQuit() { CleanUp(); }

// Runs at game end, on quit and on destruction, so it may run more than once, and also for pieces
// that never subscribed. The event manager may already be gone by then.
void AnimatedBGComponent::CleanUp() {
    EventManager* events = kit::Existing<EventManager>();
    if (!events) return;
    events->GameStart.Unsubscribe(this, &AnimatedBGComponent::HandleGameStart);
    events->GameEnd.Unsubscribe(this, &AnimatedBGComponent::HandleGameEnd);
    events->HandleGameQuit.Unsubscribe(this, &AnimatedBGComponent::HandleGameQuit);
}

void AnimatedBGComponent::OnDestroy() { CleanUp(); }

void AnimatedBGComponent::OnTriggerEnter2D(platform::Collider2D* other) {
    if (!other || animType != Constants::BG_ANIMATION_TYPES::WITH_MONKEY || collisionAnimTriggered) return;
    if (!other->gameObject()->CompareTag(kMonkeyColliderTag)) return;
    PlayOwnPath();
    // The collider has done its work after the first hit. The flag below keeps the animation to
    // one play even if the piece has no box collider to turn off.
    if (auto* box = GetComponent<platform::BoxCollider2D>()) box->SetEnabled(false);
    collisionAnimTriggered = true;
}

#pragma once
// An animated piece of a game background: plays when a game starts and again when it ends
// (BEFORE_AFTER), once when the character runs past it (WITH_MONKEY), or all the time (LOOP). Its
// motion comes from path animations on it and its children and from tween animations under it.

#include <vector>

#include "core/Constants.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

class PathAnimation;

// A looping swell of a background piece (its scale grows by `scaleBy` and back), set in the template.
class BgTweenAnimation : public platform::Component {
public:
    platform::Vector3 scaleBy{0.1f, 0.1f, 0.0f};
    float duration = 1.2f;
    int loops = -1;
    platform::Tween tween;

    void DOPlay();
    // From the start again.
    void DORestart();

protected:
    void Awake() override;

private:
    platform::Vector3 restScale{1, 1, 1};
};

class AnimatedBGComponent : public platform::Component {
public:
    Constants::BG_ANIMATION_TYPES animType = Constants::BG_ANIMATION_TYPES::LOOP;
    bool collisionAnimTriggered = false;

    void HandleGameStart();
    void HandleGameEnd(platform::GameObject* endedGame, bool doCategoryHandoff);
    void HandleGameQuit();

    void OnTriggerEnter2D(platform::Collider2D* other) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    PathAnimation* OwnPath() const;
    void PlayOwnPath();
    void RestartPath(PathAnimation* path);
    void CleanUp();

    struct PathStart {
        platform::Ref<PathAnimation> path;
        platform::Vector3 localPosition;
    };
    std::vector<PathStart> pathStarts;  // where each path began, for the restart
};

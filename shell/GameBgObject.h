#pragma once
// One drawing of a game background (the left or the right one): dimmed while the child plays, brought
// back as the game slides away.

#include <functional>

#include "platform/scene/Component.h"

class GameBgObject : public platform::Component {
public:
    static constexpr float kDimAlpha = 0.15f;
    static constexpr float kFadeSeconds = 0.8f;
    static constexpr float kDelayedCallSeconds = 1.5f;

    std::function<void()> delayedCall;  // set by the template; runs 1.5 s after the first frame

    // Every sprite under the drawing (hidden ones too) to 15 % alpha; particles at once.
    void FadeAll();
    // Back to full alpha.
    void FadeIn();

protected:
    void Awake() override;
    void Start() override;

private:
    void FadeTo(float alpha);
};

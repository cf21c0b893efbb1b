#pragma once
// The pointing hand of the hints: shows up raised, presses with a ring pulsing under the finger and a
// soft tap, lifts and fades away. It never moves itself: whoever shows a hint moves its object.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class TutorialHand : public platform::Component {
public:
    static constexpr float kFadeSeconds = 0.4f;

    platform::Ref<platform::GameObject> handUp;
    platform::Ref<platform::GameObject> handDown;
    platform::Ref<platform::GameObject> tapEffect;  // the ring under the finger
    bool dragging = false;                          // moved along a traced path by the game base
    float speedDivider = 4.0f;                      // world units per second of every hand move
    platform::Vector3 startPos;  // anchored position at creation, for a hand on the UI canvas

    // The raised hand, opaque white; the pressed hand hidden.
    void ShowUp();
    void ShowDown();
    // One tap lasts 0.6 s with stayDown (the hand stays pressed) and 0.9 s without.
    void DoTap(float delay, int tapCount, bool stayDown);
    // Fades the raised hand (showUp, shown first) or the pressed hand to transparent in 0.4 s.
    void FadeOut(float delay, bool showUp);

protected:
    void Awake() override;
};

#pragma once
// A developer component: plays the entrance effects (scale-in, pop-in, fade-pop-in, fade-stamp-in,
// blur-in) on a row of sprites, one call per button of its scene. Every effect starts from a reset, so
// the buttons can be pressed in any order; tweens of an earlier press run on.

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class EffectTestControl : public platform::Component {
public:
    std::vector<platform::Ref<platform::GameObject>> testSprites1;  // kept for the scene; unread
    std::vector<platform::Ref<platform::GameObject>> allSprites1;   // the sprites, in order
    platform::Ref<platform::GameObject> testNum1;                   // kept for the scene; unread
    platform::Ref<platform::GameObject> testAnswerBox1;             // kept for the scene; unread
    platform::Ref<platform::GameObject> testHintBox;                // kept for the scene; unread
    std::shared_ptr<platform::Material> defaultMat;                 // made at creation; unused

    void ResetItems();
    void turnAllOn();
    void ScaleIn();
    void PopIn();
    void FadePopIn();
    void FadeStampIn();
    void BlurIn();

protected:
    void Awake() override;
    void Start() override;

private:
    // Each live sprite object with its index in the list (a gone entry keeps its place in the stagger).
    template <class F>
    void ForEach(F f);
};

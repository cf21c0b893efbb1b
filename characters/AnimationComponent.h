#pragma once
// Base of components that drive a figure: finds the figure's player on its object or below when it starts.

#include "characters/AnimController.h"
#include "platform/scene/Component.h"

class AnimationComponent : public platform::Component {
public:
    platform::Ref<AnimController> animationController;
    float baseFrameRate = 0;  // the player's rate when found

    virtual void Initialization();

protected:
    void Start() override { Initialization(); }
};

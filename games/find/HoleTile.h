#pragma once
// A target of the holes game: a hole in the ground that opens, a figure carrying the value that pops up
// out of it, and the way back down. The hole masks the figure, so it shows only above the hole's middle.

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class HoleTile : public platform::Component {
public:
    static constexpr float kGrowSeconds = 0.2f;

    platform::Ref<platform::GameObject> animationTarget;  // template: the figure that rises
    platform::Ref<platform::GameObject> mask;             // template: the hole, which masks the figure
    float yStart = 0.0f;                                  // the figure's height when sunk

    void DoReveal(float dly);
    void DoExit(std::function<void(platform::GameObject*)> callback);

protected:
    // Before the first frame, once every part has had its creation step: the figure sunk and hidden,
    // the hole closed.
    void Start() override;
};

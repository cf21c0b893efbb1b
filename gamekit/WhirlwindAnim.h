#pragma once
// Rocks a game's content to and fro about the view axis during its entrance, until the puzzle shows.

#include <vector>

#include "gamekit/PathAnimation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

class WhirlwindAnim : public platform::Component {
public:
    static constexpr float kSwingDegrees = 17.0f;
    static constexpr float kSwingSeconds = 3.0f;

    std::vector<platform::Ref<PathAnimation>> whirlwindPaths;  // template data; not read here
    platform::Tween whirlwindTween;

    // Leaves the content at whatever angle it has reached.
    void StopTween();

protected:
    void Start() override;
};

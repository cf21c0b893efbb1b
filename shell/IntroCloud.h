#pragma once
// A drifting decoration cloud: once, before its first frame, it sets off left and a little down.

#include "platform/scene/Component.h"

class IntroCloud : public platform::Component {
public:
    static constexpr float kDriftSeconds = 15.0f;

protected:
    void Start() override;
};

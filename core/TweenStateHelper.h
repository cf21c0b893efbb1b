#pragma once
// Remembers an object's local position and scale and puts them back, so animated answer objects can
// be reset.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class TweenStateHelper : public platform::Component {
public:
    platform::Vector3 homePosition;
    platform::Vector3 homeScale{1.0f, 1.0f, 1.0f};

    void SetHomeValues();
    void Reset();

protected:
    void Awake() override { SetHomeValues(); }
};

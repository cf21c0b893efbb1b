#pragma once
// Makes a tile speak when the pointer presses its collider, while the input gate is open.

#include "platform/scene/Component.h"

class SoundTrigger : public platform::Component {
public:
    // The press on this object's collider.
    virtual void OnMouseDown();

protected:
    void Update() override;
};

#pragma once
// A butterfly that flaps its wings in threes; its particle trail stays with the scenery.

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

class Butterfly : public platform::Component {
public:
    platform::Ref<platform::Transform> wings;

protected:
    void Start() override;
};

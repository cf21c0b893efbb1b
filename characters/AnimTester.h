#pragma once
// Developer aid: a second after it starts, sets the given character running on the spot.

#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

class MonkeyController;

class AnimTester : public platform::Component {
public:
    platform::Ref<MonkeyController> monkey;

protected:
    void Start() override;

private:
    platform::Routine RunAfterDelayCo();
};

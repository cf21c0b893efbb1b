#pragma once
// A developer component: loads one game background through the GameBg under it, then dims its right
// and left drawings and brings them back, one after the other, a second apart.

#include "platform/scene/Component.h"
#include "platform/time/Routine.h"
#include "shell/GameBg.h"

class BgCreateTest : public platform::Component {
public:
    void LoadDone();
    platform::Routine FadeTest();

protected:
    void Start() override;

private:
    GameBg* FindLoader() const;
    GameBg::BgSet excluded;  // the loader's exclusion set, fresh for this one load
};

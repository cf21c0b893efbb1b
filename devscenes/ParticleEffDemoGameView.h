#pragma once
// What the developer scene wires of the particle demo: its template key, the two buttons that show the
// current background and particle set, and the steps they call. The demo derives from it, so this
// header needs no game base.

#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"

class ParticleEffDemoGameView {
public:
    static constexpr const char* kTemplate = "EFFECTS_DEMO";

    virtual ~ParticleEffDemoGameView() = default;

    platform::Ref<platform::ui::Button> bgButt;
    platform::Ref<platform::ui::Button> ptButt;

    virtual void ChangeBackground() = 0;
    virtual void ChangePart() = 0;
};

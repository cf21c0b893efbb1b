#pragma once
// The spinning wait ring: copies of one dash around a circle, a bright head running round it one
// dash every 0.07 s with a fading tail. Dashes may be vector-shape lines or screen pictures.

#include <functional>
#include <vector>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class LoadingPanelThrobber : public platform::Component {
public:
    static constexpr float kStepSeconds = 0.07f;

    platform::Ref<platform::GameObject> baseDash;
    // Makes one more dash like the base one under the given parent (objects are not copied by value).
    std::function<platform::GameObject*(platform::Transform*)> dashFactory;
    float dashAngle = 30.0f;  // degrees between dashes
    std::vector<platform::Ref<platform::GameObject>> dashes;
    bool dashesLoaded = false;
    platform::RoutineHandle spinCo;
    int startDash = 0;

    // A ring of screen-picture dashes under `parent`, centred at `pos`.
    static LoadingPanelThrobber* Build(platform::Transform* parent, platform::Vector2 pos);
    // Sets the grey of a dash, whichever kind of drawing it is.
    static void SetDashGrey(platform::GameObject* dash, float grey);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadDashes();
    platform::Routine SpinCo();
};

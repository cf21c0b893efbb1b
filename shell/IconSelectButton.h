#pragma once
// One fruit of the add-player screen's icon picker: a tap chooses it; a ring shows the chosen one.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"

class AddChildScreen;

class IconSelectButton : public platform::Component {
public:
    std::string iconID;  // "icon_" + a fruit
    platform::Ref<AddChildScreen> parentScreen;
    bool isSelected = false;
    platform::Ref<platform::GameObject> activeOutline;
    platform::Ref<platform::ui::Image> icon;
    // The picker's fruits ask for their pictures when the picker is first shown, not when it is built.
    bool loadWhenShown = false;

    // Shows the picture of `key` (iconID is left as it is) once loaded, unless a later key was asked
    // for by then: the button's one picture is the latest asked.
    void LoadIcon(const std::string& key);
    void UpdateStatus();
    void SetIcon();

protected:
    void Awake() override;
    int iconRequest_ = 0;
    void OnEnable() override;
};

#pragma once
// The add-player screen: a name field, the chosen fruit shown large, the icon picker, and the play
// button that adds the player (or slides in a warning when no name is typed).

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

class GameSplash;
class IconSelectButton;

class AddChildScreen : public platform::Component {
public:
    static constexpr const char* kDefaultIcon = "icon_lemon";
    static constexpr float kPickerSeconds = 0.25f;
    static constexpr float kAlertHiddenY = 102.0f;

    std::string newChildName;
    std::string newIconName = kDefaultIcon;
    bool submitEnabled = false;
    platform::Ref<platform::ui::InputField> childNameInput;
    platform::Ref<platform::GameObject> closeButton;
    platform::Ref<platform::GameObject> carouselGroup;  // carries a canvas group
    platform::Ref<platform::GameObject> selectedIcon;   // carries an IconSelectButton and a button
    platform::Ref<GameSplash> splashScreen;
    platform::Ref<platform::ui::RectTransform> alertWindow;
    platform::Ref<platform::GameObject> iconList;
    std::vector<platform::Ref<IconSelectButton>> icons;

    void UpdateName(const std::string& name);
    void UpdateActiveIcon(const std::string& activeIcon);
    void OpenSelect();
    void CloseSelect();
    void TryAddNewChild();
    void ShowAlert();
    void ClearData();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    platform::Routine ShowAlertCo();
    void SetSelectedIconTakesTaps(bool on);
};

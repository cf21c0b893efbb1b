#pragma once
// One player's button on the home screen: the name and the fruit icon; a tap makes the player
// active and goes to the topics.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/UserData.h"

class ChildButton : public platform::Component {
public:
    platform::Ref<platform::ui::Text> uNameField;
    platform::Ref<platform::ui::Image> uIconField;
    std::string uName;
    std::string uIcon;
    int uInd = 0;
    // The button's own picture, shown for a player without an icon (set by the template).
    std::string ownIcon;

    void SetData(const UserData& uSumm, int ind);
    void ChildButtonClicked();

private:
    void ShowIcon(const std::string& key);

    int iconRequest = 0;  // the latest picture asked for; an older load landing late is dropped
};

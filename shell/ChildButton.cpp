// A player's button on the home screen.

#include "shell/ChildButton.h"

#include "core/GameManager.h"
#include "core/ImageLoaderUtil.h"
#include "platform/scene/Bound.h"
#include "shell/UserManager.h"

void ChildButton::SetData(const UserData& uSumm, int ind) {
    uInd = ind;
    uName = uSumm.uName;
    uIcon = uSumm.uIcon;
    if (uNameField) {
        uNameField->richText = false;  // a typed name is shown as typed, never read as mark-up
        uNameField->text = uName;
    }
    // A player added in the grown-ups area has no icon and keeps the button's own picture.
    if (uIcon.empty()) return;
    ImageLoaderUtil::LoadSticker(uIcon,
                                 platform::BoundTo(this, [this](std::shared_ptr<platform::Sprite> sprite) {
                                     if (sprite && uIconField) uIconField->sprite = std::move(sprite);
                                 }));
}

void ChildButton::ChildButtonClicked() {
    if (UserManager* users = UserManager::instance()) users->LoadUser(uName, uIcon);
    if (GameManager* hub = GameManager::instance()) hub->StartGoToTopics();
}

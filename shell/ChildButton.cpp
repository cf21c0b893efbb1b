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
    // A player added in the grown-ups area has no icon and keeps the button's own picture. The button
    // loads just one of the two, so its own picture can never land after the player's and cover it.
    ShowIcon(uIcon.empty() ? ownIcon : uIcon);
}

void ChildButton::ShowIcon(const std::string& key) {
    if (key.empty()) return;
    const int request = ++iconRequest;
    ImageLoaderUtil::LoadSticker(
        key, platform::BoundTo(this, [this, request](std::shared_ptr<platform::Sprite> sprite) {
            if (request != iconRequest || !sprite || !uIconField) return;
            uIconField->sprite = std::move(sprite);
            const platform::Color c = uIconField->color();
            uIconField->SetColor({c.r, c.g, c.b, 1.0f});
        }));
}

void ChildButton::ChildButtonClicked() {
    if (UserManager* users = UserManager::instance()) users->LoadUser(uName, uIcon);
    if (GameManager* hub = GameManager::instance()) hub->StartGoToTopics();
}

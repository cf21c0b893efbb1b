// A fruit of the icon picker.

#include "shell/IconSelectButton.h"

#include "core/ImageLoaderUtil.h"
#include "platform/scene/Bound.h"
#include "shell/AddChildScreen.h"

// Keeps the ring in step with the parent screen's chosen icon and loads the fruit's picture, at
// once or on first showing. A tap just reports iconID to the screen; the ring changes when
// UpdateStatus next runs.
void IconSelectButton::Awake() { UpdateStatus(); }

void IconSelectButton::OnEnable() {
    UpdateStatus();
    if (loadWhenShown && icon && !icon->sprite) {
        // Cleared before the load, so hiding and showing the picker again does not ask twice.
        loadWhenShown = false;
        LoadIcon(iconID);
    }
}

void IconSelectButton::LoadIcon(const std::string& key) {
    const int request = ++iconRequest_;
    ImageLoaderUtil::LoadSticker(
        key, platform::BoundTo(this, [this, request](std::shared_ptr<platform::Sprite> sprite) {
            // If key A is request 1 and key B request 2, a late A finds 2 here and is dropped.
            if (request != iconRequest_ || !sprite || !icon) return;
            icon->sprite = std::move(sprite);
            const platform::Color c = icon->color();
            icon->SetColor({c.r, c.g, c.b, 1.0f});
        }));
}

void IconSelectButton::UpdateStatus() {
    isSelected = parentScreen && parentScreen->newIconName == iconID;
    if (activeOutline) activeOutline->SetActive(isSelected);
}

void IconSelectButton::SetIcon() {
    if (parentScreen) parentScreen->UpdateActiveIcon(iconID);
}

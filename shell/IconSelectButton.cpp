// A fruit of the icon picker.

#include "shell/IconSelectButton.h"

#include "core/ImageLoaderUtil.h"
#include "shell/AddChildScreen.h"

void IconSelectButton::Awake() { UpdateStatus(); }

void IconSelectButton::OnEnable() { UpdateStatus(); }

void IconSelectButton::LoadIcon(const std::string& key) {
    platform::Ref<IconSelectButton> self(this);
    ImageLoaderUtil::LoadSticker(key, [self](std::shared_ptr<platform::Sprite> sprite) {
        if (self && sprite && self->icon) self->icon->sprite = std::move(sprite);
    });
}

void IconSelectButton::UpdateStatus() {
    isSelected = parentScreen && parentScreen->newIconName == iconID;
    if (activeOutline) activeOutline->SetActive(isSelected);
}

void IconSelectButton::SetIcon() {
    if (parentScreen) parentScreen->UpdateActiveIcon(iconID);
}

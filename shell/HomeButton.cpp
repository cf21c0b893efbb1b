// The back button.

#include "shell/HomeButton.h"

#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

float HomeButton::PictureAlpha() const {
    if (auto* picture = GetComponent<platform::ui::Image>()) return picture->alpha();
    return pictureAlpha;
}

void HomeButton::SetPictureAlpha(float alpha) {
    pictureAlpha = alpha;
    if (auto* picture = GetComponent<platform::ui::Image>()) picture->SetAlpha(alpha);
}

void HomeButton::ShowSimpleButton() {
    if (bookButton) bookButton->SetActive(false);
    if (simpleButton) simpleButton->SetActive(true);
}

void HomeButton::HideButtons() {
    if (bookButton) bookButton->SetActive(false);
    if (simpleButton) simpleButton->SetActive(false);
}

void HomeButton::HandleClick() {
    platform::Log::Info("BACK BUTTON CLICKED");
    // The very first press is always taken, whenever it comes.
    const float now = platform::Time::time();
    if (lastClickTime >= 0.0f && now - lastClickTime <= 1.0f) return;
    lastClickTime = now;
    if (GameManager* hub = GameManager::instance()) hub->StartHomeButtonClicked();
}

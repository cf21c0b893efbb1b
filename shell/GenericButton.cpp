// Plain navigation buttons.

#include "shell/GenericButton.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "gamekit/GameContext.h"
#include "platform/scene/GameObject.h"

using kit::Hub;

// Plays the tap sound, then hands the request to the hub, which does the actual scene change or
// game choice. Both managers are looked up on each tap, and a missing one drops just its own part.
void GenericButton::ButtonClick() {
    if (SoundManager* sound = SoundManager::instance()) sound->PlayOneShot("buttonTap", 1.0f);
}

void GenericButton::ReturnToSplash() {
    ButtonClick();
    if (GameManager* hub = Hub()) hub->StartReturnToSplash();
}

void GenericButton::ReturnToTopics() {
    ButtonClick();
    if (GameManager* hub = Hub()) hub->StartGoToTopics();
}

void GenericButton::GoToStickers() {
    ButtonClick();
    if (GameManager* hub = Hub()) hub->StartGoToStickers();
}

void GenericButton::GoToBadges() {
    ButtonClick();
    if (GameManager* hub = Hub()) hub->StartGoToBadges();
}

void GameButton::SelectGameType() {
    ButtonClick();
    if (GameManager* hub = Hub()) hub->SelectGameType(gameType);
}

void GameButton::RunDemo() {
    ButtonClick();
    if (GameManager* hub = Hub()) {
        hub->testingDemo = true;
        hub->SetDemoQueue();
    }
    // The button hides whether or not a hub was found, so it cannot be tapped again until
    // something shows it.
    gameObject()->SetActive(false);
}

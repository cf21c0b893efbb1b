#pragma once
// Plain navigation buttons: a tap sound, then a scene change of the hub. GameButton picks a topic or
// starts the demo.

#include "core/Constants.h"
#include "platform/scene/Component.h"

class GenericButton : public platform::Component {
public:
    void ButtonClick();
    void ReturnToSplash();
    void ReturnToTopics();
    void GoToStickers();
    void GoToBadges();
};

class GameButton : public GenericButton {
public:
    Constants::GAME_CATEGORIES gameType = Constants::GAME_CATEGORIES::READING;

    void SelectGameType();
    void RunDemo();
};

#pragma once
// The run of games of the active topic; lives on the game hub's object.

#include "core/Constants.h"
#include "platform/scene/Component.h"

class GameQueue : public platform::Component {
public:
    // The active topic; NONE while none is chosen.
    Constants::GAME_CATEGORIES currentGameCategory = Constants::GAME_CATEGORIES::NONE;

    // Makes the topic active (DEMO: one of the three topics at random).
    void SetQueue(Constants::GAME_CATEGORIES selectedCat);
    void SetDemoQueue() { SetQueue(Constants::GAME_CATEGORIES::DEMO); }
};

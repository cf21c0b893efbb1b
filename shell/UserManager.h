#pragma once
// The players and the active player.

#include <memory>
#include <vector>

#include "core/Constants.h"
#include "core/Singleton.h"
#include "shell/UserData.h"

class UserManager : public Singleton<UserManager> {
public:
    // One of savedUsers, or none before a player is chosen.
    std::shared_ptr<UserData> activeUser;
    std::vector<std::shared_ptr<UserData>> savedUsers;

    // Adds a game's seconds to both skills and to the topic's character; does not save.
    void UpdatePlayTimes(Constants::GAME_CATEGORIES activeMonkeyCategory,
                         Constants::KNACK_CATEGORIES activeKnack, Constants::KNACK_CATEGORIES secondaryKnack,
                         int timePlayed);

protected:
    // Replaces the manager base step: the player list starts empty.
    void Awake() override;
};

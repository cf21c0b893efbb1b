// The players and the active player.

#include "shell/UserManager.h"

#include <string>

#include "platform/log/Log.h"

void UserManager::Awake() { savedUsers.clear(); }

void UserManager::UpdatePlayTimes(Constants::GAME_CATEGORIES activeMonkeyCategory,
                                  Constants::KNACK_CATEGORIES activeKnack,
                                  Constants::KNACK_CATEGORIES secondaryKnack, int timePlayed) {
    platform::Log::Info("updating time spent in " + ::ToString(activeKnack) + " by " +
                        std::to_string(timePlayed));
    if (!activeUser) {
        platform::Log::Warning("No active player to add play time to");
        return;
    }
    UserData& user = *activeUser;
    user.knackTimeSpent[static_cast<int32_t>(activeKnack)] += timePlayed;
    user.knackTimeSpent[static_cast<int32_t>(secondaryKnack)] += timePlayed;
    switch (activeMonkeyCategory) {
        case Constants::GAME_CATEGORIES::READING:
            user.tobbleTimeSpent += timePlayed;
            break;
        case Constants::GAME_CATEGORIES::MATH:
            user.quennaTimeSpent += timePlayed;
            break;
        case Constants::GAME_CATEGORIES::MISC:
            user.ferrickTimeSpent += timePlayed;
            break;
        default:
            break;
    }
}

#pragma once
// What the game base asks of the shell: the player's play time, the save, the drawings of the game's
// background. The shell registers the calls from a static initialiser (shell/KitShellLink.cpp), so the
// kit never includes the shell; a call left empty stands for a missing manager.

#include <functional>

#include "core/Constants.h"

namespace platform {
class GameObject;
}

namespace kit {

struct ShellCalls {
    // Adds the seconds to the active player's play times; false when there is no active player.
    std::function<bool(Constants::GAME_CATEGORIES topic, Constants::KNACK_CATEGORIES control,
                       Constants::KNACK_CATEGORIES secondary, int seconds)>
        addPlayTime;
    // Writes the save now; false when there is no save manager.
    std::function<bool()> save;
    // Fades the drawings of the game background on `bg` out, or back in; nothing when there is none.
    std::function<void(platform::GameObject* bg, bool fadeIn)> fadeBackgroundDrawings;
};

const ShellCalls& shellCalls();

struct ShellRegistration {
    explicit ShellRegistration(ShellCalls calls);
};

}  // namespace kit

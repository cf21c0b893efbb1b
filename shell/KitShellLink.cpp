// The shell's side of the game base's calls (gamekit/KitShell.h): play times and the save through the
// player and save managers, the background's drawings through GameBg.

#include "gamekit/GameContext.h"
#include "gamekit/KitShell.h"
#include "platform/scene/GameObject.h"
#include "shell/GameBg.h"
#include "shell/SaveManager.h"
#include "shell/UserManager.h"

namespace {

const kit::ShellRegistration kShellForKit{{
    .addPlayTime =
        [](Constants::GAME_CATEGORIES topic, Constants::KNACK_CATEGORIES control,
           Constants::KNACK_CATEGORIES secondary, int seconds) {
            UserManager* users = kit::Existing<UserManager>();
            if (!users || !users->activeUser) return false;
            users->UpdatePlayTimes(topic, control, secondary, seconds);
            return true;
        },
    .save =
        [] {
            SaveManager* save = kit::Existing<SaveManager>();
            if (!save) return false;
            save->DoSave();
            return true;
        },
    .fadeBackgroundDrawings =
        [](platform::GameObject* bg, bool fadeIn) {
            GameBg* drawings = bg ? bg->GetComponent<GameBg>() : nullptr;
            if (!drawings) return;
            if (fadeIn) {
                drawings->FadeInDrawings();
            } else {
                drawings->FadeDrawings();
            }
        },
}};

}  // namespace

#pragma once
// What the topic screen shows that a player, the tap-to-play timer or a test reads: the notebooks in
// their slots and how many have dropped in. The screen derives from it, so this header needs no game
// base.

#include <array>

#include "platform/scene/Ref.h"

class MonkeyButton;

struct GameSelectView {
    std::array<platform::Ref<MonkeyButton>, 3> activeButtons;
    int droppedCount = 0;
};

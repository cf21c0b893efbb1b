#pragma once
// Plays the number-blocks game as a child would: waits until the groups can be dragged, then drags the
// group of the target's size (or, for tests, another one) onto the tray.

#include "games/numbers/NumberBlocksGame.h"
#include "support/GameSolver.h"

namespace testing_support {

// The group of `size` blocks still on the board, or null.
NumberBlockGroup* BoardGroup(NumberBlocksGame& game, int size);
// Drags the group from where it stands onto the middle of the tray and lets go there.
void DragGroupToTray(NumberBlocksGame& game, NumberBlockGroup& group, GameDriver& driver);
// Drags the group by `offset` (world units) and lets go.
void DragGroupBy(NumberBlockGroup& group, platform::Vector3 offset, GameDriver& driver);

}  // namespace testing_support

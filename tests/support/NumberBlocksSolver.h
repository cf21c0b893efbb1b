#pragma once
// Plays the number-blocks game as a child would: waits until the groups can be dragged, reads the number
// the banner asks for, then drags the group of that many blocks onto the tray, judged right; in the first
// question it drags a group of another size first, judged wrong.

#include "games/numbers/NumberBlockGroup.h"
#include "games/numbers/NumberBlocksGameView.h"
#include "support/GameSolver.h"

namespace testing_support {

// The group of `size` blocks still on the board, or null.
NumberBlockGroup* BoardGroup(const NumberBlocksGameView& game, int size);
// Drags the group from where it stands onto the middle of the tray and lets go there.
void DragGroupToTray(const NumberBlocksGameView& game, NumberBlockGroup& group, GameDriver& driver);
// Drags the group by `offset` (world units) and lets go.
void DragGroupBy(NumberBlockGroup& group, platform::Vector3 offset, GameDriver& driver);

}  // namespace testing_support

// The worn-item tables start empty the first time the character is active.
#include "characters/Monkey.h"

void Monkey::OnEnable() {
    if (tablesMade_) return;
    tablesMade_ = true;
    activeHatSprites.clear();
    activeShirtSprites.clear();
    activePantsSprites.clear();
}

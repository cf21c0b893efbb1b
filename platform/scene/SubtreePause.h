#pragma once
// Pausing everything that moves under an object at once: the tweens whose id or target is an object,
// transform or component of the subtree, its playing particle systems and the routines its components
// run. A resume undoes exactly what the pause did, so what was already paused stays paused.

#include "platform/scene/GameObject.h"

namespace platform {

// Pausing an object that is already paused also pauses what has started moving since.
void PauseSubtree(GameObject* root);
// Does nothing for an object that is not paused (or is gone).
void ResumeSubtree(GameObject* root);
bool IsSubtreePaused(const GameObject* root);

}  // namespace platform

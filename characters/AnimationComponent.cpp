// Player lookup of figure components.
#include "characters/AnimationComponent.h"

#include "platform/log/Log.h"

// Searches the object and its children for a player; without one it warns and leaves the base
// frame rate unchanged.
void AnimationComponent::Initialization() {
    AnimController* found = GetComponentInChildren<AnimController>(true);
    animationController = found;
    if (!found) {
        platform::Log::Warning("No animation player found under " + ToString());
        return;
    }
    baseFrameRate = found->curFPS;
}

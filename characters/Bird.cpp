// Moves the bird's looping clip to its own start point.
#include "characters/Bird.h"

#include <cmath>

#include "characters/AnimController.h"

void Bird::Start() {
    AnimController* anim = GetComponent<AnimController>();
    if (!anim) return;
    DataAnim* clip = anim->activeAnim();
    if (!clip || clip->getFrameCount() <= 0) return;
    const float frac = cycleOffset - std::floor(cycleOffset);
    anim->activeFrame = frac * static_cast<float>(clip->getFrameCount()) - 0.5f;
}

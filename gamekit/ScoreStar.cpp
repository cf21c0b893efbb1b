// A score star filling up.

#include "gamekit/ScoreStar.h"

#include "platform/scene/Transform.h"
#include "platform/tween/TweenShortcuts.h"

void ScoreStar::SetActive() {
    if (starBase) starBase->SetActive(false);
    if (platform::GameObject* filled = starFilled.get()) {
        filled->SetActive(true);
        // The punch swings the filled picture and returns to its scale, while FillNextStar's
        // smallPop acts on the star's own object.
        platform::DOPunchScale(filled->transform(), platform::Vector3(1, 1, 1), 0.2f, 5, 0.2f);
    }
    if (fillParticles) fillParticles->Play();
}

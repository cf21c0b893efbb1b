// The rocking tween of a game's entrance.

#include "gamekit/WhirlwindAnim.h"

#include "platform/scene/Transform.h"
#include "platform/tween/TweenShortcuts.h"

// Starts the content at -17 degrees and turns it evenly to +17 in 3 seconds, then back, without
// end, until StopTween kills the tween.
void WhirlwindAnim::Start() {
    transform()->SetRotation(platform::Quaternion::Euler(0, 0, -kSwingDegrees));
    whirlwindTween = platform::DORotate(transform(), platform::Vector3(0, 0, kSwingDegrees), kSwingSeconds)
                         .SetEase(platform::Ease::Linear)
                         .SetLoops(-1, platform::LoopType::Yoyo);
}

void WhirlwindAnim::StopTween() { whirlwindTween.Kill(); }

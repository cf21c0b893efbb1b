// The drifting cloud.

#include "shell/IntroCloud.h"

#include "platform/tween/TweenShortcuts.h"

// Moves relative to wherever the cloud was placed, in one tween.
void IntroCloud::Start() { platform::DOLocalMoveBy(transform(), {-4.0f, -0.33f, 0.0f}, kDriftSeconds); }

#pragma once
// Resting height and tilt of a topic notebook in one layout slot (the topic screen and the book entrance).

struct MonkeyButtonAnimConfig {
    float targetYPos = 0.0f;      // world height the notebook and the sticker-book entrance rest from
    float targetRotation = 0.0f;  // tilt in degrees about the view axis
};

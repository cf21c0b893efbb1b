#pragma once
// A target of the shooting gallery: a card on a post that rides a rail face down (edge on), flips up to
// show its value for a while and flips down again. Only a face-up card takes a tap.

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class GalleryTarget : public platform::Component {
public:
    static constexpr float kFlipSeconds = 0.25f;
    static constexpr float kSoundGap = 0.3f;  // two cards flipping together sound once

    static inline float lastSwitchSound = -1.0f;       // shared by every card
    platform::Ref<platform::GameObject> revealObject;  // template: the face, flat while hidden
    platform::Ref<platform::GameObject> hiddenLine;    // template: the edge shown while face down
    float baseScale = 1.0f;                            // the face's height, read as it flips up

    void SetRevealed();
    void SetHidden();
};

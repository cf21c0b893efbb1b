#pragma once
// A game's drawn background: a left and a right drawing that dim while a puzzle is on screen.

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class GameBg : public platform::Component {
public:
    static constexpr float kDimAlpha = 0.15f;
    static constexpr float kFadeSeconds = 0.8f;

    platform::Ref<platform::GameObject> leftObject;
    platform::Ref<platform::GameObject> rightObject;

    void FadeDrawings();
    void FadeInDrawings();
};

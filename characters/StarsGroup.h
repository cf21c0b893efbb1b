#pragma once
// Stars that glint at random, and big stars that twitch, for decorated screens.

#include <vector>

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Routine.h"

class Star : public platform::Component {
public:
    platform::Ref<platform::SpriteRenderer> shine;   // glint in the world
    platform::Ref<platform::GameObject> shineImage;  // glint on a canvas, used when `shine` is not set
    float baseScale = 0;

    void DoShine();

protected:
    void Awake() override;
};

class StarsGroup : public platform::Component {
public:
    bool isPlaying = true;
    std::vector<platform::Ref<Star>> stars;
    std::vector<platform::Ref<platform::Transform>> bigStars;
    float playInterval = 1.5f;
    int previousStar = -1;

    platform::Routine DoStarsAnim(float dly);
    platform::Routine DoBigStarsAnim(float dly);

protected:
    void Start() override;
};

#pragma once
// A drop box that answer tiles are dragged into: a box graphic over a bottom line, with its entrance
// and fade-out. The games set and read the flags and the expected number.

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

class ParticlesGameTile;

class GameAnswerArea : public platform::Component {
public:
    bool isCorrect = false;                                // this area takes the right answer
    int correctValueInt = -1;                              // the number this area expects, for counting games
    platform::Ref<platform::GameObject> answerBoxGraphic;  // carries a sprite renderer
    platform::Ref<platform::Transform> bottomBorder;       // carries a sprite renderer
    platform::Ref<ParticlesGameTile> particles;
    bool isAnswered = false;

    virtual void DoEnterAnim();
    // Fades the border and the box to transparent black; hides the area at the end when asked.
    virtual void DoFadeOut(bool inactiveOnComplete);
};

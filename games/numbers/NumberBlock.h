#pragma once
// One face block of the number-blocks game: a coloured plate with a small face that looks around, is
// pleased when placed, beams when its number is shown and looks disappointed after a wrong drop.

#include <functional>
#include <string>

#include "characters/AnimController.h"
#include "platform/math/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

class NumberBlock : public platform::Component {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kTemplate = "NumberBlock";
    static constexpr const char* kFaceAtlas = "number_block_face";

    platform::Ref<platform::SpriteRenderer> background;  // the coloured plate
    // The face clips "look_around", "placed", "correct", "disappointed"; its object is the part that is
    // stretched in from the left edge of the block.
    platform::Ref<AnimController> anim;

    void LookAround();
    void DoStartLookAround();
    void StartDoPlaced(float delay);
    void DoPlaced();
    void StartDoWin(float delay);
    void DoWin();
    void SetSmiling();
    void StartDoDisappointed(float delay);
    void DoDisappointed();
    void DoScaleLeft(float dly, Callback OnComplete);
    void SetColor(platform::Color color);

    // The clip the face was last told to play ("" before any).
    const std::string& faceClip() const { return faceClip_; }

private:
    // Stops the clip and every delayed face change still waiting.
    void StopFace();
    void PlayFace(const std::string& clip, bool loop, float pauseBetweenLoops);
    // Runs `step` after `delay` s; a newer delayed face change replaces one still waiting, so a late
    // look-around never overwrites the face of the block placed after it.
    void Later(float delay, void (NumberBlock::*step)());
    platform::Routine LaterCo(float delay, void (NumberBlock::*step)());

    platform::RoutineHandle pendingFace_;
    std::string faceClip_;
};

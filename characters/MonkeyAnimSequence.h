#pragma once
// A character's reaction queue: steps of character animations with play mode, speed and pauses before
// and after, each completed clip starting the next step on the character's player.

#include <cstdint>
#include <string>
#include <vector>

#include "characters/AnimController.h"
#include "core/Constants.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

class MonkeyAnimSequence : public platform::Component {
public:
    struct MonkeyAnimSequenceStep {
        float delayBefore = 0;
        float delayAfter = 0;
        int numLoops = 1;  // only the NO animation uses it
        Constants::MONKEY_ANIMATIONS animType = Constants::MONKEY_ANIMATIONS::IDLE;
        AnimPlayMode loopType = AnimPlayMode::Once;
        float speedModifier = 1;

        MonkeyAnimSequenceStep(Constants::MONKEY_ANIMATIONS at, AnimPlayMode lt, float sm, float delb,
                               float dela, int _numLoops)
            : delayBefore(delb),
              delayAfter(dela),
              numLoops(_numLoops),
              animType(at),
              loopType(lt),
              speedModifier(sm) {}
    };

    std::vector<MonkeyAnimSequenceStep> steps;
    float delayBeforeTemp = 0;
    platform::Ref<AnimController> animationController;
    int currentStep = 0;
    platform::RoutineHandle currentCo;  // the last pause started; stays set after it ends

    // Clip played for a character animation; anything outside the table plays "animStand".
    static std::string ClipName(Constants::MONKEY_ANIMATIONS at);

    void Init(AnimController* ac);
    void AddStep(Constants::MONKEY_ANIMATIONS at, AnimPlayMode lt, float speedmod = 1, int numLoops = 1);
    void AddDelay(float delay);
    void Play() { PlayNextStep(); }
    void PlayNextStep();
    void ExecuteStep();
    void StepComplete(float delay);
    void Stop();
    void StopAll();

private:
    platform::Routine DoDelayBefore(float delay);
    platform::Routine DoDelayAfter(float delay);

    // Each play request carries the token current when it was made; a completion for an older request
    // (a clip from a chain that Stop replaced) is ignored.
    uint64_t requestToken_ = 0;
};

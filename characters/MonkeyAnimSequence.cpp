// Building and playing reaction chains.
#include "characters/MonkeyAnimSequence.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"

using Anim = Constants::MONKEY_ANIMATIONS;

// Plays a list of character clips one after another, with optional pauses around each. AddStep and
// AddDelay build the list, and PlayNextStep starts the step at currentStep. ExecuteStep sends its
// clip to the player, whose completion callback reaches StepComplete, which moves the index on and
// calls PlayNextStep again. Stop empties the list and makes outstanding completions stale, so a
// new chain must be built after it, not before.
std::string MonkeyAnimSequence::ClipName(Anim at) {
    switch (at) {
        case Anim::WALK:
            return "animRun";
        case Anim::FLIP:
            return "animJump";
        case Anim::CLIMB:
            return "animRun";
        case Anim::SIDE_TAKE:
            return "animSideTake";
        case Anim::IDLE:
            return "animStand";
        case Anim::SMILE:
            return "animSmile";
        case Anim::SMILE_WIDE:
            return "animOpenSmile";
        case Anim::SIDE_SMILE:
            return "animSideSmile";
        case Anim::SIDE_SMILE_WIDE:
            return "animSideOpenSmile";
        case Anim::SIDE_IDLE:
            return "animSideStand";
        case Anim::NO:
            return "animNo";
        case Anim::YES:
            return "animYes";
    }
    return "animStand";
}

// Drops queued steps but leaves currentStep and any pending delay alone; Stop resets those.
void MonkeyAnimSequence::Init(AnimController* ac) {
    steps.clear();
    animationController = ac;
    if (!ac) platform::Log::Warning("NO ANIMCON");
}

void MonkeyAnimSequence::AddStep(Anim at, AnimPlayMode lt, float speedmod, int numLoops) {
    steps.emplace_back(at, lt, speedmod, 0.0f, 0.0f, numLoops);
    // Without a player from Init, one is looked for on this object first and then among its
    // children.
    if (!animationController) {
        AnimController* found = GetComponent<AnimController>();
        if (!found) found = GetComponentInChildren<AnimController>(true);
        animationController = found;
    }
    // A delay added before any step was held back for this one; clearing it keeps it off later
    // steps.
    if (delayBeforeTemp > 0) {
        steps.back().delayBefore = delayBeforeTemp;
        delayBeforeTemp = 0;
    }
}

// The meaning depends on order: before the first step it is a lead-in, afterwards it is the pause
// following the latest step. A second call for the same place replaces the value, so 0.5 then 1
// waits 1.
void MonkeyAnimSequence::AddDelay(float delay) {
    if (steps.empty())
        delayBeforeTemp = delay;
    else
        steps.back().delayAfter = delay;
}

// Running past the end is how a chain finishes: with two steps the index reaches 2 and this
// returns.
void MonkeyAnimSequence::PlayNextStep() {
    if (currentStep < 0 || currentStep >= static_cast<int>(steps.size())) return;
    const float before = steps[static_cast<size_t>(currentStep)].delayBefore;
    if (before > 0)
        currentCo = StartRoutine(DoDelayBefore(before));
    else
        ExecuteStep();
}

platform::Routine MonkeyAnimSequence::DoDelayBefore(float delay) {
    co_await platform::Wait(delay);
    ExecuteStep();
}

void MonkeyAnimSequence::ExecuteStep() {
    if (currentStep < 0 || currentStep >= static_cast<int>(steps.size())) return;
    const MonkeyAnimSequenceStep step = steps[static_cast<size_t>(currentStep)];
    // Only NO passes its loop count on; other animations send -1 whatever count the step holds.
    DataAnimPlayback request(ClipName(step.animType), step.loopType,
                             step.animType == Anim::NO ? step.numLoops : -1, 0);
    const uint64_t token = ++requestToken_;
    platform::Ref<MonkeyAnimSequence> self(this);
    request.completeCallback = [self, token](float delay) {
        MonkeyAnimSequence* seq = self.get();
        if (seq && seq->requestToken_ == token) seq->StepComplete(delay);
    };
    // Without a player no request is made, so no completion arrives and the chain stays on this
    // step.
    AnimController* player = animationController.get();
    if (!player) {
        platform::Log::Info("NO ANIM CONTROLLER");
        return;
    }
    player->PlayAnim(request, step.speedModifier, 0, -0.5f);
}

void MonkeyAnimSequence::StepComplete(float /*delay*/) {
    if (currentStep < 0 || currentStep >= static_cast<int>(steps.size())) return;
    const float after = steps[static_cast<size_t>(currentStep)].delayAfter;
    // The index moves only after the pause, so currentStep still names the finished step while
    // waiting.
    if (after > 0) {
        currentCo = StartRoutine(DoDelayAfter(after));
        return;
    }
    ++currentStep;
    PlayNextStep();
}

platform::Routine MonkeyAnimSequence::DoDelayAfter(float delay) {
    co_await platform::Wait(delay);
    ++currentStep;
    PlayNextStep();
}

void MonkeyAnimSequence::Stop() {
    if (currentCo) {
        StopRoutine(currentCo);
        if (AnimController* player = animationController.get())
            if (DataAnim* clip = player->activeAnim(); clip && !clip->name.empty())
                platform::Tweens::Kill(platform::TweenId(clip->name));
    }
    // Raising the token makes a late completion from the old chain fail its check, so it cannot
    // advance the steps added next.
    ++requestToken_;
    steps.clear();
    currentStep = 0;
    delayBeforeTemp = 0;
}

// Also ends routines other than the latest pause, which is the only one currentCo can name.
void MonkeyAnimSequence::StopAll() {
    Stop();
    StopAllRoutines();
}

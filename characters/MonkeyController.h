#pragma once
// The character on screen: reactions to answers (yes, no, sideways looks), the thought bubble, the drop-in
// when a run of games begins and the run between two games. Games reach it through the hub's activeMonkey.

#include <functional>
#include <memory>
#include <string>

#include "characters/AnimationComponent.h"
#include "characters/MonkeyAnimSequence.h"
#include "characters/ParticlesMonkeyTransition.h"
#include "core/Constants.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Routine.h"

class ThoughtBubble;

class MonkeyController : public AnimationComponent {
public:
    using Callback = std::function<void()>;

    AnimTrigger completeCallback;     // nothing adds to it; SetIdle clears it
    std::string thoughtBubblePrefab;  // template key of the bubble
    platform::Ref<ThoughtBubble> bubble;
    platform::Ref<MonkeyAnimSequence> activeSequence;
    std::shared_ptr<platform::AudioClip> soundNo;
    std::shared_ptr<platform::AudioClip> soundYes;
    std::shared_ptr<platform::AudioClip> runLoop;
    platform::Ref<platform::AudioSource> runLoopSource;
    platform::Ref<ParticlesMonkeyTransition> runParticles;
    float runSpeedMultiplier = 1;
    float lastYesVocalTimeStamp = -1;

    // Reactions: each replaces the queue of clips.
    void DoYesAnim(float delay = 0);
    void DoNoAnim(float delay = 0);
    void DoJump(float delay = 0);
    void DoSideTake(float delay = 0);
    void DoSideSmile(float delay = 0);
    void DoIdle(float delay = 0);
    void DoSideIdle(float delay = 0);
    void StartReactToGameReveal(float delay = 0);
    void StopReactToGameReveal(float delay = 0);
    void StartArriveAtGameScreen();

    // Routines handed to the caller, who starts them on an object of its own so they outlive StopAll.
    // Each does nothing more once the character is gone.
    platform::Routine DelayedSFX(float delay);
    platform::Routine MonkeyDropInTransition(platform::Vector3 targetPos, float duration, float delay,
                                             Callback callback = {});
    platform::Routine StartTransitionAnimation(Constants::MONKEY_ANIMATIONS animType,
                                               platform::Vector3 targetPos, float duration, float splitRatio,
                                               float delay, Callback callback = {},
                                               bool forceEntranceAnim = false);
    platform::Routine ThoughtBubbleCo(platform::Ref<ThoughtBubble> target, float delay, Callback onComplete);
    platform::Routine SetIdleCallback(float delay);

    void InstantiateThoughtBubble();
    // Returns the bubble's object (null when the bubble template is missing).
    platform::GameObject* ShowThoughtBubble(platform::GameObject* targetAnswer, float delay,
                                            bool useTallBubble, Callback onComplete);
    void HideThoughtBubble();
    void DestroyThoughtBubble();
    platform::GameObject* thoughtBubbleObject() const { return bubbleObject_.get(); }

    void StopAll();
    void SetIdle(float delay);

protected:
    void Awake() override;

private:
    // Stop the queue, add the leading pause when it is above zero; false when there is no queue.
    MonkeyAnimSequence* BeginReaction(float delay);
    // A clip played on the player directly, outside the queue.
    void PlayDirect(const std::string& clip, AnimPlayMode mode, float speed);

    platform::Ref<platform::GameObject> bubbleObject_;
};

// Reactions, thought bubble, drop-in and the run between games.
#include "characters/MonkeyController.h"

#include "characters/CharacterServices.h"
#include "characters/ThoughtBubbleLink.h"
#include "characters/TransformTweens.h"
#include "platform/log/Log.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

using namespace platform;
using Anim = Constants::MONKEY_ANIMATIONS;
using Cat = Constants::GAME_CATEGORIES;
using characters::services;

namespace {
// Drives a character's reactions, its thought bubble, and its drop-in and running moves. Reactions
// share one step sequence: BeginReaction clears it, the method adds steps, and PlayNextStep starts
// them, so a new reaction replaces the old. The drop-in and the run are routines that wait, play a
// clip directly on the player and then build a tween sequence whose callbacks time the sounds,
// particles and music. The bubble is made on demand and removed once its fade ends.
constexpr float kYesVocalGap = 2.0f;
constexpr float kBubbleFade = 0.5f;
}  // namespace

void MonkeyController::Awake() {
    services().registerActiveMonkey(this);
    MonkeyAnimSequence* seq = gameObject()->AddComponent<MonkeyAnimSequence>();
    activeSequence = seq;
    // The figure's player is already in place under the character when it wakes; the base finds it only
    // at its start, after the sequence has been set up.
    if (!animationController) animationController = GetComponentInChildren<AnimController>(true);
    // Comes after the player lookup, so the sequence receives the player just found.
    seq->Init(animationController.get());
    // The name must match the string used by Invoke, IsInvoking and CancelInvoke for the bubble.
    RegisterInvokable("DestroyThoughtBubble", [this] { DestroyThoughtBubble(); });
}

// Stop has to come before AddDelay because it resets the pending delay. With the list empty, the
// delay then becomes the lead-in of the first step the caller adds.
MonkeyAnimSequence* MonkeyController::BeginReaction(float delay) {
    MonkeyAnimSequence* seq = activeSequence.get();
    if (!seq) return nullptr;
    seq->Stop();
    if (delay > 0) seq->AddDelay(delay);
    return seq;
}

void MonkeyController::DoYesAnim(float delay) {
    MonkeyAnimSequence* seq = activeSequence.get();
    if (!seq) return;
    const float now = Time::time();
    // Limits the vocal, not the animation. After a vocal at 10.0 s, a call at 11.5 s only
    // animates, while one at 12.5 s also speaks.
    if (now - lastYesVocalTimeStamp > kYesVocalGap) {
        lastYesVocalTimeStamp = now;
        // The vocal waits for the same delay as the first step, so the two start together.
        StartRoutine(DelayedSFX(delay));
    }
    BeginReaction(delay);
    seq->AddStep(Anim::YES, AnimPlayMode::Once, 0.85f);
    seq->AddDelay(0.5f);
    seq->AddStep(Anim::IDLE, AnimPlayMode::Once, 1);
    seq->PlayNextStep();
}

void MonkeyController::DoNoAnim(float delay) {
    MonkeyAnimSequence* seq = BeginReaction(delay);
    if (!seq) return;
    services().playClip(soundNo, 0.9f);
    // The count of 2 reaches the player because this is the NO animation; the sequence ignores it
    // for others.
    seq->AddStep(Anim::NO, AnimPlayMode::LoopX, 0.75f, 2);
    seq->AddStep(Anim::IDLE, AnimPlayMode::Once, 1);
    seq->PlayNextStep();
}

void MonkeyController::DoJump(float delay) {
    MonkeyAnimSequence* seq = BeginReaction(delay);
    if (!seq) return;
    seq->AddStep(Anim::FLIP, AnimPlayMode::Once, 1);
    seq->AddStep(Anim::IDLE, AnimPlayMode::Once, 1);
    seq->PlayNextStep();
}

void MonkeyController::DoSideTake(float delay) {
    MonkeyAnimSequence* seq = BeginReaction(delay);
    if (!seq) return;
    seq->AddStep(Anim::SIDE_SMILE_WIDE, AnimPlayMode::Once, 1);
    // Applies to the step just added, so the pause falls between the smile and the take.
    seq->AddDelay(0.8f);
    seq->AddStep(Anim::SIDE_TAKE, AnimPlayMode::Once, 0.65f);
    seq->AddDelay(0.7f);
    seq->PlayNextStep();
}

void MonkeyController::DoSideSmile(float delay) {
    MonkeyAnimSequence* seq = BeginReaction(delay);
    if (!seq) return;
    seq->AddStep(Anim::SIDE_SMILE, AnimPlayMode::Once, 0.65f);
    seq->AddDelay(1);
    seq->AddStep(Anim::SIDE_IDLE, AnimPlayMode::Once, 1);
    seq->PlayNextStep();
}

void MonkeyController::DoIdle(float delay) {
    MonkeyAnimSequence* seq = BeginReaction(delay);
    if (!seq) return;
    seq->AddStep(Anim::IDLE, AnimPlayMode::Once, 1);
    seq->PlayNextStep();
}

void MonkeyController::DoSideIdle(float delay) {
    MonkeyAnimSequence* seq = BeginReaction(delay);
    if (!seq) return;
    seq->AddStep(Anim::SIDE_IDLE, AnimPlayMode::Once, 1);
    seq->PlayNextStep();
}

void MonkeyController::StartReactToGameReveal(float /*delay*/) {
    MonkeyAnimSequence* seq = BeginReaction(0);
    if (!seq) return;
    seq->AddStep(Anim::SIDE_SMILE_WIDE, AnimPlayMode::Once, 1);
    seq->AddDelay(1);
    // Looped, unlike the closing idle of the short reactions, so the character keeps facing
    // sideways until another reaction replaces it.
    seq->AddStep(Anim::SIDE_IDLE, AnimPlayMode::Loop, 1);
    seq->PlayNextStep();
}

void MonkeyController::StopReactToGameReveal(float /*delay*/) { DoIdle(0); }

void MonkeyController::StartArriveAtGameScreen() {
    MonkeyAnimSequence* seq = BeginReaction(0);
    if (!seq) return;
    seq->AddStep(Anim::SIDE_IDLE, AnimPlayMode::Loop, 1);
    seq->PlayNextStep();
}

// Bypasses the sequence: its steps are neither cleared nor advanced by this clip.
void MonkeyController::PlayDirect(const std::string& clip, AnimPlayMode mode, float speed) {
    if (AnimController* player = animationController.get())
        player->PlayAnim(DataAnimPlayback(clip, mode), speed);
}

// ---- routines handed out ----

Routine MonkeyController::DelayedSFX(float delay) {
    co_await Wait(delay);
    services().playClip(soundYes, 0.81f);
}

Routine MonkeyController::MonkeyDropInTransition(Vector3 targetPos, float duration, float delay,
                                                 Callback callback) {
    co_await Wait(delay);
    PlayDirect("animYes", AnimPlayMode::Once, 1);
    Transform* t = transform();
    const Vector3 start = t->position();
    const Vector3 scale = t->localScale();

    Ref<ParticlesMonkeyTransition> drop;
    // There is no break, so if several effects are marked for dropping, the last one found is
    // used.
    for (ParticlesMonkeyTransition* p : GetComponentsInChildren<ParticlesMonkeyTransition>(true))
        if (p->dropParticles) drop = p;

    Sequence seq = Sequence::Create();
    seq.SetTarget(t);
    // One unit up in a thousandth of a second is in effect a jump to the starting height.
    seq.Append(chartween::MoveWorldY(t, start.y + 1, 0.001f));
    seq.AppendCallback([drop] {
        if (drop) drop->PlayDropIn();
        services().playSound("monkeydrop02", 0.8f);
        services().playSound("Quiz Correct Answer 6", 0.9f);
        services().playSound("monkeywhoosh", 0.8f);
        services().playSound("monkey drop", 0.8f);
    });
    seq.Append(chartween::MoveLocal(t, {start.x, targetPos.y, start.z}, duration).SetEase(Ease::InQuad));
    seq.AppendCallback([drop] {
        services().playSound("kettle drum low", 1);
        if (drop) drop->PlayLanding();
    });
    // Squash, stretch and return are all computed from the scale read at the start, so they do not
    // compound: a height of 1 goes to 0.85, then 1.05, then back to 1.
    seq.Append(chartween::ScaleLocal(t, {scale.x * 1.1f, scale.y * 0.85f, scale.z}, 0.1f));
    seq.Append(chartween::ScaleLocal(t, {scale.x * 0.95f, scale.y * 1.05f, scale.z}, 0.1f));
    seq.Append(chartween::ScaleLocal(t, scale, 0.1f));
    seq.AppendCallback([drop] {
        // The category is read at landing, not when the drop was requested. One outside the three
        // cases leaves the current music playing.
        const Cat cat = services().activeCategory();
        services().playMonkeyCategory(cat, false, 0);
        switch (cat) {
            case Cat::READING:
                services().playMusic(characters::MusicTrack::TOBBLE, characters::kMusicVolBed);
                break;
            case Cat::MATH:
                services().playMusic(characters::MusicTrack::QUENNA, characters::kMusicVolBed);
                break;
            case Cat::MISC:
                services().playMusic(characters::MusicTrack::FERRICK, characters::kMusicVolBed);
                break;
            default:
                break;
        }
        if (drop) drop->StopDropIn();
    });
    seq.AppendInterval(0.05f);
    seq.AppendCallback(BoundTo(this, [this] { DoIdle(0); }));
    seq.AppendInterval(0.7f);
    seq.AppendCallback(BoundTo(this, [this] {
        DoJump(0);
        services().playMonkeyChatter(services().activeCategory(), 0.1f);
    }));
    seq.AppendInterval(0.91f);
    // The volume is set after the caller's callback, so it overrides a level the callback may have
    // chosen.
    seq.OnComplete([callback] {
        if (callback) callback();
        services().setMusicVolume(characters::kMusicVolBed);
    });
}

// Moves the character to the target and then back to its starting x and z at the target's height.
// A flip only plays the jump clip; any other type runs, with particles, quieter music and a
// looping sound.
Routine MonkeyController::StartTransitionAnimation(Anim animType, Vector3 targetPos, float duration,
                                                   float splitRatio, float delay, Callback callback,
                                                   bool /*forceEntranceAnim*/) {
    Ref<MonkeyController> self(this);
    co_await Wait(delay);
    if (animType == Anim::FLIP) {
        PlayDirect("animJump", AnimPlayMode::Once, runSpeedMultiplier);
    } else {
        if (runParticles) runParticles->PlayDropIn();
        services().setMusicVolume(characters::kMusicVolQuiet);
        // A second run while one still loops would leave the first loop sounding for good.
        if (AudioSource* old = runLoopSource.get()) old->Stop();
        runLoopSource = services().playLoop(runLoop, 0.7f);
        PlayDirect("animRun", AnimPlayMode::Loop, runSpeedMultiplier);
    }
    Transform* t = transform();
    const Vector3 start = t->position();
    Sequence seq = Sequence::Create();
    seq.SetTarget(t);
    // splitRatio divides the time between the two legs: duration 2 with ratio 0.25 gives 0.5 s out
    // and 1.5 s back.
    seq.Append(chartween::MoveLocal(t, {targetPos.x, targetPos.y, 0}, duration * splitRatio));
    seq.Append(chartween::MoveLocal(t, {start.x, targetPos.y, start.z}, duration * (1 - splitRatio)));
    // The controller is reached through a reference that is tested first, so the caller's callback
    // still runs if the character has gone.
    seq.OnComplete([self, callback] {
        if (MonkeyController* m = self.get()) {
            if (AudioSource* src = m->runLoopSource.get()) src->Stop();
            if (m->runParticles) m->runParticles->StopDropIn();
        }
        if (callback) callback();
    });
}

// If the bubble has gone by the end of the wait, the completion is called at once, so a caller
// waiting on it is not left hanging.
Routine MonkeyController::ThoughtBubbleCo(Ref<ThoughtBubble> target, float delay, Callback onComplete) {
    co_await Wait(delay);
    if (ThoughtBubble* b = target.get())
        bubblelink::Animate(b, std::move(onComplete));
    else if (onComplete)
        onComplete();
}

// Plays the standing clip directly, without touching the steps queued in the sequence.
Routine MonkeyController::SetIdleCallback(float delay) {
    co_await Wait(delay);
    PlayDirect("animStand", AnimPlayMode::Once, 1);
    completeCallback = nullptr;
}

// ---- thought bubble ----

void MonkeyController::InstantiateThoughtBubble() {
    GameObject* go =
        thoughtBubblePrefab.empty() ? nullptr : Templates::Instantiate(thoughtBubblePrefab, transform());
    if (!go) {
        Log::Warning("No thought bubble template on " + ToString());
        return;
    }
    bubbleObject_ = go;
    bubble = bubblelink::Find(go);
}

// Reuses a bubble that is still up and otherwise makes one. Returns its object, or null when no
// template could be instantiated; even then onComplete is called after the delay.
GameObject* MonkeyController::ShowThoughtBubble(GameObject* targetAnswer, float delay, bool useTallBubble,
                                                Callback onComplete) {
    // Shown again while the old one still fades: the pending removal must not take the new one, and the
    // faded one cannot be shown again, so it goes now and a fresh bubble takes its place.
    if (IsInvoking("DestroyThoughtBubble")) {
        CancelInvoke("DestroyThoughtBubble");
        DestroyThoughtBubble();
    }
    if (!bubbleObject_) InstantiateThoughtBubble();
    if (useTallBubble) bubblelink::SetTall(bubble.get());
    if (targetAnswer) bubblelink::PlaceOn(bubble.get(), targetAnswer);
    StartRoutine(ThoughtBubbleCo(bubble, delay, std::move(onComplete)));
    return bubbleObject_.get();
}

// Removal is timed to the fade length, so the object goes as the fade ends. Until then
// ShowThoughtBubble can find the pending call and cancel it.
void MonkeyController::HideThoughtBubble() {
    GameObject* go = bubbleObject_.get();
    if (!go) return;
    services().fadeAllSprites(go, 0, kBubbleFade, 0);
    services().fadeAllTexts(go, 0, kBubbleFade, 0);
    Invoke("DestroyThoughtBubble", kBubbleFade);
}

void MonkeyController::DestroyThoughtBubble() {
    GameObject* go = bubbleObject_.get();
    if (!go) return;
    go->SetActive(false);
    Destroy(go);
    // Both references are cleared so that the next ShowThoughtBubble makes a new bubble.
    bubbleObject_ = nullptr;
    bubble = nullptr;
}

// ---- others ----

void MonkeyController::StopAll() {
    // The loop is stopped here directly, because the run normally silences it only when its tween
    // completes.
    if (AudioSource* src = runLoopSource.get()) src->Stop();
    if (MonkeyAnimSequence* seq = activeSequence.get()) seq->StopAll();
    // Ends waits still pending here, such as a delayed vocal or a bubble about to animate, so
    // their follow-up calls do not happen.
    StopAllRoutines();
    if (AnimController* player = animationController.get()) player->StopAllRoutines();
}

void MonkeyController::SetIdle(float delay) {
    Log::Info(std::to_string(delay));
    StartRoutine(SetIdleCallback(delay));
}

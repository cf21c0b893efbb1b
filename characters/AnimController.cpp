// The clip player: play position, keyframe display, layer tween sequences and the three play routines.
#include "characters/AnimController.h"

#include <cfenv>
#include <cmath>

#include "characters/TransformTweens.h"
#include "gamekit/GameContext.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

using namespace platform;

namespace {
// Steps a play position through a clip's keyframes while tween sequences move the layers alongside
// it. PlayAnim picks the clip, resets the play state and starts one coroutine for the mode; that
// coroutine builds the tweens once, then repeats show, wait and advance. The position runs from
// -0.5 to count - 0.5, and frame k is on screen from k - 0.5, so a play begun at -0.5 shows frame
// 0 at once. A trigger may start another play while a frame is being shown, so each routine
// compares its id with playId_ after that call. Clip layers and layerObjects are matched by index.
constexpr float kDefaultFps = 30.0f;
// Compared with squared differences, so it stands for a distance of 0.00001, not 1e-10.
constexpr float kChangeEpsilon = 1e-10f;

float Sq(float v) { return v * v; }
bool MovedBetween(const DataLayerFrame& a, const DataLayerFrame& b) {
    return Sq(a.x - b.x) + Sq(a.y - b.y) >= kChangeEpsilon;
}
bool ScaledBetween(const DataLayerFrame& a, const DataLayerFrame& b) {
    return Sq(a.scaleX - b.scaleX) + Sq(a.scaleY - b.scaleY) >= kChangeEpsilon;
}
// Angles are compared as plain numbers: 0 and 360 count as a turn although they look the same.
bool TurnedBetween(const DataLayerFrame& a, const DataLayerFrame& b) {
    return Sq(a.rotation - b.rotation) >= kChangeEpsilon;
}
// The depth scale stays 1: a zero depth scale would make the layer's matrix singular.
Vector3 LayerScale(float sx, float sy) { return {sx, sy, 1.0f}; }
}  // namespace

// Only the index is stored and it is checked against the library on each call, so a library that
// is gone or has shrunk gives null. The pointer goes into the anims vector; fetch it again after
// any wait instead of keeping it.
DataAnim* AnimController::activeAnim() const {
    AnimLibrary* lib = animLib.get();
    if (!lib || activeAnimIndex_ < 0 || activeAnimIndex_ >= static_cast<int>(lib->anims.size()))
        return nullptr;
    return &lib->anims[static_cast<size_t>(activeAnimIndex_)];
}

// A positive request wins, then the library's rate, then 30. The result is above 0, which matters
// because other code divides by curFPS. A request of 24 at speed 1.5 gives 36; at speed 0 or below
// the speed is dropped and 24 is returned. The negated comparisons also catch NaN.
float AnimController::SafeRate(float requestFps, float speed) {
    float base = requestFps > 0 ? requestFps : (animLib ? animLib->fps : 0.0f);
    if (!(base > 0)) {
        Log::Warning("Animation frame rate is 0 on " + ToString() + ", playing at 30");
        base = kDefaultFps;
    }
    float rate = base * speed;
    if (!(rate > 0) || !std::isfinite(rate)) {
        Log::Warning("Animation speed " + std::to_string(speed) + " on " + ToString() + " ignored");
        rate = base;
    }
    return rate;
}

// Returns a reference either into clipNames or to the argument itself, so the argument must
// outlive the use of the result. With duplicate entries the first match wins.
const std::string& AnimController::ClipNameFor(const std::string& requested) const {
    if (clipNames.empty()) return requested;
    const std::string wanted = kit::Lower(requested);
    for (const auto& [asked, own] : clipNames)
        if (kit::Lower(asked) == wanted) return own;
    return requested;
}

float AnimController::PlayAnim(const DataAnimPlayback& animInfo, float speedMultiplier, float _holdBeforeIdle,
                               float startFrame) {
    holdBeforeIdle = _holdBeforeIdle;
    AnimLibrary* lib = animLib.get();
    DataAnim* clip = lib ? lib->GetAnim(ClipNameFor(animInfo.animName)) : nullptr;
    if (clip && clip->getFrameCount() <= 0) {
        Log::Warning("Animation has no frames: " + animInfo.animName);
        clip = nullptr;
    }
    if (!clip) {
        Log::Warning("Animation Not Found: " + animInfo.animName + " in UNKNWON");
        return -1;
    }
    // The subtraction is only valid while GetAnim returns a pointer to an element of lib->anims.
    activeAnimIndex_ = static_cast<int>(clip - lib->anims.data());
    loopDelay = animInfo.loopDelay;
    curFPS = SafeRate(animInfo.fps, speedMultiplier);
    // The id goes up before the new routine starts, so a routine holding the old number ends at
    // its next check.
    ++playId_;
    StopAllRoutines();

    if (callbacks) {
        callbacks->clear();
        if (callbackTimings) callbackTimings->clear();
    }
    callbacks = animInfo.triggers;
    callbackTimings = animInfo.triggerTimings;
    // One flag per trigger, cleared here and not at a loop, so a trigger fires once per play even
    // in an endless mode.
    triggered.assign(callbacks ? callbacks->size() : 0, false);

    completeCallback = animInfo.completeCallback;
    activeFrame = startFrame;
    isPlaying = true;

    // These move the whole figure rather than a layer. The moves run one after another, each with
    // its offset given as a delay.
    if (!clip->containerTweens.empty() && transform()) {
        Sequence seq = Sequence::Create();
        for (const DataLayerTween& t : clip->containerTweens)
            seq.Append(chartween::MoveLocal(transform(), {t.x, t.y, 0}, t.duration).SetDelay(t.offset));
    }

    const int count = clip->getFrameCount();
    const uint64_t id = playId_;
    switch (animInfo.mode) {
        // A single play is a counted loop of one pass, so it also holds the last frame and calls
        // the completion callback.
        case AnimPlayMode::Once:
            StartRoutine(AnimLoopX(id, 1));
            break;
        case AnimPlayMode::Loop:
            StartRoutine(AnimLoop(id));
            break;
        case AnimPlayMode::PingPong:
            StartRoutine(AnimPingPong(id));
            break;
        case AnimPlayMode::LoopX:
            StartRoutine(AnimLoopX(id, animInfo.numLoops));
            break;
    }
    // Covers one pass whatever the mode: 45 frames at 30 give 1.5 seconds. Loop delays and further
    // passes are not included.
    return static_cast<float>(count) / curFPS;
}

// Finds the tweens by the active clip's name, the id AssembleSequence gives them, so
// activeAnimIndex_ must still point at the clip whose tweens are to go.
void AnimController::KillActiveTweens() {
    if (DataAnim* clip = activeAnim(); clip && !clip->name.empty()) Tweens::Kill(TweenId(clip->name));
}

// The routine is not ended here. It sees the cleared flag on its next turn and returns, and a
// counted play stopped with passes left then skips its completion callback.
void AnimController::StopAnim() {
    isPlaying = false;
    KillActiveTweens();
}

// Shows frame 0 without going through SetLayersToActiveFrame, so no trigger fires and activeFrame
// keeps its value.
void AnimController::SetAnimStartFrame(const std::string& animName) {
    AnimLibrary* lib = animLib.get();
    DataAnim* clip = lib ? lib->GetAnim(ClipNameFor(animName)) : nullptr;
    if (!clip) return;
    activeAnimIndex_ = static_cast<int>(clip - lib->anims.data());
    for (size_t i = 0; i < clip->layers.size(); ++i) {
        SpriteRenderer* spr = LayerRenderer(i);
        if (!spr) continue;
        DataLayer& layer = clip->layers[i];
        const DataLayerFrame& f0 = layer.GetFrame(0);
        SetSpriteToFrame(spr, f0, f0, 0, layer.displayOrder, false);
    }
}

// A whole position gives offset 0, so exactly that keyframe is shown; -1 in a 10-frame clip wraps
// to frame 9. Triggers still unfired with a timing up to this frame fire as well.
void AnimController::HoldAnimFrame(const std::string& animName, int frame) {
    AnimLibrary* lib = animLib.get();
    DataAnim* clip = lib ? lib->GetAnim(ClipNameFor(animName)) : nullptr;
    if (!clip || clip->getFrameCount() <= 0) return;
    activeAnimIndex_ = static_cast<int>(clip - lib->anims.data());
    activeFrame = static_cast<float>(frame);
    SetLayersToActiveFrame();
}

SpriteRenderer* AnimController::LayerRenderer(size_t index) const {
    if (index >= layerObjects.size()) return nullptr;
    GameObject* go = layerObjects[index].get();
    return go ? go->GetComponent<SpriteRenderer>() : nullptr;
}

// Puts each layer in its first keyframe's pose, then chains the layer's tweens into one sequence
// as long as the clip. curFPS must already be set, since the length comes from it. The layer's
// display order is kept as z in every pose and move, or the drawing order would change during
// motion.
void AnimController::AssembleSequence(int loopNums, bool yoyo) {
    DataAnim* clip = activeAnim();
    if (!clip) return;
    const float length = static_cast<float>(clip->getFrameCount()) / curFPS;
    if (!(length > 0)) return;
    for (size_t i = 0; i < clip->layers.size(); ++i) {
        DataLayer& layer = clip->layers[i];
        if (layer.frames.empty()) continue;
        GameObject* obj = i < layerObjects.size() ? layerObjects[i].get() : nullptr;
        if (!obj) continue;
        Transform* t = obj->transform();
        const DataLayerFrame& f0 = layer.frames.front();
        const float z = static_cast<float>(layer.displayOrder);
        t->SetLocalPosition({f0.x, f0.y, z});
        t->SetLocalScale(LayerScale(f0.scaleX, f0.scaleY));
        t->SetRotation(Quaternion::Euler(0, 0, f0.rotation));
        if (layer.tweens.empty()) {
            containsTweens = false;
            continue;
        }
        containsTweens = true;
        Sequence seq = Sequence::Create();
        // End time of what has been queued so far, in seconds. With a tween at 0.5 lasting 1, it
        // reaches 1.5; a next tween at 2 then adds a 0.5 gap and moves it to 2.
        float at = 0;
        bool first = true;
        for (const DataLayerTween& tw : layer.tweens) {
            bool snap = false;
            if (first) {
                seq.PrependInterval(tw.offset);
                at = tw.offset;
                // With a later, unforced start the layer simply waits in its first keyframe's pose
                // and moves on from there.
                snap = tw.offset == 0 || tw.forceSetStart;
                first = false;
            } else if (tw.offset != at) {
                seq.AppendInterval(tw.offset - at);
                at = tw.offset;
                // After a gap the tween's own start values are applied, as the previous tween need
                // not have ended on them. Tweens that follow directly run on without a jump unless
                // forceSetStart asks for one.
                snap = true;
            }
            if (snap || tw.forceSetStart) {
                Ref<Transform> target(t);
                const bool isBody = layer.name == "body";
                // The tween is captured by value and the transform through a Ref that is checked
                // at call time, because the callback runs long after this loop has ended.
                seq.InsertCallback(at, [target, tw, z, isBody] {
                    Transform* tr = target.get();
                    if (!tr) return;
                    if (isBody) Log::Info("setting pos");
                    tr->SetLocalPosition({tw.xStart, tw.yStart, z});
                    tr->SetLocalScale(LayerScale(tw.scaleXStart, tw.scaleYStart));
                    tr->SetRotation(Quaternion::Euler(0, 0, tw.rotationStart));
                });
            }
            // Append places the move after what is queued, and the two joins run turn and scale
            // beside it, so the time advances by one duration, not three.
            seq.Append(chartween::MoveLocal(t, {tw.x, tw.y, z}, tw.duration));
            seq.Join(chartween::RotateLocalZ(t, tw.rotation, tw.duration));
            seq.Join(chartween::ScaleLocal(t, LayerScale(tw.scaleX, tw.scaleY), tw.duration));
            at += tw.duration;
        }
        // Fills up to the clip's length so that a repeating sequence keeps step with the
        // keyframes: tweens ending at 1.5 in a 2-second clip get 0.5 more.
        if (length - at > 0) seq.AppendInterval(length - at);
        seq.SetId(TweenId(clip->name));
        seq.SetTarget(t);
        if (loopNums != 0) seq.SetLoops(loopNums, yoyo ? LoopType::Yoyo : LoopType::Restart);
    }
}

void AnimController::IncrementActiveFrame() {
    DataAnim* clip = activeAnim();
    if (!clip) return;
    const float count = static_cast<float>(clip->getFrameCount());
    // With tweens the position follows elapsed time, so 0.02 seconds at 30 fps adds 0.6. Without
    // them the routine has already waited one keyframe's time, so it moves by exactly one.
    activeFrame += containsTweens ? Time::deltaTime() * curFPS : 1.0f;
    // Subtracting keeps the overshoot: with 10 frames, 9.7 becomes -0.3. A long step may wrap
    // several times but sets the flag once, so it counts as one pass. The count must be above 0 or
    // the subtraction would never end; PlayAnim rejects clips without frames.
    if (activeFrame >= count - 0.5f) {
        while (activeFrame >= count - 0.5f) activeFrame -= count;
        loopedThisFrame = true;
    }
}

void AnimController::SetLayersToActiveFrame() {
    DataAnim* clip = activeAnim();
    if (!clip) return;
    const int count = clip->getFrameCount();
    if (count <= 0) return;
    const float p = activeFrame;
    const int lower = static_cast<int>(std::floor(p));
    const int upper = static_cast<int>(std::ceil(p));
    const float offset = p - static_cast<float>(lower);
    // The half frame at either end borrows its neighbour from the other end. With 10 frames, -0.3
    // lies between 9 and 0 with offset 0.7, so 0 is shown; 9.3 also lies between 9 and 0, but
    // offset 0.3 shows 9.
    const int prevNumber = lower < 0 ? count + lower : lower;
    const int nextNumber = upper >= count ? upper - count : upper;
    for (size_t i = 0; i < clip->layers.size(); ++i) {
        SpriteRenderer* spr = LayerRenderer(i);
        if (!spr) continue;
        DataLayer& layer = clip->layers[i];
        const DataLayerFrame& nextF = layer.GetFrame(nextNumber);
        const DataLayerFrame& prevF = layer.GetFrame(prevNumber);
        SetSpriteToFrame(spr, nextF, prevF, offset, layer.displayOrder, false);
    }
    // Comes after all layers are updated, so a trigger sees the finished pose. It may start
    // another play, which makes clip and activeFrame stale for the caller.
    TriggerCallbacks();
}

void AnimController::TriggerCallbacks() {
    const uint64_t id = playId_;
    // Local copies keep both vectors alive when a trigger calls PlayAnim, which replaces the
    // members.
    const std::shared_ptr<std::vector<AnimTrigger>> list = callbacks;
    const std::shared_ptr<std::vector<float>> timings = callbackTimings;
    if (!list || !timings) return;
    const float r = std::nearbyint(activeFrame);  // halves go to the even neighbour
    for (size_t i = 0; i < list->size() && i < timings->size() && i < triggered.size(); ++i) {
        if ((*timings)[i] <= r && !triggered[i]) {
            // Marked before the call, so a trigger that leads back here does not fire a second
            // time.
            triggered[i] = true;
            const AnimTrigger fn = (*list)[i];
            // Passes how many frames late the trigger is, counted from the half frame before its
            // timing: at 4.7 a timing of 5 gets 0.2.
            if (fn) fn(activeFrame + 0.5f - (*timings)[i]);
            if (playId_ != id) return;  // the trigger started another play
        }
    }
}

// Snaps to the nearer keyframe without blending; an offset of exactly 0.5 takes the next one. With
// onlyWhereChanged, a property equal in both keyframes is left alone, so a running tween keeps
// control of it. initializeLayout overrides that and writes all three.
void AnimController::SetTransformFrom(Transform* t, const DataLayerFrame& nextF, const DataLayerFrame& prevF,
                                      float offset, int zOrder, bool onlyWhereChanged,
                                      bool initializeLayout) {
    const DataLayerFrame& shown = offset < 0.5f ? prevF : nextF;
    const bool all = initializeLayout || !onlyWhereChanged;
    if (all || MovedBetween(prevF, nextF))
        t->SetLocalPosition({shown.x, shown.y, static_cast<float>(zOrder)});
    if (all || ScaledBetween(prevF, nextF)) t->SetLocalScale(LayerScale(shown.scaleX, shown.scaleY));
    if (all || TurnedBetween(prevF, nextF)) t->SetLocalRotation(Quaternion::Euler(0, 0, shown.rotation));
}

void AnimController::SetSpriteToFrame(SpriteRenderer* spr, const DataLayerFrame& nextF,
                                      const DataLayerFrame& prevF, float offset, int zOrder,
                                      bool initializeLayout) {
    if (!spr || !spr->gameObject()) return;
    const DataLayerFrame& shown = offset < 0.5f ? prevF : nextF;
    GameObject* go = spr->gameObject();
    // A blank keyframe only hides the object; its transform and sprite stay as they were until a
    // visible keyframe comes.
    if (shown.isBlank) {
        go->SetActive(false);
        return;
    }
    // A static keyframe leaves the transform untouched, except during layout, when the object has
    // no pose yet.
    if (initializeLayout || !shown.isStatic)
        SetTransformFrom(go->transform(), nextF, prevF, offset, zOrder, containsTweens, initializeLayout);
    go->SetActive(true);
    if (!spr->sprite || spr->sprite->name() != shown.graphic) {
        AnimLibrary* lib = animLib.get();
        if (lib) {
            auto it = lib->sprites.find(shown.graphic);
            // A graphic the library lacks leaves the previous sprite showing.
            if (it != lib->sprites.end()) spr->sprite = it->second;
        }
    }
}

void AnimController::BuildLayers() {
    AnimLibrary* lib = animLib.get();
    if (!lib || lib->anims.empty()) {
        Log::Warning("BuildLayers: no clips on " + ToString());
        return;
    }
    // Reached only with a usable library, so a failed call leaves the existing layer objects in
    // place.
    activeAnimIndex_ = 0;
    for (auto& obj : layerObjects)
        if (obj) DestroyImmediate(obj.get());
    layerObjects.clear();
    DataAnim& clip = lib->anims.front();
    for (DataLayer& layer : clip.layers) {
        GameObject* go = GameObject::Create(layer.name, transform());
        SpriteRenderer* spr = go->AddComponent<SpriteRenderer>();
        // Added in layer order, since the index is the only link between a layer and its object.
        layerObjects.emplace_back(go);
        const DataLayerFrame& f0 = layer.GetFrame(0);
        SetSpriteToFrame(spr, f0, f0, 0, layer.displayOrder, true);
    }
}

// Reaches only the present layer objects; those made by a later BuildLayers do not get this
// material.
void AnimController::SetShader(const std::shared_ptr<Material>& newShader) {
    for (size_t i = 0; i < layerObjects.size(); ++i)
        if (SpriteRenderer* spr = LayerRenderer(i)) spr->sharedMaterial = newShader;
}

void AnimController::SetColor(Color /*newColor*/) {}

Rect AnimController::GetWidthHeight() {
    float minLeft = 9999, minBottom = 9999, maxRight = -9999, maxTop = -9999;
    for (SpriteRenderer* spr : GetComponentsInChildren<SpriteRenderer>()) {
        if (!spr->enabled()) continue;
        const Bounds b = spr->bounds();
        const Vector3 local = spr->transform()->localPosition();
        minLeft = std::min(minLeft, b.center.x - b.extents.x + local.x);
        maxRight = std::max(maxRight, b.center.x + b.extents.x + local.x);
        minBottom = std::min(minBottom, b.center.y - b.extents.y + local.y);
        maxTop = std::max(maxTop, b.center.y + b.extents.y + local.y);
    }
    // The first two values are the centre, not a corner: edges at -2 and 4 give centre 1 and width
    // 6.
    return {(minLeft + maxRight) / 2, (minBottom + maxTop) / 2, maxRight - minLeft, maxTop - minBottom};
}

// ---- routines ----

Routine AnimController::AnimLoop(uint64_t id) {
    // Built once with -1 loops, so the tweens repeat on their own while the loop below handles
    // only keyframes and triggers.
    AssembleSequence(-1, false);
    for (;;) {
        if (playId_ != id || !activeAnim()) co_return;
        if (!isPlaying) {
            KillActiveTweens();
            co_return;
        }
        SetLayersToActiveFrame();
        if (playId_ != id) co_return;
        // Tweened clips are updated every rendered frame; others sleep for one keyframe, 1/30 of a
        // second at 30 fps.
        if (containsTweens)
            co_await NextFrame();
        else
            co_await Wait(1.0f / curFPS);
        if (!activeAnim()) co_return;
        IncrementActiveFrame();
        if (loopedThisFrame) {
            loopedThisFrame = false;
            // The position has already wrapped, so the opening frame is shown before the delay;
            // otherwise the last one would stay up throughout it.
            if (loopDelay > 0) {
                SetLayersToActiveFrame();
                if (playId_ != id) co_return;
            }
            co_await Wait(loopDelay);
        }
    }
}

Routine AnimController::AnimLoopX(uint64_t id, int numLoops) {
    int loopCount = 0;
    AssembleSequence(numLoops, false);
    for (;;) {
        DataAnim* clip = activeAnim();
        if (playId_ != id || !clip) co_return;
        // With numLoops at 0 or below no pass runs, and the code goes straight to the last frame
        // and the completion callback.
        if (isPlaying && loopCount < numLoops) {
            SetLayersToActiveFrame();
            if (playId_ != id) co_return;
            if (containsTweens)
                co_await NextFrame();
            else
                co_await Wait(1.0f / curFPS);
            if (!activeAnim()) co_return;
            IncrementActiveFrame();
            if (loopedThisFrame) {
                loopedThisFrame = false;
                ++loopCount;
                co_await Wait(loopDelay);
            }
            continue;
        }
        if (loopCount < numLoops) co_return;  // stopped with passes left: no completion
        // The final wrap has moved the position back to the start, so it is set to the last frame,
        // 9 of 10. Showing it also fires remaining triggers timed up to that frame.
        activeFrame = static_cast<float>(clip->getFrameCount() - 1);
        SetLayersToActiveFrame();
        if (playId_ != id) co_return;
        // Copied first, because the callback may call PlayAnim and so replace completeCallback
        // while it is running.
        const AnimTrigger done = completeCallback;
        if (done) done(holdBeforeIdle);
        co_return;
    }
}

Routine AnimController::AnimPingPong(uint64_t id) {
    bool backwards = false;
    // The yoyo setting makes the tweens run back as well, matching the keyframes' change of
    // direction.
    AssembleSequence(-1, true);
    for (;;) {
        DataAnim* clip = activeAnim();
        if (playId_ != id || !clip) co_return;
        if (!isPlaying) {
            KillActiveTweens();
            co_return;
        }
        SetLayersToActiveFrame();
        if (playId_ != id) co_return;
        if (containsTweens)
            co_await NextFrame();
        else
            co_await Wait(1.0f / curFPS);
        clip = activeAnim();
        if (!clip) co_return;
        const float count = static_cast<float>(clip->getFrameCount());
        const float d = Time::deltaTime() * curFPS;
        if (!backwards) {
            activeFrame += d;
            if (activeFrame >= count - 0.5f) {
                // Reflects the overshoot at the end instead of wrapping: with 10 frames, 9.7
                // becomes 9.3. At the start, -0.7 likewise becomes -0.3.
                activeFrame = 2 * (count - 0.5f) - activeFrame;
                loopedThisFrame = true;
            }
        } else {
            activeFrame -= d;
            if (activeFrame <= -0.5f) {
                activeFrame = -1 - activeFrame;
                loopedThisFrame = true;
            }
        }
        // A step longer than a whole pass would reflect past the other end: with 10 frames, 25
        // becomes -6, which is clamped to -0.5.
        activeFrame = Mathf::Clamp(activeFrame, -0.5f, count - 0.5f);
        if (loopedThisFrame) {
            loopedThisFrame = false;
            backwards = !backwards;
        }
    }
}

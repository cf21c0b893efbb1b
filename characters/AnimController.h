#pragma once
// Plays the clips of one AnimLibrary on a figure drawn by one child object per layer: shows the nearest
// keyframe of every layer at the play position, runs the layers' motion tweens, fires triggers and, for
// plays that end, the completion callback. Modes: once, endless loop, ping-pong, a number of passes.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/AnimData.h"
#include "characters/AnimLibrary.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Routine.h"

class AnimController : public platform::Component {
public:
    using AnimPlayMode = ::AnimPlayMode;
    using AnimTrigger = ::AnimTrigger;

    float curFPS = 30;
    int pixelsPerUnit = 1;  // not read
    platform::Ref<AnimLibrary> animLib;
    float activeFrame = 0;
    bool isPlaying = false;
    bool loopedThisFrame = false;
    bool containsTweens = false;
    std::vector<platform::Ref<platform::GameObject>> layerObjects;
    float loopDelay = 0;
    float holdBeforeIdle = 0;
    AnimTrigger completeCallback;
    std::shared_ptr<std::vector<AnimTrigger>> callbacks;
    std::shared_ptr<std::vector<float>> callbackTimings;
    std::vector<bool> triggered;
    // Clip names asked for (case ignored) and the library's own clip that answers them, for a library
    // whose clips are named otherwise than the reactions ask.
    std::vector<std::pair<std::string, std::string>> clipNames;

    // The clip being played or shown; null before any clip (or once the library is gone).
    DataAnim* activeAnim() const;

    // Length of the clip in seconds at this speed, or -1 when the clip is missing (nothing changes then).
    float PlayAnim(const DataAnimPlayback& animInfo, float speedMultiplier = 1, float _holdBeforeIdle = 0,
                   float startFrame = -0.5f);
    void StopAnim();
    void SetAnimStartFrame(const std::string& animName);
    void HoldAnimFrame(const std::string& animName, int frame);
    virtual void SetSpriteToFrame(platform::SpriteRenderer* spr, const DataLayerFrame& nextF,
                                  const DataLayerFrame& prevF, float offset, int zOrder,
                                  bool initializeLayout = false);
    // Remakes one child object per layer of the library's first clip (authoring step).
    void BuildLayers();
    // The library clip a request names: its entry in `clipNames`, else the request itself.
    const std::string& ClipNameFor(const std::string& requested) const;
    void SetShader(const std::shared_ptr<platform::Material>& newShader);
    void SetColor(platform::Color newColor);
    // Centre x, centre y, width, height of the active sprites, in the figure's space.
    platform::Rect GetWidthHeight();

    // Counts successful PlayAnim calls; a routine or tween from an earlier play checks it and stands down.
    uint64_t playId() const { return playId_; }

protected:
    // Guarded wrapper for callers that set sprites themselves.
    platform::SpriteRenderer* LayerRenderer(size_t index) const;
    void SetTransformFrom(platform::Transform* t, const DataLayerFrame& nextF, const DataLayerFrame& prevF,
                          float offset, int zOrder, bool onlyWhereChanged, bool initializeLayout);

private:
    void AssembleSequence(int loopNums = 0, bool yoyo = false);
    void IncrementActiveFrame();
    void SetLayersToActiveFrame();
    void TriggerCallbacks();
    void KillActiveTweens();
    float SafeRate(float requestFps, float speed);

    platform::Routine AnimLoop(uint64_t id);
    platform::Routine AnimLoopX(uint64_t id, int numLoops);
    platform::Routine AnimPingPong(uint64_t id);

    int activeAnimIndex_ = -1;
    uint64_t playId_ = 0;
};

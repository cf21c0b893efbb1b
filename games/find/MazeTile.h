#pragma once
// One cell of the maze: a letter, a digit or (with a shape tile beside it) a shape. An accepted cell
// shows a pulsing frame behind it and a glow; at the end every cell glows in turn along the path and
// fades. Its text idles by mixing random letters when asked.

#include <memory>
#include <string>

#include "gamekit/GameTileText.h"
#include "platform/render/Material.h"
#include "platform/render/Shape.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"

class MazeTile : public GameTileLetter {
public:
    static constexpr const char* kTextTemplate = "MazeTileText";
    static constexpr const char* kShapeTemplate = "MazeTileShape";
    static constexpr float kSize = 1.9f;  // the tile's body, in world units at scale 1
    static constexpr float kPulseLow = 0.156f;
    static constexpr float kPulseHigh = 0.8f;
    static constexpr float kPulseSeconds = 0.8f;
    static constexpr float kFadeSeconds = 0.25f;

    int gridx = -1;
    int gridy = -1;
    bool isActivated = false;
    platform::Ref<platform::Shape> activeBG;
    platform::Ref<platform::GameObject> glow;
    platform::Tween pulseTween;
    std::shared_ptr<platform::Material> defaultMaterial;
    std::shared_ptr<platform::Material> highlightMaterial;
    std::shared_ptr<platform::Material> lockedMaterial;
    bool isLocked = false;
    bool isIdle = false;
    platform::RoutineHandle letterMixCo;
    platform::Sequence seq;

    using GameTileLetter::SetValue;
    // The callback is not passed on.
    void SetValue(const std::string& l, bool correct, Callback callback, bool popIn);
    void SetValue(const std::string& l, bool correct, Callback callback = nullptr) override;

    void SetSelected();
    void PulseBG();
    void StopPulse();
    // After `dly` seconds: the positive pop, the glow and a small pop of the tile.
    void ActivateGlow(float dly);
    void FadeOut();
    void PlayIdle();
    void StopIdle();
    platform::Routine LetterMix();
    void SetHighlight();
    void ClearHighlight();
    void SetLockedPartOfWord();
    void ScaleFontSizeBy(float scaler);

protected:
    void Start() override;
};

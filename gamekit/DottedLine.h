#pragma once
// A dotted line drawn behind a moving pen head (the cap): the tracing game shows a stroke by moving
// the cap from vertex to vertex while the line grows behind it.

#include <functional>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

class DottedLine : public platform::Component {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kTemplate = "DottedLine";  // registered next to this class

    static constexpr float kCapUnitsPerSecond = 12.0f;
    static constexpr float kStrokeDepth = 1.0f;

    platform::Ref<platform::LineRenderer> lineRenderer;
    platform::Ref<platform::SpriteRenderer> lineCap;
    platform::Vector3 currPt;
    int currPtCount = 0;

    void SetStart(platform::Vector3 startPt, platform::Vector3 firstPt);
    void AddPoint(platform::Vector3 pt);
    // Turns the cap so its top points from currPt towards pt; lerpTime 0 turns it at once.
    void SetRotationTarget(platform::Vector3 pt, float lerpTime);
    void ClearLine();
    // Taps the cap, then moves it along the vertices' world positions; onComplete 0.2 s after the last.
    void DoDrawAnimation(const std::vector<platform::Ref<platform::GameObject>>& verts, Callback onComplete);

protected:
    void Start() override;
    // After the tweens have moved the cap, so the newest segment ends exactly under it when drawn.
    void LateUpdate() override;

private:
    platform::LineRenderer* Line();
    void ShowCap(bool show);

    bool warnedZeroWidth_ = false;
};

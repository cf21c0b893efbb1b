#pragma once
// A developer component: one of five endless little dances of a world text (run, hop, wobble, inch,
// tap) that move its holder and bend its glyphs through TextVertexUtils. The first switch set wins.

#include "core/TextVertexUtils.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

class EffectVertexAnimDemos : public platform::Component {
public:
    bool doRunTest = false;
    bool doHopTest = false;
    bool doWobbleTest = false;
    bool doInchTest = false;
    bool doTapTest = false;
    float tapDelay = 0.0f;  // rest after each tap pass; none when 0 or less

    // The endless sequence built at start (empty with no switch set), for tools and tests.
    const platform::Sequence& loop() const { return sequence; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Where the next appended step starts, and where the latest appended step started.
    struct Cursor {
        float end = 0.0f;
        float lastStart = 0.0f;
    };

    void BuildRun();
    void BuildHop();
    void BuildWobble();
    void BuildInch();
    void BuildTap();
    void OneInch(float x);
    void Settle();

    // Places a step: at the end, alongside the latest appended one, or `after` seconds past its start.
    void Append(platform::Tween step, float seconds);
    void With(platform::Tween step, float seconds, float after = 0.0f);
    void Rest(float seconds);

    platform::Tween Skew(float end, float seconds, platform::Ease ease);
    platform::Tween Corner(platform::Vector2 TextVertexUtils::*corner, platform::Vector2 end, float seconds,
                           platform::Ease ease);

    platform::Ref<TextVertexUtils> utils;
    platform::Ref<platform::Transform> holder;
    platform::Vector3 start;
    platform::Sequence sequence;
    Cursor cursor;
};

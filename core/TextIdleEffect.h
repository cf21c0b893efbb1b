#pragma once
// An endless back-and-forth lean of a text, driven through its TextVertexUtils.

#include "core/TextVertexUtils.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

class TextIdleEffect : public platform::Component {
public:
    platform::Ref<TextVertexUtils> vertUtil;
    platform::Sequence s;

    void WaveBackAndForth();
    // Ends the wave (without its callbacks) and leaves the text plain.
    void ResetAndEnd();

protected:
    void Start() override;
};

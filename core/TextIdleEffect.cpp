// The idle lean of a text.

#include "core/TextIdleEffect.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

void TextIdleEffect::Start() { vertUtil = GetComponent<TextVertexUtils>(); }

void TextIdleEffect::WaveBackAndForth() {
    if (!vertUtil) vertUtil = GetComponent<TextVertexUtils>();
    if (!vertUtil) {
        platform::Log::Warning("TextIdleEffect on " + gameObject()->name + " has no TextVertexUtils");
        return;
    }
    if (s.IsActive()) s.Kill();
    platform::Ref<TextVertexUtils> util = vertUtil;
    auto get = [util] { return util ? util->skewHz : 0.0f; };
    auto set = [util](float v) {
        if (!util) return;
        util->skewHz = v;
        util->DoSkew();
    };
    s = platform::Sequence::Create();
    s.Append(platform::Tween::To<float>(get, set, 0.1f, 0.6f).SetEase(platform::Ease::Linear));
    s.Append(platform::Tween::To<float>(get, set, -0.1f, 0.6f).SetEase(platform::Ease::Linear));
    s.SetLoops(-1, platform::LoopType::Yoyo);
    s.SetTarget(util.get());
}

void TextIdleEffect::ResetAndEnd() {
    if (s.IsActive()) s.Complete(false);
    s = {};
    if (vertUtil) vertUtil->ResetAll();
}

// The two-layer topic label.

#include "core/DrennText.h"

#include "core/RandomUtil.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenShortcuts.h"

namespace {
constexpr float kBackLayerShade = 0.85f;  // the back copy is 15 % nearer black
constexpr float kPopTimeScale = 0.9f;
}  // namespace

void DrennText::Awake() { transform()->SetLocalScale({0.0f, 0.0f, 0.0f}); }

void DrennText::SetText(const std::string& msg) {
    for (const auto& layer : textLayers)
        if (layer) layer->text = msg;
}

// Categories other than MISC and MATH share colorsTobble. A missing layer stops the colouring but
// not the pop-in.
void DrennText::ShowMessage(Constants::GAME_CATEGORIES cat, float dly) {
    const auto& set = cat == Constants::GAME_CATEGORIES::MISC   ? colorsFerrick
                      : cat == Constants::GAME_CATEGORIES::MATH ? colorsQuenna
                                                                : colorsTobble;
    const platform::Color c = set[static_cast<size_t>(RandomUtil::RandomIntInRange(0, 3))];
    if (textLayers.size() >= 2 && textLayers[0] && textLayers[1]) {
        // Scaling the three channels alike darkens the colour without changing its hue: a green of
        // 0.6 becomes 0.51. Alpha is kept.
        textLayers[0]->color = {c.r * kBackLayerShade, c.g * kBackLayerShade, c.b * kBackLayerShade, c.a};
        textLayers[1]->color = c;
    } else {
        platform::Log::Warning("DrennText on " + gameObject()->name + " needs two text layers to colour");
    }
    platform::Transform* t = transform();
    platform::Sequence s = platform::Sequence::Create();
    s.AppendInterval(dly + 0.05f);
    s.Append(platform::DOScale(t, 1.15f, 0.25f));
    s.Append(platform::DOScale(t, 1.0f, 0.1f));
    s.AppendInterval(1.0f);
    // The time scale covers the whole sequence, the delay included. At 0.9 the steps take longer
    // than written: with dly 0 they add up to 1.4 seconds and run for about 1.56.
    s.SetTimeScale(kPopTimeScale);
    s.SetTarget(t);
}

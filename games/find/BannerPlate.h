#pragma once
// The plate behind a find game's question: targets that cross the top of the screen (balloons rising
// out, parachutes coming in) pass behind it, so the question stays whole. It is as wide as the line it
// backs and as faded, so it never stands empty.

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class BannerPlate : public platform::Component {
public:
    platform::Ref<platform::TextMesh> text;
    // Its rounded ends keep their shape; the middle stretches to the line.
    platform::Ref<platform::SpriteRenderer> leftEnd, middle, rightEnd;

    void LateUpdate() override;

    // Puts the plate under the banner's text, drawn just beneath it.
    static BannerPlate* AddTo(platform::GameObject* banner, platform::TextMesh* text);

    static constexpr float kHeight = 1.6f;     // units: the line's ink and a rim, inside the screen
    static constexpr float kMargin = 0.6f;     // units beside the line's ink
    static constexpr float kEndShare = 0.06f;  // of the picture's width: each rounded end

private:
    std::shared_ptr<platform::Sprite> whole_;
};

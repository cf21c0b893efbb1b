// A line drawn in from left to right.

#include "gamekit/DrawnLine.h"

#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenShortcuts.h"

// Uncovers a line sprite by sliding a sprite mask across it, then turns masking off so that the
// whole line stays visible. The masks are collected by Start, or by DoDrawIn itself when it is
// called earlier. The drawn flag tells a first drawing, which uses the layout as it stands, from a
// repeat, which must first be reset.
void DrawnComponent::Start() { CollectMasks(); }

void DrawnComponent::CollectMasks() {
    spriteMasks.clear();
    for (platform::SpriteMask* mask : GetComponentsInChildren<platform::SpriteMask>())
        spriteMasks.emplace_back(mask);
}

float DrawnLine::DoDrawIn(float delay) {
    // A game may draw the line on the frame it was made, before its first frame step.
    if (spriteMasks.empty()) CollectMasks();
    platform::SpriteMask* mask = spriteMasks.empty() ? nullptr : spriteMasks.front().get();
    auto* line = GetComponent<platform::SpriteRenderer>();
    if (!mask || !line) {
        platform::Log::Warning("DrawnLine " + gameObject()->name +
                               " needs a sprite and a sprite mask; shown at once");
        if (line) line->maskInteraction = platform::SpriteMaskInteraction::None;
        return animDuration;
    }
    // A finished drawing leaves the mask at the far end and the line unmasked, so a repeat puts
    // both back.
    if (drawn) {
        platform::Vector3 p = mask->transform()->localPosition();
        mask->transform()->SetLocalPosition({kMaskRestX, p.y, p.z});
        line->color = platform::Color(1, 1, 1, 1);
        line->maskInteraction = platform::SpriteMaskInteraction::VisibleOutsideMask;
    } else {
        drawn = true;
    }
    // A sliced sprite is drawn at its own set size, not the picture's; with no picture the slide
    // goes to 0.
    const float width = line->drawMode == platform::SpriteDrawMode::Sliced
                            ? line->size.x
                            : (line->sprite ? line->sprite->size().x : 0.0f);
    // An earlier slide would compete for the same x and unmask the line too soon.
    platform::Tweens::Kill(mask->transform());
    platform::Ref<platform::SpriteRenderer> lineRef(line);
    platform::DOLocalMoveX(mask->transform(), width, animDuration).SetDelay(delay).OnComplete([lineRef] {
        if (lineRef) lineRef->maskInteraction = platform::SpriteMaskInteraction::None;
    });
    // The delay is not included: with a delay of 0.2 and the default 0.5 the line is done after
    // 0.7 s.
    return animDuration;
}

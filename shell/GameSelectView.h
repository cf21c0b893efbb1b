#pragma once
// What the topic screen shows that a player, the tap-to-play timer or a test reads (the notebooks in
// their slots and how many have dropped in), and what the run controller hands it: the paper, the
// overlay tile, the background to destroy and the background count. The screen derives from it, so this
// header needs no game base.

#include <array>

#include "core/Constants.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class MonkeyButton;

namespace platform {
class GameObject;
}

// Builds the topic screen with its question, home button and paper (its template); returns its object.
platform::GameObject* BuildTopicScreen();

struct GameSelectView {
    virtual ~GameSelectView() = default;

    std::array<platform::Ref<MonkeyButton>, 3> activeButtons;
    platform::Ref<platform::TextMesh> ctaText;  // the question
    platform::Ref<platform::GameObject> homeButton;
    int droppedCount = 0;
    platform::Ref<platform::SpriteRenderer> currWatercolorBG;
    platform::Ref<platform::SpriteRenderer> overlay;
    int bgInSequence = 0;
    platform::Ref<platform::GameObject> destroyBG;

    // Assets of the topic's opening decoded ahead and still held (none once the notebook has opened).
    virtual int PreloadedFor(Constants::GAME_CATEGORIES category) const = 0;
};

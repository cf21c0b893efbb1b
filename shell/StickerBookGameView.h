#pragma once
// What the sticker-book step shows that a player or a test reads (the closed book that drops in), and
// what the run controller hands it and calls: the next background, the game it follows, the drop. The
// step derives from it, so this header needs no game base.

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class StickerBookEntrance;

class StickerBookGameView {
public:
    // The key the game manager's stickerBookEntrance names.
    static constexpr const char* kTemplate = "StickerBookEntrance";

    virtual ~StickerBookGameView() = default;

    platform::Ref<StickerBookEntrance> book;  // template
    platform::Ref<platform::GameObject> nextBGColor;
    platform::Ref<platform::GameObject> prevGame;
    bool openstarted = false;  // the book has been tapped open

    // Drops the closed book in after `dly` seconds.
    virtual void TriggerBookDrop(float dly) = 0;
};

// Adds the step to `root`; its template builds the rest around it.
StickerBookGameView* AddStickerBookGame(platform::GameObject* root);

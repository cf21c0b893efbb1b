#pragma once
// What the sticker-book step shows that a player or a test reads: the closed book that drops in. The step
// derives from it, so this header needs no game base.

#include "platform/scene/Ref.h"

class StickerBookEntrance;

struct StickerBookGameView {
    platform::Ref<StickerBookEntrance> book;  // template
};

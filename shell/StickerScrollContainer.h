#pragma once
// Marks the tray's scroll container in the sticker-book template; it has no behaviour.

#include "platform/scene/Component.h"

class StickerScrollContainer : public platform::Component {};

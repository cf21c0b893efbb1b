#pragma once
// The global text-changed notification: raised with the text component whenever any text (world or
// canvas) rebuilds its content or geometry.

#include "platform/scene/Event.h"
#include "platform/scene/Object.h"

namespace platform {

Event<Object*>& TextChangedEvent();

}  // namespace platform

// Storage of the global text-changed notification.
#include "platform/render/TextEvents.h"

namespace platform {

Event<Object*>& TextChangedEvent() {
    static Event<Object*> event;
    return event;
}

}  // namespace platform

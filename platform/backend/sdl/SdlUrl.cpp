// OpenURL through SDL: the system's URL opener, given the address as one argument.

#include "platform/backend/sdl/SdlUrl.h"

#include <SDL.h>

#include <string>

#include "platform/log/Log.h"
#include "platform/ui/OpenURL.h"

namespace platform::SdlUrl {

void Register() {
    SetOpenURLHandler([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0) {
            Log::Warning(std::string("SDL_OpenURL failed: ") + SDL_GetError());
            return false;
        }
        return true;
    });
}

}  // namespace platform::SdlUrl

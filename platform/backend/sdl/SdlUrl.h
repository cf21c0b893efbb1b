#pragma once
// The browser call of the SDL backend for platform::OpenURL.

namespace platform::SdlUrl {
// Makes OpenURL hand checked http(s) addresses to SDL_OpenURL (no shell is involved). Call at start-up
// in windowed runs; headless runs keep logging the address.
void Register();
}  // namespace platform::SdlUrl

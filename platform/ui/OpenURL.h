#pragma once
// Opens a web link in the system browser. Only http and https addresses with a host are opened;
// anything else is refused with a warning. Headless runs (and runs where no window backend
// installed a browser handler) log the address instead of opening it.

#include <functional>
#include <string>

namespace platform {

// True when the address was handed to the browser (or, headless, logged).
bool OpenURL(const std::string& url);
// Whether the address is one OpenURL would open.
bool IsWebURL(const std::string& url);
// The window backend's browser call, installed at start-up (SdlUrl::Register); null removes it.
void SetOpenURLHandler(std::function<bool(const std::string&)> handler);

}  // namespace platform

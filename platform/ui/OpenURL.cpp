// Web links: the address check and the hand-over to the backend's browser call.
#include "platform/ui/OpenURL.h"

#include <cctype>

#include "platform/Engine.h"
#include "platform/log/Log.h"

namespace platform {

namespace {
std::function<bool(const std::string&)>& Handler() {
    static std::function<bool(const std::string&)> handler;
    return handler;
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool IsWebURL(const std::string& url) {
    if (url.size() > 2048) return false;
    size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://"))
        hostStart = 8;
    else if (StartsWithNoCase(url, "http://"))
        hostStart = 7;
    else
        return false;
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#')
        return false;
    // Spaces, quotes and control characters never belong in an address handed to another program.
    for (char ch : url) {
        const auto b = static_cast<unsigned char>(ch);
        if (b <= 0x20 || b == 0x7F || ch == '"' || ch == '\'' || ch == '\\' || ch == '`' || ch == '<' ||
            ch == '>')
            return false;
    }
    return true;
}

void SetOpenURLHandler(std::function<bool(const std::string&)> handler) { Handler() = std::move(handler); }

bool OpenURL(const std::string& url) {
    if (!IsWebURL(url)) {
        Log::Warning("OpenURL refused an address that is not an http(s) link: \"" + url.substr(0, 200) +
                     "\"");
        return false;
    }
    const Engine* engine = Engine::instance();
    if (!Handler() || !engine || engine->headless) {
        Log::Info("OpenURL (no browser in this run): " + url);
        return true;
    }
    if (!Handler()(url)) {
        Log::Warning("OpenURL could not open the browser for: " + url);
        return false;
    }
    return true;
}

}  // namespace platform

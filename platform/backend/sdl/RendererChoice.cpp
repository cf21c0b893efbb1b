/*
 * Settles software or GL drawing in two steps around the making of a GL renderer. The preference
 * is resolved from two texts, then DecideBeforeGl answers what needs no GL. Only when it returns
 * nullopt does the window code make a GL renderer and pass its name, or the error, to
 * DecideAfterGl. Nothing is kept between calls.
 */
#include "platform/backend/sdl/RendererChoice.h"

#include <algorithm>
#include <cctype>

#include "platform/log/Log.h"

namespace platform {

// The match is exact: "GL", "gl " and an empty text all give nullopt.
std::optional<RendererPreference> ParseRendererPreference(const std::string& text) {
    if (text == "auto") return RendererPreference::Auto;
    if (text == "gl") return RendererPreference::Gl;
    if (text == "software") return RendererPreference::Software;
    return std::nullopt;
}

const char* RendererPreferenceName(RendererPreference preference) {
    switch (preference) {
        case RendererPreference::Gl:
            return "gl";
        case RendererPreference::Software:
            return "software";
        case RendererPreference::Auto:
            break;
    }
    return "auto";
}

RendererPreference ResolveRendererPreference(const std::string& option, const std::string& setting) {
    // An unknown option is passed over without a log line, and the setting decides.
    if (auto p = ParseRendererPreference(option)) return *p;
    if (setting.empty()) return RendererPreference::Auto;
    if (auto p = ParseRendererPreference(setting)) return *p;
    Log::Warning("Settings key '" + std::string(kRendererSettingKey) + "' is '" + setting +
                 "', not auto, gl or software; using auto");
    return RendererPreference::Auto;
}

bool IsSoftwareRasteriser(const std::string& glRendererName) {
    std::string lower = glRendererName;
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* name : {"llvmpipe", "softpipe", "swrast"})
        if (lower.find(name) != std::string::npos) return true;
    return false;
}

std::optional<RendererDecision> DecideBeforeGl(RendererPreference preference, bool gpuDevicePresent) {
    if (preference == RendererPreference::Software) return RendererDecision{true, "asked for software"};
    // Gl without a device gets past this test, so GL is still tried.
    if (preference == RendererPreference::Auto && !gpuDevicePresent)
        return RendererDecision{true, "no GPU device, so GL could only be a software rasteriser"};
    return std::nullopt;
}

RendererDecision DecideAfterGl(RendererPreference preference, const std::string& glRendererName,
                               const std::string& glError) {
    // This test comes first: an empty name matches no rasteriser and would otherwise count as
    // hardware. Even a preference for Gl ends in software here.
    if (glRendererName.empty())
        return {true, "GL could not be made" + (glError.empty() ? std::string() : " (" + glError + ")")};
    // Tested before the rasteriser names, so asking for gl keeps GL even on llvmpipe, which Auto
    // would turn down.
    if (preference == RendererPreference::Gl) return {false, "asked for gl (" + glRendererName + ")"};
    if (IsSoftwareRasteriser(glRendererName))
        return {true, "GL is " + glRendererName + ", a software rasteriser"};
    return {false, "GL is hardware-accelerated (" + glRendererName + ")"};
}

}  // namespace platform

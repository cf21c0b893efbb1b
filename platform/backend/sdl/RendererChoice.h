#pragma once
// Which renderer the window draws with. GL pays off only on a GPU: a software rasteriser behind GL
// (llvmpipe, softpipe, swrast) costs far more memory and time per frame than SDL's own software renderer.

#include <optional>
#include <string>

#include "platform/render/Window.h"

namespace platform {

// "auto", "gl" or "software"; nullopt for anything else.
std::optional<RendererPreference> ParseRendererPreference(const std::string& text);
const char* RendererPreferenceName(RendererPreference preference);
// The command line's choice when given, else the settings key's; a bad settings value is logged and
// taken as auto.
RendererPreference ResolveRendererPreference(const std::string& option, const std::string& setting);
// The settings key that keeps the renderer choice.
inline constexpr const char* kRendererSettingKey = "renderer";

// True for the GL renderer names of Mesa's CPU rasterisers.
bool IsSoftwareRasteriser(const std::string& glRendererName);

struct RendererDecision {
    bool software = false;
    std::string reason;  // one line for the log
};

// What is known before any GL is made: the preference, and whether a GPU could be behind GL at all.
// Returns nullopt when the answer needs GL made and its renderer name read (DecideAfterGl).
std::optional<RendererDecision> DecideBeforeGl(RendererPreference preference, bool gpuDevicePresent);
// `glRendererName` is empty when GL could not be made (`glError` then says why).
RendererDecision DecideAfterGl(RendererPreference preference, const std::string& glRendererName,
                               const std::string& glError);

}  // namespace platform

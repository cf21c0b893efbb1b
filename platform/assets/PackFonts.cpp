// Registers the asset pack's fonts with the text engine once the catalogue's index is ready, so text
// laid out after that uses the pack's faces (a user's pack can bring its own "Andika").

#include "platform/Engine.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/log/Log.h"
#include "platform/render/Font.h"

namespace platform {
namespace {
bool registered = false;

void RegisterPackFonts() {
    if (registered || !AssetCatalogue::Main().isInitialized()) return;
    registered = true;
    for (const std::string& key : AssetCatalogue::Main().Keys(AssetType::Font)) {
        auto path = AssetCatalogue::Main().ResolveFile(key, AssetType::Font);
        if (!path) continue;
        if (auto font = Font::LoadFromFile(path->string()))
            Font::Register(key, font);
        else
            Log::Warning("Font '" + key + "' of the asset pack could not be read; using the built-in face");
    }
}

EngineModule packFontsModule("pack fonts", [](Engine& engine) {
    registered = false;
    engine.AddFrameHook(FramePhase::EarlyFrame, RegisterPackFonts, 100);
});
}  // namespace
}  // namespace platform

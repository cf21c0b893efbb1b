// Fuzz target: the settings file's text, read through every getter the game uses for its keys, then
// written back as the game writes it at every exit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/log/Log.h"
#include "platform/storage/Settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Settings::LoadFromText(std::string(reinterpret_cast<const char*>(data), size));
    static const char* const kKeys[] = {"LastCategory",       "last_connect_the_dots", "lastFindMiscType",
                                        "LastMazeDifficulty", "LastMazeIdx",           "SequenceLastMisc",
                                        "WinMessageIdx",      "WinGraphicIdx",         "DeveloperTools",
                                        "SupportPageURL",     "PrivacyPageURL",        "n"};
    for (const char* key : kKeys) {
        const int i = platform::Settings::GetInt(key, -1);
        const float f = platform::Settings::GetFloat(key, 0.5f);
        const std::string s = platform::Settings::GetString(key, "");
        (void)i;
        (void)f;
        (void)s;
    }
    const std::string saved = platform::Settings::Text();
    (void)saved;
    return 0;
}

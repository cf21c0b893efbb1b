#pragma once
// One assetgen file per game family (find, words, numbers, shapes, ...) adds what its games ask for:
// voice lines, sound effects and any other entries (pictures, atlases, sprite lists), so that games built
// side by side never edit a shared table. A family file registers itself with a static
// GameFamilyRegistration; the shared tables stay for what many screens use.

#include <functional>
#include <string>
#include <vector>

#include "assetgen/AssetJob.h"
#include "assetgen/SoundTable.h"
#include "assetgen/VoiceTable.h"

namespace assetgen {

struct GameFamily {
    std::string name;                             // shown in progress lines, e.g. "find games"
    std::vector<VoiceLine> voices;                // spoken by flite like every named prompt
    std::vector<SoundRow> effects;                // synthesised like every named effect
    std::function<std::vector<AssetJob>()> jobs;  // pictures and the rest; may be empty
};

struct GameFamilyRegistration {
    explicit GameFamilyRegistration(GameFamily family);
};

// Every registered family, by name.
std::vector<const GameFamily*> GameFamilies();

// The jobs of one voice line and one effect, made exactly as the shared tables' are.
AssetJob VoiceJob(const std::string& key, const std::string& text, float pitch = 1.0f);
AssetJob SoundEffectJob(const SoundRow& row);

// The families' own jobs (their `jobs`), in family order.
std::vector<AssetJob> GameFamilyJobs();

}  // namespace assetgen

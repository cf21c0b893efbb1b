// The registry of the game families' assets.
#include "assetgen/GameFamily.h"

#include <algorithm>
#include <memory>

namespace assetgen {

namespace {
// Gathers the families that register themselves and returns them, or their jobs, in name order.
// The function-local static is built on first use, so registration works in whatever order the
// files' statics are initialised.
std::vector<std::unique_ptr<GameFamily>>& Registry() {
    static std::vector<std::unique_ptr<GameFamily>> families;
    return families;
}
}  // namespace

GameFamilyRegistration::GameFamilyRegistration(GameFamily family) {
    Registry().push_back(std::make_unique<GameFamily>(std::move(family)));
}

std::vector<const GameFamily*> GameFamilies() {
    std::vector<const GameFamily*> out;
    for (const auto& f : Registry()) out.push_back(f.get());
    std::sort(out.begin(), out.end(),
              [](const GameFamily* a, const GameFamily* b) { return a->name < b->name; });
    return out;
}

std::vector<AssetJob> GameFamilyJobs() {
    std::vector<AssetJob> jobs;
    for (const GameFamily* family : GameFamilies()) {
        // Calling an empty std::function would throw.
        if (!family->jobs) continue;
        for (AssetJob& job : family->jobs()) {
            // Fills in only a blank family; a job that names its own keeps it.
            if (job.family.empty()) job.family = family->name;
            jobs.push_back(std::move(job));
        }
    }
    return jobs;
}

}  // namespace assetgen

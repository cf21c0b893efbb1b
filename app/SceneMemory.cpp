/*
 * Names what is on screen, measures the memory held under that name and formats the results as
 * text. The caller passes a label to Sample once a frame; the report keeps one record per label
 * and raises its peaks as larger values arrive. The start-up times are stamped separately and only
 * formatted here. Labels are the record keys, so two screens with the same label share one record.
 */
#include "app/SceneMemory.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "core/Constants.h"
#include "core/GameManager.h"
#include "gamekit/Game.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "shell/GameController.h"
#include "shell/GameQueue.h"
#include "shell/GameSelectView.h"
#include "shell/GameSplash.h"
#include "shell/StickerBookGameView.h"

namespace {

double MiB(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

std::string TallyText(const platform::TextureTally& t) {
    char line[160];
    std::snprintf(line, sizeof line, "%d textures, decoded %.1f MiB, GPU %.1f MiB", t.count,
                  MiB(t.decodedBytes), MiB(t.gpuBytes));
    return line;
}

}  // namespace

std::string CurrentSceneLabel() {
    const std::string scene = platform::SceneManager::ActiveSceneName();
    if (scene == "SceneSplash") return "home";
    if (scene == "SceneStickerBook") return "sticker book";
    if (scene != "SceneGame") return scene.empty() ? "start" : scene;
    GameManager* hub = GameManager::instance();
    GameController* controller = hub ? hub->activeController.get() : nullptr;
    platform::GameObject* screen = controller ? controller->currentGame.get() : nullptr;
    if (!screen) return "game scene";
    // The two special screens are tested before the plain kit::Game check, which they would also
    // pass and so be labelled as games. With no such component the cast yields null and the code
    // falls through to "game scene".
    if (dynamic_cast<GameSelectView*>(screen->GetComponent<kit::Game>())) return "topic screen";
    if (dynamic_cast<StickerBookGameView*>(screen->GetComponent<kit::Game>())) return "sticker step";
    if (screen->GetComponent<kit::Game>()) {
        GameQueue* queue = hub->GetGameQueue();
        // Without a queue the label uses FINISHED. A value beyond the name table is printed as its
        // number, so the lookup stays in range.
        const auto kind = queue ? queue->currentGame : Constants::GAMES::FINISHED;
        const auto index = static_cast<std::size_t>(kind);
        const auto& names = EnumNames<Constants::GAMES>::names;
        return "game " + (index < names.size() ? std::string(names[index]) : std::to_string(index));
    }
    return "game scene";
}

bool HomeIsInteractive() {
    if (platform::SceneManager::ActiveSceneName() != "SceneSplash") return false;
    GameManager* hub = GameManager::instance();
    return hub && !hub->IsWiping() && platform::FindObjectOfType<GameSplash>() != nullptr;
}

std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    // The first two fields of statm are total and resident size in pages, hence the page size
    // below: 25600 pages of 4096 bytes are 100 MiB.
    if (!(statm >> size >> resident)) return 0;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

void SceneMemoryReport::Sample(const std::string& scene) {
    auto [it, added] = scenes_.try_emplace(scene);
    Record& r = it->second;
    // The size already counts the new entry, so the first scene gets 1, the second 2, and no two
    // share a number.
    if (added) r.order = static_cast<int>(scenes_.size());
    const std::size_t resident = ResidentBytes();
    if (resident > r.peakResident) r.peakResident = resident;
    platform::TextureMemory now = platform::MeasureTextures();
    // The whole snapshot is replaced at once, so the families belong to the same frame as the
    // total. The resident peak is tracked apart and may come from another frame. A new record
    // takes its first snapshot even if that holds zero bytes.
    if (added || now.total.bytes() > r.textures.total.bytes()) r.textures = std::move(now);
}

std::string SceneMemoryReport::Summary() const {
    // The map iterates by name, so the records are sorted by their first-seen number. The pointers
    // refer to the map's own keys, which stay put while this const method runs.
    std::vector<std::pair<int, const std::string*>> order;
    for (const auto& [name, r] : scenes_) order.emplace_back(r.order, &name);
    std::sort(order.begin(), order.end());
    std::string out;
    for (const auto& [n, name] : order) {
        const Record& r = scenes_.at(*name);
        char line[256];
        std::snprintf(line, sizeof line, "memory: %s: peak resident %.1f MiB; ", name->c_str(),
                      MiB(r.peakResident));
        out += line + TallyText(r.textures.total) + "\n";
        for (const auto& [family, tally] : r.textures.families)
            out += "memory:   " + family + ": " + TallyText(tally) + "\n";
    }
    return out;
}

std::string StartupClock::Summary() const {
    char line[160];
    auto part = [](double ms) {
        char b[48];
        // Both times start at -1 and keep it until their moment is stamped.
        if (ms < 0) return std::string("not reached");
        std::snprintf(b, sizeof b, "%.1f ms", ms);
        return std::string(b);
    };
    std::snprintf(line, sizeof line, "startup: first frame %s, interactive home %s",
                  part(firstFrameMs_).c_str(), part(homeMs_).c_str());
    return line;
}

// The asset index: keys of sounds, pictures and templates.

#include "core/AssetManager.h"

#include <algorithm>
#include <exception>

#include "platform/log/Log.h"
#include "platform/scene/Bound.h"

namespace {
// A linear search: the index lists are plain unsorted vectors, and a key listed twice does no harm
// here.
bool ListHas(const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// The dot belongs to the result: "cat.png" gives ".png" and "cat" gives an empty string. Folders
// are not told apart, so "v1.2/cat" gives ".2/cat".
std::string ExtensionOf(const std::string& key) {
    const auto dot = key.rfind('.');
    return dot == std::string::npos ? std::string() : key.substr(dot);
}
}  // namespace

void AssetManager::Awake() {
    if (!SingletonAwake()) return;
    Init();
}

void AssetManager::Init() {
    // The scans append, so without these clears a second Init would list the keys twice.
    assetsSprites.clear();
    assetsAudioClips.clear();
    assetsPrefabs.clear();
    if (!catalogue) {
        platform::Log::Error("AssetManager has no asset catalogue; every asset lookup will fail");
        // Still called without a catalogue, so that waiters run against an empty index instead of
        // waiting forever.
        OnCatalogueReady();
        return;
    }
    // The outcome is not looked at: a failed catalogue leaves an empty index, and callers report
    // their own missing keys.
    catalogue->InitializeAsync(platform::BoundTo(this, [this](bool) { OnCatalogueReady(); }));
}

void AssetManager::OnCatalogueReady() {
    // Back to back in one handler, so no query sees a partly built index.
    if (catalogue) {
        CheckForLocationsAndAddToList(platform::AssetType::Sound, assetsAudioClips, "");
        CheckForLocationsAndAddToList(platform::AssetType::Picture, assetsSprites, "");
        CheckForLocationsAndAddToList(platform::AssetType::Template, assetsPrefabs, kTemplateExtension);
    }
    // Set before the waiters run, so their queries bring no warning and a WhenReady made inside
    // one runs at once.
    initComplete = true;
    // Taken out first: a waiter may ask for more.
    std::vector<std::function<void()>> waiting = std::move(readyWaiters);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    readyWaiters.clear();
    for (auto& then : waiting) {
        // A waiter that throws a std::exception is logged and the rest still run; anything else
        // thrown leaves the loop.
        try {
            if (then) then();
        } catch (const std::exception& e) {
            platform::Log::Exception(e, "AssetManager ready callback");
        }
    }
}

void AssetManager::WhenReady(std::function<void()> then) {
    if (!then) return;
    if (initComplete) {
        then();
        return;
    }
    readyWaiters.push_back(std::move(then));
}

void AssetManager::CheckForLocationsAndAddToList(platform::AssetType type, std::vector<std::string>& list,
                                                 const std::string& requireExt) const {
    if (!catalogue) return;
    for (const std::string& key : catalogue->Keys(type)) {
        if (!requireExt.empty() && ExtensionOf(key) != requireExt) continue;
        list.push_back(key);
    }
}

void AssetManager::WarnIfNotReady() const {
    // Only a warning: the query goes on and answers from the lists as they stand, so an early
    // "false" may just mean not read yet.
    if (!initComplete) platform::Log::Warning("ASSET MANAGER CALLED BEFORE IT WAS INITIALIZED");
}

bool AssetManager::AssetExists(const std::string& key) const {
    WarnIfNotReady();
    return AssetExistsAudio(key) || AssetExistsSprite(key) || AssetExistsPrefab(key);
}

bool AssetManager::AssetExistsAudio(const std::string& key) const {
    WarnIfNotReady();
    return ListHas(assetsAudioClips, key);
}

bool AssetManager::AssetExistsSprite(const std::string& key) const {
    WarnIfNotReady();
    return ListHas(assetsSprites, key);
}

bool AssetManager::AssetExistsPrefab(const std::string& key) const {
    WarnIfNotReady();
    return ListHas(assetsPrefabs, key);
}

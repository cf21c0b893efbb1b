#pragma once
// The index of the asset keys the catalogue holds, by kind, built once at start-up, so a missing key
// is found before a load is tried. `initComplete` is what the loader and the music wait for.

#include <functional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/assets/AssetCatalogue.h"

class AssetManager : public Singleton<AssetManager> {
public:
    // Templates are factories keyed by plain names, so no file extension is asked of their keys.
    static constexpr const char* kTemplateExtension = "";

    std::vector<std::string> assetsSprites;
    std::vector<std::string> assetsAudioClips;
    std::vector<std::string> assetsPrefabs;
    bool initComplete = false;

    // The catalogue the index is built from; the game's main one unless a test gives its own.
    platform::AssetCatalogue* catalogue = &platform::AssetCatalogue::Main();

    // Empties the index and starts the catalogue; the scans run when it reports back.
    void Init();

    // Runs `then` once the index is built: at once when it is, else right after the scans. A caller
    // that must tell a missing key from one not read yet waits here instead of asking too early.
    void WhenReady(std::function<void()> then);

    bool AssetExists(const std::string& key) const;
    bool AssetExistsAudio(const std::string& key) const;
    bool AssetExistsSprite(const std::string& key) const;
    bool AssetExistsPrefab(const std::string& key) const;

    // Appends every key of `type` whose extension (from its last '.') equals requireExt, when given.
    void CheckForLocationsAndAddToList(platform::AssetType type, std::vector<std::string>& list,
                                       const std::string& requireExt) const;

protected:
    void Awake() override;

private:
    void OnCatalogueReady();
    void WarnIfNotReady() const;

    std::vector<std::function<void()>> readyWaiters;
};

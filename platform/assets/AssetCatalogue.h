#pragma once
// The asset catalogue: the index of one asset pack (catalogue.json) and asynchronous loads by key.
// Files are read and decoded on a worker thread; every completion callback runs on the main thread in the
// EarlyFrame phase of a later frame, never inside the call that asked. Keys reach files only through the
// index. Loaded assets are kept and served again until ReleaseUnused() finds nothing else holding them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/AssetTypes.h"
#include "platform/assets/AssetWorker.h"
#include "platform/assets/CatalogueIndex.h"
#include "platform/scene/Ref.h"

namespace platform {

class AudioClip;
class GameObject;
class Sprite;
class SpriteAtlas;
class Transform;

using SpriteHandle = AssetHandle<std::shared_ptr<Sprite>>;
using SpriteListHandle = AssetHandle<std::shared_ptr<SpriteList>>;
using AudioClipHandle = AssetHandle<std::shared_ptr<AudioClip>>;
using AtlasHandle = AssetHandle<std::shared_ptr<SpriteAtlas>>;
using TemplateHandle = AssetHandle<Ref<GameObject>>;

class AssetCatalogue {
public:
    // The game's catalogue. Tests may make their own.
    static AssetCatalogue& Main();
    // `<folder of the running executable>/assets`, where the build puts the default pack.
    static std::filesystem::path DefaultPackDir(const char* argv0);

    AssetCatalogue();
    ~AssetCatalogue();
    AssetCatalogue(const AssetCatalogue&) = delete;
    AssetCatalogue& operator=(const AssetCatalogue&) = delete;

    // The folder that InitializeAsync() without a folder reads.
    void SetPackDir(std::filesystem::path dir) { packDir_ = std::move(dir); }
    const std::filesystem::path& packDir() const { return packDir_; }

    // Reads catalogue.json; `done(ok)` runs on a later frame once the index is in place. A missing or
    // malformed catalogue logs an error and leaves an empty index (done(false)). Loads asked for before
    // then wait for the index.
    void InitializeAsync(std::function<void(bool ok)> done = {});
    void InitializeAsync(std::filesystem::path dir, std::function<void(bool ok)> done = {});
    bool isInitialized() const { return index_ != nullptr; }
    // Entries of the installed index (0 for a missing or unreadable catalogue; -1 before one is installed).
    int entryCount() const { return index_ ? (index_->valid() ? index_->entryCount() : 0) : -1; }

    // Keys of one type in catalogue order; template keys also include every registered template factory.
    std::vector<std::string> Keys(AssetType type) const;
    bool Contains(const std::string& key, AssetType type) const;
    // Of these assets, the ones the pack lacks (no entry, or a file of it not on disk), as
    // "picture bg_home (ui/bg_home.png)"; empty when all are there.
    std::vector<std::string> MissingOf(const std::vector<std::pair<std::string, AssetType>>& needed) const;
    // The checked file of a sound, font or picture entry (e.g. for a font renderer), or nothing.
    std::optional<std::filesystem::path> ResolveFile(const std::string& key, AssetType type) const;

    // Each calls back exactly once, on a later frame, with the asset or null (after an error line).
    SpriteHandle LoadSprite(const std::string& key, std::function<void(std::shared_ptr<Sprite>)> done = {});
    SpriteListHandle LoadSpriteList(const std::string& key,
                                    std::function<void(std::shared_ptr<SpriteList>)> done = {});
    AudioClipHandle LoadAudioClip(const std::string& key,
                                  std::function<void(std::shared_ptr<AudioClip>)> done = {});
    AtlasHandle LoadAtlas(const std::string& key,
                          std::function<void(std::shared_ptr<SpriteAtlas>)> done = {});
    // Builds the registered template on a later frame (under `parent` when given and still alive).
    TemplateHandle InstantiateTemplate(const std::string& key, Transform* parent = nullptr,
                                       std::function<void(GameObject*)> done = {});

    // Pictures larger than the screen (with a tenth more) on both sides are decoded smaller, to the size
    // that still covers it, and the parts of an atlas keep twice the pixels the main camera draws them
    // with; off, every picture is decoded whole. On by default.
    void SetShrinkToScreen(bool on) { shrinkToScreen_ = on; }

    // While a list is given, every asset asked for is added to it, with whether it was decoded already: to
    // learn what a build asks for. Null stops.
    struct Asked {
        AssetType type = AssetType::Picture;
        std::string key;
        bool decoded = false;
    };
    void NoteRequests(std::vector<Asked>* into) { noted_ = into; }
    std::vector<Asked>* noting() const { return noted_; }

    // Drops kept assets that nothing outside the catalogue holds any more; returns how many. Runs at every
    // scene change; within a scene, what nothing has held for kIdleReleaseSeconds is dropped as well.
    int ReleaseUnused();
    // Drops one kept asset now when nothing outside the catalogue holds it (what a screen asked for ahead
    // and let go unused); true when it went.
    bool ReleaseIfUnheld(AssetType type, const std::string& key);
    static constexpr float kIdleReleaseSeconds = 10.0f;
    int loadedCount() const { return static_cast<int>(cache_.size()); }
    int pendingCount() const { return static_cast<int>(waiters_.size()); }

    // Blocks until the worker has read and decoded everything asked so far (tools and tests); the callbacks
    // still wait for the next frame.
    void WaitForWorker() { worker_.WaitIdle(); }
    // Headless runs step the clock far faster than real time; with this on, each frame first waits
    // for the loads asked for on earlier frames, so they complete on the next frame, every run alike.
    void SetDeterministicDelivery(bool on) { deterministic_ = on; }
    bool deterministicDelivery() const { return deterministic_; }

    // Main thread, once per frame (the engine's EarlyFrame hook): installs a finished index, collects
    // finished loads and runs the callbacks that are due.
    void DeliverCompletions();
    // Forgets every callback not yet run (the engine that would have run them is shutting down).
    void DropPendingCallbacks();

private:
    struct Loaded {
        std::shared_ptr<AudioClip> clip;
        std::shared_ptr<Sprite> sprite;
        std::shared_ptr<SpriteList> list;
        std::shared_ptr<SpriteAtlas> atlas;
        float unheldSince = -1.0f;  // clock time since nothing outside the catalogue holds it
        bool InUse() const;
    };
    using CacheKey = std::pair<int, std::string>;
    struct Waiter {
        std::int64_t frame = 0;
        AssetType type = AssetType::Sound;
        std::string key;
        bool awaitingIndex = false;
        bool ready = false;
        Loaded asset;  // empty members mean the load failed
        std::function<void(const Loaded&)> deliver;
    };
    struct LoadJob;
    struct InitJob;

    void Request(AssetType type, const std::string& key, std::function<void(const Loaded&)> deliver);
    void Resolve(Waiter& waiter);
    void InstallIndex(InitJob& job);
    Loaded Finish(LoadJob& job);
    void SweepIdle();

    std::filesystem::path packDir_;
    std::shared_ptr<const CatalogueIndex> index_;
    std::vector<std::shared_ptr<InitJob>> initJobs_;
    std::map<CacheKey, std::shared_ptr<LoadJob>> inFlight_;
    std::map<CacheKey, Loaded> cache_;
    // Assets whose failure was logged already: a missing picture asked for by every button is one line.
    std::set<CacheKey> reported_;
    std::vector<Waiter> waiters_;
    std::vector<Asked>* noted_ = nullptr;
    bool deterministic_ = false;
    bool shrinkToScreen_ = true;
    float nextSweep_ = 0.0f;
    detail::AssetWorker worker_;  // last: joined first, while the jobs it may touch still exist
};

}  // namespace platform

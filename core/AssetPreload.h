#pragma once
// Assets asked for ahead of need and kept decoded until let go. The catalogue serves a kept asset on the
// next frame without reading its file, so the screen that asks for it later finds it at once instead of
// waiting on a decode. Keys the pack does not hold are skipped quietly: the later real load reports them.

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetTypes.h"

class AssetPreload {
public:
    AssetPreload();
    ~AssetPreload();
    AssetPreload(const AssetPreload&) = delete;
    AssetPreload& operator=(const AssetPreload&) = delete;
    AssetPreload(AssetPreload&&) = default;
    AssetPreload& operator=(AssetPreload&&) = default;

    void Picture(const std::string& key);
    void Atlas(const std::string& key);
    void Sound(const std::string& key);
    // The pictures and atlases a template's build asks for, learned by building it once out of sight (its
    // components never wake, the random draws are put back) and letting the build go at once.
    void PicturesOfBuild(const std::string& templateKey);
    // Lets everything go; the catalogue drops at once what nothing else holds (it would keep it a while for
    // a later ask), and loads still on their way are dropped when they arrive.
    void Clear();
    // Assets arrived and held.
    int held() const;

private:
    struct Held {
        platform::AssetType type;
        std::string key;
        std::shared_ptr<const void> asset;
    };
    struct State {
        std::vector<Held> held;
        bool live = true;
    };
    template <class T>
    auto Keeper(platform::AssetType type, const std::string& key);
    std::shared_ptr<State> state_;
};

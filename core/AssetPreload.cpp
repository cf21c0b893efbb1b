#include "core/AssetPreload.h"

#include "platform/assets/AssetCatalogue.h"

namespace {

bool InPack(const std::string& key, platform::AssetType type) {
    const platform::AssetCatalogue& catalogue = platform::AssetCatalogue::Main();
    return !key.empty() && (!catalogue.isInitialized() || catalogue.Contains(key, type));
}

}  // namespace

AssetPreload::AssetPreload() : state_(std::make_shared<State>()) {}

AssetPreload::~AssetPreload() { Clear(); }

template <class T>
auto AssetPreload::Keeper() {
    return [state = state_](std::shared_ptr<T> asset) {
        if (asset && state->live) state->held.push_back(std::move(asset));
    };
}

void AssetPreload::Picture(const std::string& key) {
    if (state_ && InPack(key, platform::AssetType::Picture))
        platform::AssetCatalogue::Main().LoadSprite(key, Keeper<platform::Sprite>());
}

void AssetPreload::Atlas(const std::string& key) {
    if (state_ && InPack(key, platform::AssetType::Atlas))
        platform::AssetCatalogue::Main().LoadAtlas(key, Keeper<platform::SpriteAtlas>());
}

void AssetPreload::Sound(const std::string& key) {
    if (state_ && InPack(key, platform::AssetType::Sound))
        platform::AssetCatalogue::Main().LoadAudioClip(key, Keeper<platform::AudioClip>());
}

void AssetPreload::Clear() {
    if (!state_) return;  // moved from
    state_->live = false;
    state_->held.clear();
    state_ = std::make_shared<State>();
}

int AssetPreload::held() const { return state_ ? static_cast<int>(state_->held.size()) : 0; }

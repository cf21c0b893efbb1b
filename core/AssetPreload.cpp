/*
 * Asks the main catalogue for assets and parks what arrives in a shared State, so the references
 * keep it loaded. Each request passes InPack first, then hands the catalogue a callback from
 * Keeper that adds the asset to the State. PicturesOfBuild finds its keys by recording what a
 * hidden template build asks for, then sends them through the same picture and atlas requests.
 * Clear marks the current State dead before replacing it, so a late callback cannot refill the new
 * one.
 */
#include "core/AssetPreload.h"

#include <vector>

#include "core/RandomUtil.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"

namespace {

// Until the catalogue is initialized its contents cannot be checked, so every non-empty key is let
// through.
bool InPack(const std::string& key, platform::AssetType type) {
    const platform::AssetCatalogue& catalogue = platform::AssetCatalogue::Main();
    return !key.empty() && (!catalogue.isInitialized() || catalogue.Contains(key, type));
}

}  // namespace

AssetPreload::AssetPreload() : state_(std::make_shared<State>()) {}

AssetPreload::~AssetPreload() { Clear(); }

template <class T>
auto AssetPreload::Keeper(platform::AssetType type, const std::string& key) {
    // Captures the State and not `this`, because the preload may be moved or destroyed while the
    // load is under way.
    return [state = state_, type, key](std::shared_ptr<T> asset) {
        // A null asset is not kept. Repeats are not merged: the same key asked for twice takes two
        // entries and counts twice in held().
        if (asset && state->live) state->held.push_back({type, key, std::move(asset)});
    };
}

void AssetPreload::Picture(const std::string& key) {
    if (state_ && InPack(key, platform::AssetType::Picture))
        platform::AssetCatalogue::Main().LoadSprite(
            key, Keeper<platform::Sprite>(platform::AssetType::Picture, key));
}

void AssetPreload::Atlas(const std::string& key) {
    if (state_ && InPack(key, platform::AssetType::Atlas))
        platform::AssetCatalogue::Main().LoadAtlas(
            key, Keeper<platform::SpriteAtlas>(platform::AssetType::Atlas, key));
}

void AssetPreload::Sound(const std::string& key) {
    if (state_ && InPack(key, platform::AssetType::Sound))
        platform::AssetCatalogue::Main().LoadAudioClip(
            key, Keeper<platform::AudioClip>(platform::AssetType::Sound, key));
}

void AssetPreload::PicturesOfBuild(const std::string& templateKey) {
    if (!state_ || !platform::Templates::Has(templateKey)) return;
    platform::AssetCatalogue& catalogue = platform::AssetCatalogue::Main();
    const RandomUtil::KeptDraws draws;
    std::vector<platform::AssetCatalogue::Asked> asked;
    platform::GameObject* holder = platform::GameObject::Create("Build out of sight");
    holder->SetActive(false);  // what is built under it does not wake
    // The recorder in place before is put back after the build; `asked` is a local, so the
    // catalogue must not keep pointing at it.
    std::vector<platform::AssetCatalogue::Asked>* outer = catalogue.noting();
    catalogue.NoteRequests(&asked);
    platform::Templates::Instantiate(templateKey, holder->transform());
    catalogue.NoteRequests(outer);
    platform::DestroyImmediate(holder);
    // The build's own loads are on their way already; these ask for the same and keep what arrives.
    for (const auto& a : asked) {
        if (a.type == platform::AssetType::Picture)
            Picture(a.key);
        else if (a.type == platform::AssetType::Atlas)
            Atlas(a.key);
    }
}

void AssetPreload::Clear() {
    if (!state_) return;  // moved from
    // Callbacks still under way share this old State, and the flag is what makes them drop their
    // asset.
    state_->live = false;
    std::vector<Held> held = std::move(state_->held);
    state_ = std::make_shared<State>();
    platform::AssetCatalogue& catalogue = platform::AssetCatalogue::Main();
    for (Held& h : held) {
        // Our own reference must go first, or the catalogue would still find the asset held. With
        // two entries for one key, the release can only succeed at the second.
        h.asset.reset();
        catalogue.ReleaseIfUnheld(h.type, h.key);
    }
}

int AssetPreload::held() const { return state_ ? static_cast<int>(state_->held.size()) : 0; }

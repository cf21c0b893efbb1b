#pragma once
// The kinds of asset a pack holds, load status, and the handle a load hands back.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/Await.h"

namespace platform {

class Sprite;

enum class AssetType { Sound, Picture, SpriteList, Atlas, Font, Template };
inline constexpr int kAssetTypeCount = 6;

// The names used in catalogue.json: "sound", "picture", "spritelist", "atlas", "font", "template".
const char* ToString(AssetType type);
std::optional<AssetType> ParseAssetType(std::string_view name);

enum class AssetStatus { Pending, Succeeded, Failed };

// Ordered sprites loaded under one key (counting pictures 1..n, frames of a strip).
struct SpriteList {
    std::string name;
    std::vector<std::shared_ptr<Sprite>> sprites;
};

// Shared view of one load: Pending until its callback runs, then the result (empty when it failed).
template <class Result>
class AssetHandle {
public:
    struct State {
        std::string key;
        AssetStatus status = AssetStatus::Pending;
        Result result{};
    };

    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}

    bool valid() const { return state_ != nullptr; }
    AssetStatus status() const { return state_ ? state_->status : AssetStatus::Failed; }
    bool isDone() const { return status() != AssetStatus::Pending; }
    bool succeeded() const { return status() == AssetStatus::Succeeded; }
    const std::string& key() const {
        static const std::string none;
        return state_ ? state_->key : none;
    }
    const Result& result() const {
        static const Result none{};
        return state_ ? state_->result : none;
    }

    // co_await handle.WaitForLoad().Within(3.0f): the asset once its load is done, empty when the load
    // failed or the time limit passed first. The load itself goes on either way (the catalogue keeps it).
    Awaiting<Result> WaitForLoad() const {
        std::shared_ptr<State> st = state_;
        return Awaiting<Result>(Until([st] { return !st || st->status != AssetStatus::Pending; }), [st] {
            return st && st->status == AssetStatus::Succeeded ? st->result : Result{};
        });
    }

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform

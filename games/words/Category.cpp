// Picture categories: shuffling, handing out pictures and loading what the template names.

#include "games/words/Category.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "core/ArrayUtil.h"
#include "core/RandomUtil.h"
#include "gamekit/KitServices.h"
#include "platform/log/Log.h"
#include "platform/scene/Bound.h"

// Hands out a category's pictures with their clips, and wrong answers from other categories, after
// loading the assets its keys name. Shuffling mixes the order, and imageIndex then walks through
// it, whether a picture is asked for directly or as another category's wrong answer. Loading
// counts open requests in pending_, and Answered calls the waiting callbacks when the count
// reaches zero. ShuffleAll goes one level deep, so categories that name each other do not loop.
void Category::ShuffleAll() {
    Shuffle();
    for (const auto& wrong : wrongAnswerCats) {
        if (Category* other = wrong.get(); other && other != this) other->Shuffle();
    }
}

void Category::Shuffle() {
    // The clips move with their pictures, so a card never speaks another card's word.
    std::vector<size_t> order(images.size());
    // One order serves both lists: with 2, 0, 1 the pictures a, b, c become c, a, b, and their
    // clips move the same way.
    std::iota(order.begin(), order.end(), size_t{0});
    order = ArrayUtil::Shuffle(order);
    std::vector<std::shared_ptr<platform::Sprite>> shuffled;
    std::vector<std::shared_ptr<platform::AudioClip>> clips;
    // Clips are indexed by picture number, which is only valid when both lists have the same
    // length; otherwise voiceFiles is left as it is.
    const bool pairedClips = voiceFiles.size() == images.size();
    for (size_t i : order) {
        shuffled.push_back(images[i]);
        if (pairedClips) clips.push_back(voiceFiles[i]);
    }
    images = std::move(shuffled);
    if (pairedClips) voiceFiles = std::move(clips);
}

CategoryGameOption Category::GetNextOption() {
    if (images.empty()) {
        platform::Log::Warning("Category " + name + " has no pictures; the card stays empty");
        return {};
    }
    // Moves on before reading and wraps at the end: with three pictures, index 2 becomes 3 and
    // then 0. A picture without a clip gets a null one.
    imageIndex += 1;
    if (imageIndex < 0 || imageIndex >= static_cast<int>(images.size())) imageIndex = 0;
    const auto i = static_cast<size_t>(imageIndex);
    return CategoryGameOption(images[i], i < voiceFiles.size() ? voiceFiles[i] : nullptr);
}

CategoryGameOption Category::GetNextWrong() {
    // Empty references and the category itself are left out, so a wrong card cannot come from the
    // right category.
    std::vector<Category*> others;
    for (const auto& wrong : wrongAnswerCats) {
        if (Category* other = wrong.get(); other && other != this) others.push_back(other);
    }
    if (others.empty()) {
        platform::Log::Warning("Category " + name + " has no wrong-answer categories; the card stays empty");
        return {};
    }
    return others[static_cast<size_t>(RandomUtil::RandomIntInRange(0, static_cast<int>(others.size())))]
        ->GetNextOption();
}

// ---- loading ----

void Category::LoadAssets(std::function<void()> onDone) {
    // Queued before the checks, so every path ends in Answered calling it, even when the assets
    // are already loaded.
    if (onDone) onDone_.push_back(std::move(onDone));
    if (loadComplete) {
        Answered();
        return;
    }
    if (pending_ > 0) return;  // a load is under way; it calls every waiter
    auto& s = kit::services();
    std::vector<std::string> keys;
    for (const std::string& key : imageKeys) {
        if (s.assetExists(key)) {
            keys.push_back(key);
        } else {
            platform::Log::Warning("Asset does not exist " + key + " (a picture of the category " + name +
                                   ")");
        }
    }
    // One place per key, so each picture lands at its own index whatever order the answers arrive
    // in.
    images.assign(keys.size(), nullptr);
    // One for each request and one for this call, so nothing completes before every request is out.
    pending_ = 1;
    for (size_t i = 0; i < keys.size(); ++i) {
        // Counted before the request, since a loader may answer at once. Two pictures and a hint
        // raise the count from 1 to 4; three answers and the closing call bring it to 0.
        ++pending_;
        s.loadSprite(keys[i], platform::BoundTo(this, [this, i](std::shared_ptr<platform::Sprite> sprite) {
                         if (i < images.size()) images[i] = std::move(sprite);
                         Answered();
                     }));
    }
    // An empty key means the asset is not wanted and passes silently, while a missing asset is
    // logged. Neither is counted, so neither holds up completion.
    auto load = [&](const std::string& key, auto store) {
        if (key.empty()) return;
        if (!s.assetExists(key)) {
            platform::Log::Warning("Asset does not exist " + key + " (for the category " + name + ")");
            return;
        }
        ++pending_;
        store(key);
    };
    load(sprHintKey, [&, this](const std::string& key) {
        s.loadSprite(key, platform::BoundTo(this, [this](std::shared_ptr<platform::Sprite> sprite) {
                         sprHint = std::move(sprite);
                         Answered();
                     }));
    });
    load(instructClipKey, [&, this](const std::string& key) {
        s.loadAudioClip(key, platform::BoundTo(this, [this](std::shared_ptr<platform::AudioClip> clip) {
                            instructClip = std::move(clip);
                            Answered();
                        }));
    });
    load(praiseClipKey, [&, this](const std::string& key) {
        s.loadAudioClip(key, platform::BoundTo(this, [this](std::shared_ptr<platform::AudioClip> clip) {
                            praiseClip = std::move(clip);
                            Answered();
                        }));
    });
    Answered();
}

void Category::Answered() {
    // The test keeps the count at zero when LoadAssets comes here for a category that is already
    // loaded.
    if (pending_ > 0) --pending_;
    if (pending_ > 0) return;
    if (!loadComplete) {
        // A picture that could not be had leaves no hole in the list.
        images.erase(std::remove(images.begin(), images.end(), nullptr), images.end());
        loadComplete = true;
    }
    // The list is emptied before the calls, so a callback that calls LoadAssets again adds to a
    // fresh list and does not disturb this loop.
    std::vector<std::function<void()>> waiting = std::move(onDone_);
    onDone_.clear();
    for (auto& done : waiting) done();
}

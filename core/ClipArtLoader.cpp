// Clip-art holders with pictures not shown before.

#include "core/ClipArtLoader.h"

#include "core/RandomUtil.h"
#include "gamekit/BaseClipArtController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"

std::shared_ptr<platform::Sprite> ClipArtLoader::SelectNewSprite(Constants::CLIP_ART_CATEGORIES category) {
    // The set holds positions in the family's list, not pictures, so reordering categoryList
    // during play would make the record point at other pictures.
    std::set<int>& used = usedSprites[category];
    SpriteList pictures;
    if (!categoryList.TryGetValue(category, pictures) || pictures.empty()) {
        platform::Log::Warning("ClipArtLoader has no pictures of the family " + ::ToString(category));
        return nullptr;
    }
    const int n = static_cast<int>(pictures.size());
    // Must come before the draw, which would otherwise have no free position left. With 3 pictures
    // and used {0, 1, 2} the set is emptied and all three are open again, including the one shown
    // last. The >= also covers a list that has become shorter.
    if (static_cast<int>(used.size()) >= n) {
        // Better a picture seen before than none at all.
        platform::Log::Warning("ClipArtLoader has handed out every picture of the family " +
                               ::ToString(category) + "; starting it over");
        used.clear();
    }
    // With 4 pictures and used {0, 2}, the draw leaves positions 1 and 3.
    const int position = RandomUtil::RandomIntInRangeExcluding(0, n, used);
    used.insert(position);
    return pictures[static_cast<size_t>(position)];
}

BaseClipArtController* ClipArtLoader::CreateHolder(platform::Transform* parent) {
    platform::GameObject* go = platform::Templates::Instantiate(clipArtPrefab, parent);
    if (!go) return nullptr;  // the registry has logged why
    auto* holder = go->GetComponentInChildren<BaseClipArtController>(true);
    if (!holder)
        platform::Log::Warning("Clip-art template " + clipArtPrefab + " has no BaseClipArtController");
    return holder;
}

std::vector<BaseClipArtController*> ClipArtLoader::InstantiateMultiple(
    int numObjects, platform::Transform* parent, Constants::CLIP_ART_CATEGORIES category) {
    // Drawn once, ahead of the loop, so a call uses up one picture however many holders it makes,
    // even for numObjects 0. A family without pictures gives null, and the holders are still
    // created with it.
    std::shared_ptr<platform::Sprite> picture = SelectNewSprite(category);
    std::vector<BaseClipArtController*> holders;
    for (int i = 0; i < numObjects; ++i) {
        BaseClipArtController* holder = CreateHolder(parent);
        // A holder that could not be made is left out, so the result can be shorter than
        // numObjects but contains no null.
        if (!holder) continue;
        holder->SetSprite(picture, category);
        holders.push_back(holder);
    }
    return holders;
}

BaseClipArtController* ClipArtLoader::InstantiateSingleCopy(platform::Transform* parent,
                                                            BaseClipArtController* clipToCopy) {
    if (!clipToCopy) {
        platform::Log::Warning("ClipArtLoader.InstantiateSingleCopy: no holder to copy");
        return nullptr;
    }
    // Read before the new holder exists, so it copies what the original shows now.
    std::shared_ptr<platform::Sprite> picture = clipToCopy->sprite ? clipToCopy->sprite->sprite : nullptr;
    // The copy takes picture and category from the original and leaves usedSprites alone, so it
    // does not use up a new picture.
    const Constants::CLIP_ART_CATEGORIES category = clipToCopy->category;
    BaseClipArtController* holder = CreateHolder(parent);
    // The picture may be null here, when the original has no sprite to show; the copy is then
    // given null too.
    if (holder) holder->SetSprite(picture, category);
    return holder;
}

BaseClipArtController* ClipArtLoader::InstantiateSingle(platform::Transform* /*parent*/,
                                                        Constants::CLIP_ART_CATEGORIES /*category*/) {
    return nullptr;
}

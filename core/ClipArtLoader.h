#pragma once
// Creates the counting game's picture holders, each call with a picture of the family that this
// loader has not handed out before.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/GenericDictionary.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

class BaseClipArtController;

class ClipArtLoader : public platform::Component {
public:
    using SpriteList = std::vector<std::shared_ptr<platform::Sprite>>;

    // The pictures of each family, each named "img_" + the word it shows.
    GenericDictionary<Constants::CLIP_ART_CATEGORIES, SpriteList> categoryList;
    std::string clipArtPrefab;  // template key of one holder; it carries a BaseClipArtController
    std::map<Constants::CLIP_ART_CATEGORIES, std::set<int>> usedSprites;

    std::shared_ptr<platform::Sprite> SelectNewSprite(
        Constants::CLIP_ART_CATEGORIES category = Constants::CLIP_ART_CATEGORIES::NONE);
    // Every holder of one call shows the same picture.
    std::vector<BaseClipArtController*> InstantiateMultiple(
        int numObjects, platform::Transform* parent,
        Constants::CLIP_ART_CATEGORIES category = Constants::CLIP_ART_CATEGORIES::NONE);
    BaseClipArtController* InstantiateSingleCopy(platform::Transform* parent,
                                                 BaseClipArtController* clipToCopy);
    // Creates nothing.
    BaseClipArtController* InstantiateSingle(
        platform::Transform* parent,
        Constants::CLIP_ART_CATEGORIES category = Constants::CLIP_ART_CATEGORIES::NONE);

private:
    BaseClipArtController* CreateHolder(platform::Transform* parent);
};

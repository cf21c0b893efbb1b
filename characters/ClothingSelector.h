#pragma once
// A row of clothing buttons built from an editor table of items, and the button that puts one item on.

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

// Editor table in its stored order: the row shows the entries in this order.
using PictureTable = std::vector<std::pair<std::string, std::shared_ptr<platform::Sprite>>>;

class ClothingButton : public platform::Component {
public:
    std::string key;    // item id
    std::string layer;  // "hat", "shirt" or "pants"
    void UpdateClothing();
};

class ClothingSelector : public platform::Component {
public:
    std::string clothingItemPrefab;  // template key of one button
    platform::Ref<platform::Transform> scrollerParent;
    std::string layerName;
    PictureTable clothingPieces;

    void BuildScroller();
};

namespace closet {
// Shows a button's picture on the first picture-drawing component of the button.
void ShowPicture(platform::GameObject* button, const std::shared_ptr<platform::Sprite>& picture);
}  // namespace closet

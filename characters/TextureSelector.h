#pragma once
// A row of texture swatches built from an editor table, and the button that puts one texture on.

#include <string>

#include "characters/ClothingSelector.h"

class TextureButton : public platform::Component {
public:
    std::string key;    // texture key
    std::string layer;  // "hat", "shirt" or "pants"
    void UpdateClothing();
};

class TextureSelector : public platform::Component {
public:
    std::string textureItemPrefab;
    platform::Ref<platform::Transform> scrollerParent;
    std::string layerName;
    PictureTable textureSwatches;

    void BuildScroller();
};

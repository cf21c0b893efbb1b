// Texture rows and buttons.
#include "characters/TextureSelector.h"

#include "characters/MonkeyClosetController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"

// Hands the key to the closet setter that matches the layer. A layer outside the three names
// changes nothing and logs nothing.
void TextureButton::UpdateClothing() {
    MonkeyClosetController* closet = MonkeyClosetController::instance.get();
    if (!closet) {
        platform::Log::Warning("No closet for texture button " + key);
        return;
    }
    if (layer == "hat")
        closet->SetHatTexture(key);
    else if (layer == "shirt")
        closet->SetShirtTexture(key);
    else if (layer == "pants")
        closet->SetPantsTexture(key);
}

// Adds one item per table entry and removes none, so a second call appends a second set to the
// same parent.
void TextureSelector::BuildScroller() {
    for (const auto& [id, picture] : textureSwatches) {
        platform::GameObject* item =
            platform::Templates::Instantiate(textureItemPrefab, scrollerParent.get());
        if (!item) continue;
        closet::ShowPicture(item, picture);
        TextureButton* button = item->GetComponentInChildren<TextureButton>(true);
        // By now the item exists and shows its picture, so it stays in the row without a key or
        // layer.
        if (!button) {
            platform::Log::Warning("Texture button template has no TextureButton: " + textureItemPrefab);
            continue;
        }
        // UpdateClothing reads these two fields when it runs.
        button->key = id;
        button->layer = layerName;
    }
}

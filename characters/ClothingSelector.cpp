// Clothing rows and buttons.
#include "characters/ClothingSelector.h"

#include "characters/MonkeyClosetController.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"

// Fills a scroller with one button for each entry of an item table and passes a button's choice on
// to the closet. BuildScroller stamps an item id and a slot name on each button, and
// UpdateClothing later uses the slot name to pick the closet setter that receives the id. The
// closet is looked up when UpdateClothing runs, so a row can be built before one exists.
void closet::ShowPicture(platform::GameObject* button, const std::shared_ptr<platform::Sprite>& picture) {
    if (!button) return;
    if (auto* spr = button->GetComponentInChildren<platform::SpriteRenderer>(true)) spr->sprite = picture;
}

void ClothingButton::UpdateClothing() {
    MonkeyClosetController* closet = MonkeyClosetController::instance.get();
    if (!closet) {
        platform::Log::Warning("No closet for clothing button " + key);
        return;
    }
    // A layer name outside these three changes nothing and logs nothing.
    if (layer == "hat")
        closet->SetHat(key);
    else if (layer == "shirt")
        closet->SetShirt(key);
    else if (layer == "pants")
        closet->SetPants(key);
}

void ClothingSelector::BuildScroller() {
    for (const auto& [id, picture] : clothingPieces) {
        platform::GameObject* item =
            platform::Templates::Instantiate(clothingItemPrefab, scrollerParent.get());
        if (!item) continue;
        closet::ShowPicture(item, picture);
        ClothingButton* button = item->GetComponentInChildren<ClothingButton>(true);
        if (!button) {
            platform::Log::Warning("Clothing button template has no ClothingButton: " + clothingItemPrefab);
            continue;
        }
        // Both fields must be set here, because UpdateClothing has no other source for them.
        button->key = id;
        button->layer = layerName;
        platform::Log::Info(button->layer);
    }
}

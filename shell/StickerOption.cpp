// The sticker option: its picture, shown and hidden looks, and the tap that chooses it.

#include "shell/StickerOption.h"

#include "core/ImageLoaderUtil.h"
#include "platform/scene/Bound.h"
#include "shell/StickerBook.h"

// Fills the option's images with a picture that arrives through LoadCallback, and switches between
// shown and hidden by colour and alpha alone, so hiding leaves the objects active. LoadSticker
// stores the callback and the id before it asks for the picture, because LoadCallback takes the
// callback from the field. A tap reaches the book only while isTouchable is set.
void StickerOption::LoadSticker(const std::string& id, LoadedCallback callback) {
    loadedCallback = std::move(callback);
    stickerID = id;
    ImageLoaderUtil::LoadSticker(id, platform::BoundTo(this, &StickerOption::LoadCallback));
}

void StickerOption::LoadCallback(std::shared_ptr<platform::Sprite> picture) {
    for (platform::ui::Image* image : {mainImage.get(), shadowImage.get()}) {
        if (!image) continue;
        image->sprite = picture;
        image->gameObject()->SetActive(true);
    }
    // Runs after the images have the picture, so the callback finds the option already filled.
    if (loadedCallback) loadedCallback(picture);
}

void StickerOption::SetVisible() {
    if (platform::ui::Image* image = mainImage.get()) image->SetColor(platform::Color(1, 1, 1, 1));
    if (platform::ui::Image* image = shadowImage.get())
        image->SetColor(platform::Color(0, 0, 0, kShadowAlpha));
    if (platform::ui::CanvasGroup* banner = stickerBanner.get()) banner->SetAlpha(1.0f);
}

void StickerOption::SetHidden() {
    if (platform::ui::Image* image = mainImage.get()) image->SetColor(platform::Color(1, 1, 1, 0));
    if (platform::ui::Image* image = shadowImage.get()) image->SetColor(platform::Color(1, 1, 1, 0));
    if (platform::ui::CanvasGroup* banner = stickerBanner.get()) banner->SetAlpha(0.0f);
}

void StickerOption::HandleSelect() {
    if (!isTouchable) return;
    if (StickerBook* owner = book.get()) owner->StickerChosen(this);
}

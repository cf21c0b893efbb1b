#pragma once
// One sticker as a UI picture: an offer of the pick row after a run, or an entry of the tray (the
// stickers the player owns but has not placed yet).

#include <functional>
#include <memory>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

class StickerBook;

class StickerOption : public platform::Component {
public:
    using LoadedCallback = std::function<void(std::shared_ptr<platform::Sprite>)>;

    static constexpr float kShadowAlpha = 0.15f;

    platform::Ref<platform::ui::Image> mainImage;            // template
    platform::Ref<platform::ui::Image> shadowImage;          // template
    platform::Ref<platform::ui::CanvasGroup> stickerBanner;  // template, optional
    std::string stickerID;
    bool isTouchable = false;
    platform::Ref<StickerBook> book;
    LoadedCallback loadedCallback;
    bool draggable = false;  // tray entries may be pulled out; pick-row offers may not

    void LoadSticker(const std::string& id, LoadedCallback callback = nullptr);
    void LoadCallback(std::shared_ptr<platform::Sprite> picture);
    void SetVisible();
    void SetHidden();
    // The tap handler, wired to the option's button.
    void HandleSelect();
    void SetDown() {}
};

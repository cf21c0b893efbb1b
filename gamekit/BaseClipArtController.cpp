// Clip-art holders: pictures by key or at hand.

#include "gamekit/BaseClipArtController.h"

#include "gamekit/KitServices.h"
#include "platform/log/Log.h"
#include "platform/scene/Bound.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenShortcuts.h"

void BaseClipArtController::Awake() { SetInitialState(); }

// Only x and y are zero, which is enough to hide the picture; z stays at 1 as in the visible
// scales.
void BaseClipArtController::SetInitialState() { transform()->SetLocalScale(platform::Vector3(0, 0, 1)); }

// A renderer set by the template is used as it is; otherwise the first one found below is kept for
// later calls. Callers must handle null.
platform::SpriteRenderer* BaseClipArtController::Renderer() {
    if (!sprite) {
        sprite = GetComponentInChildren<platform::SpriteRenderer>(true);
        if (!sprite)
            platform::Log::Warning("Clip-art holder " + gameObject()->name + " has no sprite renderer");
    }
    return sprite.get();
}

void BaseClipArtController::SetSprite(const std::string& s, Callback callback, const std::string& word) {
    // The name changes even when the key turns out to be unknown, so a picture still loading under
    // the earlier name is dropped when it arrives.
    clipArtName = s;
    clipArtWord = word;
    if (!kit::services().assetExists(clipArtName)) {
        platform::Log::Warning("Asset does not exist " + clipArtName);
        return;
    }
    kit::services().loadSprite(
        s, platform::BoundTo(this, [this, s, callback](std::shared_ptr<platform::Sprite> picture) {
            // Given another picture while this one loaded: this one is not wanted any more.
            if (clipArtName != s) return;
            transform()->SetLocalScale(platform::Vector3(1, 1, 1));
            // An empty load result is assigned too, which clears the previous picture.
            if (platform::SpriteRenderer* renderer = Renderer()) renderer->sprite = std::move(picture);
            loadComplete = true;
            if (callback) callback();
        }));
}

void BaseClipArtController::SetSprite(std::shared_ptr<platform::Sprite> spr,
                                      Constants::CLIP_ART_CATEGORIES cat) {
    if (!spr) {
        platform::Log::Warning("Clip-art holder " + gameObject()->name + " given no picture");
        return;
    }
    // Scale and loadComplete are left alone here. The new name also makes a load still running for
    // another key give up.
    clipArtName = spr->name();
    // "img_apple" gives "apple"; a name of four characters or fewer gives an empty word, and the
    // size test keeps substr within the name.
    clipArtWord =
        clipArtName.size() > kNamePrefixLength ? clipArtName.substr(kNamePrefixLength) : std::string();
    if (platform::SpriteRenderer* renderer = Renderer()) renderer->sprite = std::move(spr);
    category = cat;
}

void BaseClipArtController::DoEntranceResolve(float delay) {
    platform::DOScale(transform(), 1.0f, 0.1f).SetEase(platform::Ease::OutQuad).SetDelay(delay);
}

void BaseClipArtController::ScaleToSpriteWidth(float w) {
    platform::SpriteRenderer* renderer = Renderer();
    const float halfWidth = renderer ? renderer->bounds().extents.x : 0.0f;
    // Without this test a holder with no picture would divide by zero.
    if (halfWidth <= 0.0f) {
        platform::Log::Warning("Clip-art holder " + gameObject()->name + " has no picture to size by");
        return;
    }
    // For a picture reaching 2 units from its centre, w = 3 gives 1.5; y gets the same factor, so
    // the proportions hold.
    baseScale = w / halfWidth;
    transform()->SetLocalScale(platform::Vector3(baseScale, baseScale, 1));
}

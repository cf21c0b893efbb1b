#pragma once
// A clip-art picture holder: shows one picture, given at hand or loaded by key, and remembers its
// family and word. It stays invisible (scale 0) until its picture arrives or its game sizes it.

#include <functional>
#include <memory>
#include <string>

#include "core/Constants.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class BaseClipArtController : public platform::Component {
public:
    using Callback = std::function<void()>;

    // Picture names carry this prefix before the word ("img_apple").
    static constexpr size_t kNamePrefixLength = 4;

    platform::Ref<platform::SpriteRenderer> sprite;
    platform::Ref<platform::SpriteRenderer> spriteShadow;  // template data; not read here
    Constants::CLIP_ART_CATEGORIES category = Constants::CLIP_ART_CATEGORIES::ANIMAL;
    float baseScale = 1.0f;
    std::string clipArtName;
    std::string clipArtWord;
    bool loadComplete = false;

    virtual void SetInitialState();
    // Loads the picture of asset key `s`; the holder shows at scale 1 when the load ends, picture
    // or not, and then `callback` runs. A key the asset index does not know loads nothing.
    virtual void SetSprite(const std::string& s, Callback callback = nullptr, const std::string& word = {});
    // A picture at hand; the holder stays at the scale its caller gives it.
    virtual void SetSprite(std::shared_ptr<platform::Sprite> spr,
                           Constants::CLIP_ART_CATEGORIES cat = Constants::CLIP_ART_CATEGORIES::NONE);
    virtual void DoEntranceResolve(float delay = 0.0f);
    virtual void DoExitResolve() {}

    // Sizes the holder so its picture reaches w world units from its centre to each side.
    void ScaleToSpriteWidth(float w);

protected:
    void Awake() override;

private:
    platform::SpriteRenderer* Renderer();
};

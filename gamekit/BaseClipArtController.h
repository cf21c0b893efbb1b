#pragma once
// The clip-art picture holder: shows one picture, given at hand or loaded by key, and remembers its
// family and word. Invisible (scale 0) until its picture arrives or its game sizes it.

#include <cstddef>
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

private:
    static constexpr size_t kNamePrefixLength = 4;  // picture names begin with "img_"

public:
    platform::Ref<platform::SpriteRenderer> sprite;
    platform::Ref<platform::SpriteRenderer> spriteShadow;  // on the template; no code uses it
    Constants::CLIP_ART_CATEGORIES category = Constants::CLIP_ART_CATEGORIES::ANIMAL;
    float baseScale = 1.0f;
    std::string clipArtName;
    std::string clipArtWord;
    bool loadComplete = false;

    virtual void SetInitialState();
    // Loads the picture by its full key; the holder shows at scale 1 when the load ends, good or not.
    virtual void SetSprite(const std::string& s, Callback callback = nullptr, const std::string& word = {});
    // A picture at hand; scale and loadComplete are left as they are.
    virtual void SetSprite(std::shared_ptr<platform::Sprite> spr,
                           Constants::CLIP_ART_CATEGORIES cat = Constants::CLIP_ART_CATEGORIES::NONE);
    virtual void DoEntranceResolve(float delay = 0.0f);
    virtual void DoExitResolve() {}
    void ScaleToSpriteWidth(float w);

protected:
    void Awake() override;

private:
    platform::SpriteRenderer* Renderer();
};

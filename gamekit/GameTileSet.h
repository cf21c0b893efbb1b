#pragma once
// A picture tile: shows the picture of an asset key (a word picture "img_<word>", a counting set),
// loaded asynchronously, and speaks the word the picture shows.

#include <memory>
#include <string>

#include "gamekit/GameTile.h"
#include "platform/audio/AudioClip.h"
#include "platform/math/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"

class GameTileSet : public GameTile {
public:
    static constexpr const char* kWordPicturePrefix = "img_";

    platform::Ref<platform::SpriteRenderer> activeSprite;
    std::string setObjName;                               // the asset key or picture name last given
    bool loadComplete = false;                            // true once a picture is shown; never back
    std::shared_ptr<platform::AudioClip> fixedSoundFile;  // played instead of the spoken label
    // Template: pictures are scaled so their longer side is this many units (0: their own size), so
    // art of any resolution fills the card alike.
    float pictureFit = 0.0f;

    using GameTile::SetValue;
    std::string GetStringValue() override { return setObjName; }
    // Loads the picture with that key; a key with no asset logs a warning and shows nothing.
    void SetValue(const std::string& key, bool correct, Callback callback = nullptr) override;
    // A picture in hand, shown at once.
    void SetValue(std::shared_ptr<platform::Sprite> s, bool correct, Callback callback = nullptr);
    // The word of a word picture ("img_apple" gives "apple"), else the name itself.
    std::string GetLabel() const;
    platform::Color GetColor() const;
    void PlayTileSound(const std::string& value) override;

private:
    void ShowPicture(std::shared_ptr<platform::Sprite> sprite);
};

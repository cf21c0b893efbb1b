#pragma once
// A bubble of the bubble find game: a picture tile that shows its picture one to six times, in rows,
// inside a bubble that bobs as it floats. The number of pictures is the bubble's value.

#include <memory>
#include <string>
#include <vector>

#include "gamekit/GameTileSet.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

class BubbleTile : public GameTileSet {
public:
    static constexpr const char* kPicturePrefix = "img_";

    float sixTileYOffset = 1.7f;   // first row height and row step for five or six pictures
    float xOffset = 1.25f;         // of the left and right picture of a row
    float fourTileYOffset = 1.1f;  // first row height for three or four pictures (row step twice that)
    float spriteScale = 0.7f;      // one to four pictures
    float spriteScaleSix = 0.56f;  // five or six
    platform::Ref<platform::ParticleSystem> particlePop;  // template
    int tileCount = 1;
    platform::Ref<platform::Transform> innerContainer;  // template: the part that bobs

    using GameTileSet::SetValue;
    // The count is the bubble's value: a right tap speaks the number, not the picture's name.
    std::string GetStringValue() override { return std::to_string(tileCount); }
    // Shows the picture "img_" + s; the callback runs once it is shown. A picture the pack lacks (or
    // that fails to load) gives way to a plain coloured square, so the bubble still shows its count.
    void SetValue(const std::string& s, bool correct, Callback callback = nullptr) override;
    void DoBubbleBob(bool doSideways);
    // Lays out `count` copies of the picture (the main one and count - 1 copies beside it).
    void SetTileCount(int count);
    void DoBubblePop();

    // The copies SetTileCount made, the main picture not among them.
    const std::vector<platform::Ref<platform::SpriteRenderer>>& Copies() const { return copies; }

private:
    // The picture drawn `pictureFit` units on its longer side at scale 1 (its own size when 0), so the
    // layout's scales mean the same for art of any resolution.
    std::shared_ptr<platform::Sprite> Fitted(const std::shared_ptr<platform::Sprite>& sprite) const;
    void ShowFallback(const std::string& key, const Callback& callback);

    std::vector<platform::Ref<platform::SpriteRenderer>> copies;
};

/*
 * Backs a line of banner text with one picture cut into three pieces, so the plate can take any
 * width without distorting its ends. AddTo() creates the transparent pieces and requests the
 * picture; its callback cuts the picture up and keeps the whole for measuring. LateUpdate() then
 * fits the pieces to the text's current ink and alpha, and hides them while there is no picture or
 * no visible text.
 */
#include "games/find/BannerPlate.h"

#include <algorithm>
#include <string>

#include "gamekit/KitArt.h"
#include "games/find/FindTemplateParts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace {
constexpr int kPlateOrderBelowText = 1;

// Starts fully transparent, so nothing shows until LateUpdate() has a picture and a line to fit.
// White leaves the picture's own colours unchanged.
platform::SpriteRenderer* Piece(platform::Transform* banner, const char* name, int order) {
    platform::GameObject* go = platform::GameObject::Create(name, banner);
    auto* renderer = go->AddComponent<platform::SpriteRenderer>();
    renderer->sortingOrder = order;
    renderer->color = platform::Color(1.0f, 1.0f, 1.0f, 0.0f);
    return renderer;
}
}  // namespace

BannerPlate* BannerPlate::AddTo(platform::GameObject* banner, platform::TextMesh* text) {
    if (!banner || !text) return nullptr;
    auto* plate = banner->AddComponent<BannerPlate>();
    plate->text = text;
    const int order = text->sortingOrder - kPlateOrderBelowText;
    platform::Transform* t = banner->transform();
    plate->leftEnd = Piece(t, "PlateLeft", order);
    plate->middle = Piece(t, "PlateMiddle", order);
    plate->rightEnd = Piece(t, "PlateRight", order);
    // The picture may arrive after the plate is destroyed, so the callback holds a Ref it can
    // test.
    platform::Ref<BannerPlate> self(plate);
    kit::LoadPictureFor(plate, "question_banner", [self](std::shared_ptr<platform::Sprite> sprite) {
        if (!self || !sprite) return;
        self->whole_ = sprite;
        // With kEndShare at 0.06 the cuts span 0 to 0.06, 0.06 to 0.94 and 0.94 to 1 of the width.
        if (self->leftEnd)
            self->leftEnd->sprite = findparts::SpritePiece(sprite, {0.0f, 0.0f, kEndShare, 1.0f});
        if (self->middle)
            self->middle->sprite =
                findparts::SpritePiece(sprite, {kEndShare, 0.0f, 1.0f - 2.0f * kEndShare, 1.0f});
        if (self->rightEnd)
            self->rightEnd->sprite =
                findparts::SpritePiece(sprite, {1.0f - kEndShare, 0.0f, kEndShare, 1.0f});
    });
    return plate;
}

void BannerPlate::LateUpdate() {
    platform::TextMesh* line = text.get();
    const bool shown = line && whole_ && line->isActiveAndEnabled() &&
                       line->text.find_first_not_of(" \t\n") != std::string::npos;
    const float alpha = shown ? line->color.a : 0.0f;
    for (platform::SpriteRenderer* piece : {leftEnd.get(), middle.get(), rightEnd.get()})
        if (piece) piece->color = platform::Color(1.0f, 1.0f, 1.0f, alpha);
    // Returns only after the alpha is set, so a hidden plate is already clear.
    if (!shown || !leftEnd || !middle || !rightEnd) return;

    // The picture's own box (around its pivot), scaled so the plate stands kHeight high.
    const platform::Bounds pictureBox = whole_->bounds();
    const float wholeWidth = pictureBox.size().x;
    // Both sizes are used as divisors below.
    if (wholeWidth <= 0.0f || pictureBox.size().y <= 0.0f) return;
    const float k = kHeight / pictureBox.size().y;
    const float endWidth = kEndShare * wholeWidth * k;
    // The line's ink, in the banner's space (the banner's text is centred in its box).
    const platform::Bounds ink = line->textBounds();
    const platform::Vector3 at = line->transform()->localPosition();
    const float cx = at.x + ink.center.x;
    // Centred on the line's box, not its ink, so a letter with a tail does not lift it.
    const float y = at.y - k * pictureBox.center.y;
    // At least three end widths, which leaves the middle one end width even for a very short line.
    const float width = std::max(ink.size().x + 2.0f * kMargin, 3.0f * endWidth);

    // Subtracting the scaled picture edge cancels the pivot's offset, so the outer edge lands
    // exactly at half the width. This relies on the pieces being measured from the whole picture's
    // pivot.
    leftEnd->transform()->SetLocalPosition({cx - width * 0.5f - k * pictureBox.min().x, y, 0.0f});
    leftEnd->transform()->SetLocalScale({k, k, 1.0f});
    rightEnd->transform()->SetLocalPosition({cx + width * 0.5f - k * pictureBox.max().x, y, 0.0f});
    rightEnd->transform()->SetLocalScale({k, k, 1.0f});
    // The middle reaches a little under both ends, so no seam shows between them.
    const float middleWidth = (1.0f - 2.0f * kEndShare) * wholeWidth;
    // For a 10 by 2 picture and ink 3 wide: k is 0.8, each end 0.48, the width 4.2, and the
    // stretch 3.28 / 8.8, about 0.37.
    const float stretch = (width - 2.0f * endWidth + 0.04f) / middleWidth;
    middle->transform()->SetLocalPosition({cx - stretch * pictureBox.center.x, y, 0.0f});
    middle->transform()->SetLocalScale({stretch, k, 1.0f});
}

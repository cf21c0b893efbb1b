#pragma once
// Keeps a tile's face readable: the tile picture takes the kit colour that sets the face's colour off
// by at least 3:1 (WCAG contrast of the drawn colours: the tint times the picture's own average), the
// template's own tint first. Faces coloured from the shared symbol colours (light yellows and greens as
// well as deep blues) thus sit on a light or a dark tile as their colour needs.

#include <memory>

#include "platform/math/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace kit {

// Deep night blue: the kit's tile for light faces.
inline constexpr platform::Color kNight = platform::Color::FromBytes(0x22, 0x1A, 0x48);
inline constexpr float kFaceContrast = 3.0f;

// WCAG contrast ratio of two colours, their alpha ignored (1 to 21).
float ContrastRatio(platform::Color a, platform::Color b);
// Of `preferred`, kNight and white, the first whose drawn colour (times `shade`, the picture's average)
// sets `face` off by kFaceContrast; when none does, the one that sets it off best.
platform::Color TileTintFor(platform::Color face, platform::Color preferred,
                            platform::Color shade = platform::Color::White());
// The average colour of a picture's opaque pixels (white for none).
platform::Color AverageColor(const platform::Sprite& sprite);

// Sets the tile's tint whenever the face's colour (or the tile's picture) changes. `preferred` is the
// colour the tile is given (by its template, then by whatever tints it later), kept while it reads.
class FaceBackdrop : public platform::Component {
public:
    platform::Ref<platform::TextMesh> face;
    platform::Ref<platform::SpriteRenderer> tile;
    platform::Color preferred = platform::Color::White();

protected:
    void LateUpdate() override;

private:
    std::shared_ptr<platform::Sprite> measured_;
    platform::Color shade_ = platform::Color::White();
    platform::Color lastFace_ = platform::Color::Clear();
    platform::Color lastSet_ = platform::Color::Clear();
    bool started_ = false;
};

// Adds the backdrop to a tile made by MakeTileBody (its "Tile" picture, tinted `preferred`).
FaceBackdrop* AddFaceBackdrop(platform::GameObject* root, platform::TextMesh* face,
                              platform::Color preferred);

}  // namespace kit

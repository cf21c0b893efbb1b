// A number-line slot: hidden parts at start, the marker's entrance, the number's pop and the chosen
// slot's grow; the template.

#include "gamekit/GameTileNumberLine.h"

#include "gamekit/KitArt.h"
#include "gamekit/KitServices.h"
#include "gamekit/KitTweens.h"
#include "gamekit/ParticlesGameTile.h"
#include "platform/scene/Templates.h"
#include "platform/tween/TweenShortcuts.h"

namespace {
// Drives one number-line slot from hidden parts to the chosen look. Start hides the star, the
// pictures and the glow along with the marker, and ShowIndicator brings the marker back. SetImage
// loads the pictures into the slot and shrinks the number to nothing; AnimateClipart then reveals
// the pictures, restores the number and colours the slot with activeColor, so SetColor has to come
// before it. Parts are held as Refs and tested before use, so a slot lacking one still runs the
// rest.
void ShowPart(platform::Component* part, bool visible) {
    if (part) part->gameObject()->SetActive(visible);
}
}  // namespace

void GameTileNumberLine::Start() {
    ShowPart(selectedIndicator.get(), false);
    if (growParent) growParent->SetActive(false);
    ShowPart(glow.get(), false);
    if (indicator) indicator->SetActive(false);
    awakeDone = true;
}

// The main picture is replaced even by an empty one, but an empty subImage leaves the earlier
// small picture in place.
void GameTileNumberLine::SetImage(std::shared_ptr<platform::Sprite> mainImage,
                                  std::shared_ptr<platform::Sprite> subImage) {
    if (growMain) growMain->sprite = std::move(mainImage);
    if (platform::TextMesh* number = FindText())
        number->transform()->SetLocalScale(platform::Vector3(0, 0, 1));
    if (growSub && subImage) growSub->sprite = std::move(subImage);
}

// This runs both directly and at the end of the routine, so it has to bear repeating: a second run
// changes nothing unless the marker was hidden or canAnimate set in between.
void GameTileNumberLine::ShowIndicator() {
    if (indicator) indicator->SetActive(true);
    canAnimate = false;
}

void GameTileNumberLine::StartAnimateEntrance(float delay) {
    ShowIndicator();
    StartRoutine(ShowIndicatorCo(delay));
}

platform::Routine GameTileNumberLine::ShowIndicatorCo(float delay) {
    co_await platform::Wait(delay);
    ShowIndicator();
}

// Despite the name, this does not switch the slot's object on or off; it only plays the entrance
// of the number, over entranceAnimDuration.
void GameTileNumberLine::SetActive() {
    platform::TextMesh* number = FindText();
    if (!number) return;
    kit::services().popIn(number->gameObject(), entranceAnimDuration, 1.1f, 0.9f, 0.0f, 1.0f, nullptr,
                          nullptr);
}

float GameTileNumberLine::AnimateClipart() {
    if (growParent) growParent->SetActive(true);
    ShowPart(baseIndicator.get(), false);
    ShowPart(selectedIndicator.get(), true);
    // The number and the marker's backing stay solid even when activeColor is partly transparent;
    // the glow sets its own alpha below.
    platform::Color opaque = activeColor;
    opaque.a = 1.0f;
    if (platform::TextMesh* number = FindText()) {
        // Undoes the zero scale from SetImage. The template hangs the card under the text, so the
        // card returns with the number.
        number->transform()->SetLocalScale(platform::Vector3(1, 1, 1));
        kit::TweenColor(number, opaque, animDuration);
    }
    if (indicatorBG) kit::TweenColor(indicatorBG.get(), opaque, animDuration);
    if (platform::SpriteRenderer* g = glow.get()) {
        platform::Color c = activeColor;
        c.a = 0.4f;
        g->color = c;
        g->gameObject()->SetActive(true);
        platform::Transform* t = g->transform();
        // The full size is read before the scale is zeroed, because it is the size the tween must
        // grow back to.
        const platform::Vector3 own = t->localScale();
        t->SetLocalScale(platform::Vector3(0, 0, 0));
        // With the default animDuration of 0.4 the glow starts at 0.1 and is full at 0.5 seconds.
        platform::DOScale(t, own, animDuration).SetDelay(0.1f);
    }
    kit::services().playOneShot("grow", 0.35f, nullptr, 0.1f, 1.0f);
    if (growMain) kit::services().scaleYBounce(growMain->gameObject(), animDuration, 1.1f, 1.0f, 0.0f);
    // The wait is shorter than the tweens: 0.4 gives 0.15 seconds, so the caller goes on while
    // they still run. An animDuration below 0.25 would give a negative wait.
    return animDuration - 0.25f;
}

// ---- template: the number on a tile, the marker below, the pictures and the glow above ----

namespace {
platform::GameObject* BuildGameTileNumberLine(platform::Transform* parent) {
    platform::GameObject* root = kit::MakeTileBody("GameTileNumberLine", parent, kit::kSun);
    auto* tile = root->AddComponent<GameTileNumberLine>();
    platform::Transform* r = root->transform();
    tile->text = kit::TextChild(r, "Text", 15.0f, kit::kInk, {1.7f, 1.7f});
    // The card is the number's: it shows with the number, so a slot not yet counted is its marker alone
    // rather than a blank card.
    if (platform::Transform* card = r->Find("Tile")) card->SetParent(tile->text->transform(), false);
    tile->particles = root->GetComponentInChildren<ParticlesGameTile>(true);

    // Order -1 and the small positive z put the glow behind the slot's other parts.
    tile->glow = kit::PictureChild(r, "Glow", "particle_circle", platform::Vector3(0, 0, 0.1f), 4.0f, -1);

    platform::GameObject* marker = platform::GameObject::Create("Indicator", r);
    marker->transform()->SetLocalPosition(platform::Vector3(0, -1.55f, 0));
    tile->indicator = marker;
    tile->indicatorBG = kit::PictureChild(marker->transform(), "IndicatorBG", "tile_circle", {}, 0.45f, 0);
    // The plain dot and the star share one spot on the marker, and AnimateClipart swaps one for
    // the other.
    tile->baseIndicator = kit::PictureChild(marker->transform(), "BaseIndicator", "tile_circle", {}, 0.3f, 1);
    tile->baseIndicator->color = kit::kLilac;
    tile->selectedIndicator =
        kit::PictureChild(marker->transform(), "SelectedIndicator", "star_full", {}, 0.35f, 1);

    platform::GameObject* grow = platform::GameObject::Create("Grow", r);
    grow->transform()->SetLocalPosition(platform::Vector3(0, 2.1f, 0));
    // Both pictures hang under this one object, so a single switch in Start or AnimateClipart
    // hides or shows them together.
    tile->growParent = grow;
    tile->growMain = kit::PictureChild(grow->transform(), "GrowMain", "", {}, 0.6f, 2);
    tile->growSub =
        kit::PictureChild(grow->transform(), "GrowSub", "", platform::Vector3(0.7f, -0.4f, -0.1f), 0.35f, 3);
    return root;
}

const platform::TemplateRegistrar kNumberLineTemplate("GameTileNumberLine", BuildGameTileNumberLine);
}  // namespace

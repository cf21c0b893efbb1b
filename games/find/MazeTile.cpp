// Maze cells: values, the accepted look, the end glow and fade, the idle letter mix; their templates.

#include "games/find/MazeTile.h"

#include "core/RandomUtil.h"
#include "core/Touchable.h"
#include "gamekit/GameTileShape.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitServices.h"
#include "gamekit/LetterManager.h"
#include "gamekit/ParticlesGameTile.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"
#include "platform/scene/Transform.h"

namespace {

constexpr float kRestAlpha = 0.5f;  // the text's alpha before the tile is given its value
// The low point of the idle mix, where the letter is swapped while it is hard to see.
constexpr float kMixAlpha = 0.2f;

// Works for any renderer with a `color`. Only the alpha moves, starting from its present value, so
// the tint is kept.
template <class R>
void FadeColorAlpha(R* renderer, float alpha, float duration) {
    platform::Tween::To<float>([renderer] { return renderer->color.a; },
                               [renderer](float a) { renderer->color.a = a; }, alpha, duration)
        .SetTarget(renderer);
}

// Prefers the LetterManager when one exists and otherwise draws a letter through RandomUtil, so
// the idle mix does not depend on the manager.
std::string RandomLowerLetter() {
    if (LetterManager* letters = kit::Existing<LetterManager>()) return letters->GetRandomLetterLower();
    return std::string(1, RandomUtil::RandomLetter());
}

}  // namespace

// Shows the text as faint white until SetValue fades it to full white.
void MazeTile::Start() {
    if (platform::TextMesh* mesh = FindText()) {
        mesh->sharedMaterial = defaultMaterial;
        mesh->color = platform::Color(1, 1, 1, kRestAlpha);
    }
}

void MazeTile::SetValue(const std::string& l, bool correct, Callback /*callback*/, bool popIn) {
    // Comes first, because a running letter mix would overwrite the new value with a random letter
    // and pull its alpha back down.
    StopIdle();
    // Records where the tile stands at this moment in world space, so the tile should be laid out
    // before it is given its value.
    homePosition = transform()->position();
    // The base class gets null in place of the callback, so a caller cannot rely on being called
    // back from here.
    GameTileText::SetValue(l, correct, nullptr);
    if (platform::TextMesh* mesh = FindText()) {
        // Lower case lifted so its x-height band is centred; digits stand on the tile's middle as they
        // are. A tile that centres its letter's ink (the one in the thought bubble) has placed it already.
        const bool lower = l.size() == 1 && l[0] >= 'a' && l[0] <= 'z';
        if (!centresLetterInk()) {
            platform::Vector3 p = mesh->transform()->localPosition();
            // The height is set outright and not added to, so giving a tile several values does
            // not make the text creep upwards.
            p.y = lower ? LowerCaseLift(*mesh) : 0.0f;
            mesh->transform()->SetLocalPosition(p);
        }
        // Fades from whatever colour the text has, faint from Start or halfway through a mix, to
        // opaque white.
        platform::Tween::To<platform::Color>([mesh] { return mesh->color; },
                                             [mesh](platform::Color c) { mesh->color = c; },
                                             platform::Color::White(), 0.3f)
            .SetTarget(mesh);
    }
    // Undoes any scale left on the tile, so the pop starts from full size.
    transform()->SetLocalScale(platform::Vector3(1, 1, 1));
    if (popIn) kit::services().smallPop(gameObject(), 1.2f, 0.95f, 0.0f);
}

// The form without the `popIn` flag always pops.
void MazeTile::SetValue(const std::string& l, bool correct, Callback callback) {
    SetValue(l, correct, std::move(callback), true);
}

// The accepted look: the frame is switched on, the tile moves forward, and particles, pulse and
// pop start together. StopPulse later ends the pulse and hides the glow but leaves the frame on.
void MazeTile::SetSelected() {
    if (activeBG) activeBG->gameObject()->SetActive(true);
    platform::Vector3 p = transform()->localPosition();
    // Smaller z is nearer the viewer, as in the templates below, so the popping tile is drawn over
    // its neighbours.
    p.z = -1.0f;
    transform()->SetLocalPosition(p);
    if (particles) particles->PlayPlace();
    PulseBG();
    platform::TextMesh* mesh = FindText();
    // Pops just the text where there is one; a tile without text pops as a whole.
    kit::services().smallPop(mesh ? mesh->gameObject() : gameObject(), 1.1f, 0.95f, 0.0f);
}

// Swings the blue channel of the frame between kPulseLow and kPulseHigh, which moves it between a
// stronger and a paler yellow. It repeats until StopPulse, so an earlier pulse is killed first;
// two at once would both write the colour.
void MazeTile::PulseBG() {
    pulseTween.Kill();
    // The tween holds its own reference and tests it at each step, because the frame may be
    // destroyed while the pulse is still running.
    platform::Ref<platform::Shape> bg = activeBG;
    pulseTween = platform::Tween::Value(kPulseLow, kPulseHigh, kPulseSeconds,
                                        [bg](float x) {
                                            if (bg) bg->color = platform::Color(1, 1, x, 1);
                                        })
                     .SetLoops(-1, platform::LoopType::Yoyo)
                     .SetTarget(this);
    if (glow) glow->SetActive(true);
}

void MazeTile::StopPulse() {
    pulseTween.Kill();
    if (glow) glow->SetActive(false);
    // Returns the frame to the colour BuildBody gave it, wherever in the swing the pulse was
    // stopped.
    if (activeBG) activeBG->color = platform::Color(1, 1, kPulseLow, 1);
}

// The sound, glow and pop wait for `dly` seconds. Tiles given 0, 0.1 and 0.2 therefore light up
// one after another without the caller having to wait between them.
void MazeTile::ActivateGlow(float dly) {
    platform::Sequence::Create().SetTarget(this).AppendInterval(dly).AppendCallback(
        platform::BoundTo(this, [this] {
            kit::services().playOneShot("correct_pop", 0.6f, nullptr, 0.0f, 1.0f);
            if (glow) glow->SetActive(true);
            kit::services().smallPop(gameObject(), 1.1f, 0.95f, 0.0f);
        }));
}

// Fades the shapes, texts and sprites below this tile together over kFadeSeconds. A pulsing tile
// needs StopPulse first, since each pulse step writes alpha 1 to the frame and would undo the
// fade.
void MazeTile::FadeOut() {
    for (auto* shape : GetComponentsInChildren<platform::Shape>()) FadeColorAlpha(shape, 0.0f, kFadeSeconds);
    for (auto* text : GetComponentsInChildren<platform::TextMesh>()) FadeColorAlpha(text, 0.0f, kFadeSeconds);
    for (auto* sprite : GetComponentsInChildren<platform::SpriteRenderer>())
        FadeColorAlpha(sprite, 0.0f, kFadeSeconds);
}

// The flag is set before the routine starts because LetterMix tests it at once. A mix already
// running is stopped, so two never change the same text.
void MazeTile::PlayIdle() {
    isIdle = true;
    if (letterMixCo) StopRoutine(letterMixCo);
    letterMixCo = StartRoutine(LetterMix());
}

// Stopping the routine alone would leave the current fade running, so the sequence is killed as
// well. The text keeps the letter and alpha it had at that moment; SetValue puts in the real ones.
void MazeTile::StopIdle() {
    isIdle = false;
    if (letterMixCo) StopRoutine(letterMixCo);
    letterMixCo = {};
    seq.Kill();
}

// One round fades down for 0.1 s, swaps the letter at the lowest alpha and fades up for 0.1 s,
// then rests for 0.45 to 0.7 s: about 0.65 to 0.9 s in all. The random rest keeps neighbouring
// tiles from changing in step.
platform::Routine MazeTile::LetterMix() {
    while (isIdle) {
        platform::TextMesh* mesh = FindText();
        // The text is looked up again each round, and the routine ends for good when there is
        // none.
        if (!mesh) co_return;
        // The callbacks below run over later frames, so they hold a checked reference and do
        // nothing once the text is gone.
        platform::Ref<platform::TextMesh> text(mesh);
        seq = platform::Sequence::Create().SetTarget(mesh);
        seq.Append(platform::Tween::To<float>([text] { return text ? text->color.a : 0.0f; },
                                              [text](float a) {
                                                  if (text) text->color.a = a;
                                              },
                                              kMixAlpha, 0.1f));
        seq.AppendCallback([text] {
            if (text) text->text = RandomLowerLetter();
        });
        seq.Append(platform::Tween::To<float>([text] { return text ? text->color.a : 0.0f; },
                                              [text](float a) {
                                                  if (text) text->color.a = a;
                                              },
                                              kRestAlpha, 0.1f));
        // Built before it is awaited: g++ 12 destroys a temporary inside co_await twice.
        platform::Until mixed = seq.WaitForCompletion();
        co_await mixed;
        co_await platform::Wait(RandomUtil::RandomFloatInRange(0.45f, 0.7f));
    }
}

void MazeTile::SetHighlight() {
    platform::Log::Info("SETTING MATERIAL");
    if (platform::TextMesh* mesh = FindText()) mesh->sharedMaterial = highlightMaterial;
}

// Goes back to the locked material if the tile was locked, even when that happened while it was
// highlighted.
void MazeTile::ClearHighlight() {
    if (platform::TextMesh* mesh = FindText())
        mesh->sharedMaterial = isLocked ? lockedMaterial : defaultMaterial;
}

// The flag outlasts the material change, so a later highlight and its clearing end in the locked
// look again.
void MazeTile::SetLockedPartOfWord() {
    isLocked = true;
    if (platform::TextMesh* mesh = FindText()) mesh->sharedMaterial = lockedMaterial;
}

// Scales the size and its upper limit together so that they keep their ratio. Calls add up: 16
// scaled twice by 1.5 becomes 36.
void MazeTile::ScaleFontSizeBy(float scaler) {
    if (platform::TextMesh* mesh = FindText()) {
        mesh->fontSize *= scaler;
        mesh->fontSizeMax *= scaler;
    }
}

// ---- templates: a rounded tile with a frame and a glow behind, a white letter or a shape on it ----

namespace {

// Deep violet under white letters; a warm cream under the coloured shapes.
constexpr platform::Color kLetterTile = platform::Color::FromBytes(0x6C, 0x5C, 0xE7);
constexpr platform::Color kShapeTile = platform::Color::FromBytes(0xFF, 0xF6, 0xE0);
constexpr float kFrameSize = 2.15f;
constexpr float kTextSize = 16.0f;

std::shared_ptr<platform::Material> FontMaterial(const char* name, platform::Color tint) {
    auto material = platform::Material::Create(name);
    material->color = tint;
    return material;
}

struct FontMaterials {
    std::shared_ptr<platform::Material> normal = FontMaterial("MazeTileFont", platform::Color::White());
    std::shared_ptr<platform::Material> highlight =
        FontMaterial("MazeTileFontHighlight", platform::Color::FromBytes(0xFF, 0xE0, 0x4F));
    std::shared_ptr<platform::Material> locked =
        FontMaterial("MazeTileFontLocked", platform::Color::FromBytes(0xB8, 0xB8, 0xC8));
};

// Made on first use and then shared by all tiles from these templates. Changing the colour of one
// of these materials would show on each tile that uses it; a single tile is changed by giving it
// another material.
const FontMaterials& Materials() {
    static const FontMaterials materials;
    return materials;
}

// Builds what both templates have in common. The frame and the glow are created inactive, and the
// MazeTile methods switch them on through the references stored here.
MazeTile* BuildBody(platform::GameObject* root, platform::Color tint) {
    auto* tile = root->AddComponent<MazeTile>();
    root->AddComponent<platform::BoxCollider2D>()->size = platform::Vector2(MazeTile::kSize, MazeTile::kSize);
    // With half the tile's size as its radius, the circle touches the middle of each side of the
    // box and leaves out the corners.
    root->AddComponent<platform::CircleCollider2D>()->radius = MazeTile::kSize / 2.0f;
    root->AddComponent<Touchable>()->isTouchable = true;

    platform::GameObject* frame = platform::GameObject::Create("ActiveBG", root->transform());
    // At 0.1 the frame lies behind the glow at 0.05, and both lie behind the tile's own face at 0.
    frame->transform()->SetLocalPosition(platform::Vector3(0, 0, 0.1f));
    auto* shape = frame->AddComponent<platform::Shape>();
    shape->kind = platform::ShapeKind::Rectangle;
    shape->width = shape->height = kFrameSize;
    shape->cornerRadius = 0.5f;
    shape->color = platform::Color(1, 1, MazeTile::kPulseLow, 1);
    shape->sortingOrder = 0;
    frame->SetActive(false);
    tile->activeBG = shape;

    platform::SpriteRenderer* glow = kit::PictureChild(root->transform(), "Glow", "maze_tile_glow",
                                                       platform::Vector3(0, 0, 0.05f), 1.0f, 0);
    glow->gameObject()->SetActive(false);
    tile->glow = glow->gameObject();

    platform::SpriteRenderer* body =
        kit::PictureChild(root->transform(), "Tile", "tile_square", {}, 0.95f, 1);
    body->color = tint;
    // Has to come before the search on the next line, which finds the particles among the children
    // just added.
    platform::Templates::Instantiate("ParticlesGameTile", root->transform());
    tile->particles = root->GetComponentInChildren<ParticlesGameTile>(true);
    tile->defaultMaterial = Materials().normal;
    tile->highlightMaterial = Materials().highlight;
    tile->lockedMaterial = Materials().locked;
    return tile;
}

// The label is stored in `tile->text` so that the tile's methods have a text to fill, fade and
// pop.
platform::GameObject* BuildTextTile(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(MazeTile::kTextTemplate, parent);
    MazeTile* tile = BuildBody(root, kLetterTile);
    platform::TextMesh* label =
        kit::TextChild(root->transform(), "Text", kTextSize, platform::Color::White(), {1.7f, 1.7f}, 2);
    tile->text = label;
    return root;
}

// The root carries both a MazeTile, for the look and the touches, and a GameTileShape, for the
// picture. No text child is made.
platform::GameObject* BuildShapeTile(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(MazeTile::kShapeTemplate, parent);
    BuildBody(root, kShapeTile);
    auto* shapeTile = root->AddComponent<GameTileShape>();
    shapeTile->activeShapeSprite =
        kit::PictureChild(root->transform(), "Shape", "", platform::Vector3(0, 0, -0.05f), 0.55f, 2);
    shapeTile->particles = root->GetComponentInChildren<ParticlesGameTile>(true);
    platform::Ref<GameTileShape> ref(shapeTile);
    // Asks for a picture for each shape in the lookup, so the tile can later be given any of them.
    for (const auto& [name, shape] : shapeTile->shapeLookup) {
        // Copied to a plain local because the callback may run after the loop has moved on, and
        // C++17 does not allow a structured binding to be captured.
        const Constants::SHAPES s = shape;
        kit::LoadPictureFor(shapeTile, "shape_" + name, [ref, s](std::shared_ptr<platform::Sprite> sprite) {
            // The picture may arrive after the tile has been destroyed, in which case it is
            // dropped.
            if (ref) ref->SetShapeSprite(s, std::move(sprite));
        });
    }
    return root;
}

// These two objects are never read, but constructing them ties each template name to its builder.
// Without them the names would have no builder from this code.
const platform::TemplateRegistrar kTextTileTemplate(MazeTile::kTextTemplate, BuildTextTile);
const platform::TemplateRegistrar kShapeTileTemplate(MazeTile::kShapeTemplate, BuildShapeTile);

}  // namespace

// The word-search letter tile: the shimmer, the three looks, the letter landing; its template.

#include "games/words/WordSearchTile.h"

#include "gamekit/KitArt.h"
#include "gamekit/KitFind.h"
#include "gamekit/KitServices.h"
#include "gamekit/KitTweens.h"
#include "gamekit/LetterManager.h"
#include "gamekit/ParticlesGameTile.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/random/Random.h"
#include "platform/scene/Bound.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"

namespace {
// The shimmer works on alpha alone: white rests at 0.5 and dips to 0.2, and the letter is swapped
// at the dip, where the change shows least.
constexpr platform::Color kShimmer(1.0f, 1.0f, 1.0f, 0.5f);
constexpr platform::Color kShimmerLow(1.0f, 1.0f, 1.0f, 0.2f);
}  // namespace

void WordSearchTile::Awake() {
    GameTileLetter::Awake();
    SetTextColor(kShimmer);
}

void WordSearchTile::Start() { UseMaterial(defaultMaterial); }

// Sets the mesh's own colour, which carries the shimmer and the fade-in. The ink, orange and green
// looks are in the materials, so the two can change independently.
void WordSearchTile::SetTextColor(platform::Color c) {
    if (platform::TextMesh* mesh = FindText()) mesh->color = c;
}

void WordSearchTile::UseMaterial(const std::shared_ptr<platform::Material>& material) {
    if (platform::TextMesh* mesh = FindText()) mesh->sharedMaterial = material;
}

void WordSearchTile::ScaleFontSizeBy(float scaler) {
    platform::TextMesh* mesh = FindText();
    if (!mesh) return;
    mesh->fontSize *= scaler;
    mesh->fontSizeMin *= scaler;
    mesh->fontSizeMax *= scaler;
}

platform::Routine WordSearchTile::LetterMix() {
    while (isIdle) {
        platform::TextMesh* mesh = FindText();
        seq = platform::Sequence::Create();
        seq.SetTarget(this);
        seq.Append(kit::TweenColor(mesh, kShimmerLow, 0.1f));
        // Calls the base SetValue by name, because this class's own would call StopIdle and end
        // the shimmer at its first swap.
        seq.AppendCallback(platform::BoundTo(this, [this] {
            if (LetterManager* letters = kit::Existing<LetterManager>())
                GameTileText::SetValue(letters->GetRandomLetterLower(), false);
        }));
        seq.Append(kit::TweenColor(mesh, kShimmer, 0.1f));
        // The wait runs alongside the sequence, not after it. The two fades take 0.2 s, so a wait
        // of 0.45 to 0.7 s leaves the letter at rest for 0.25 to 0.5 s before the next dip.
        co_await platform::Wait(platform::Random::Range(0.45f, 0.7f));
    }
}

void WordSearchTile::PlayIdle() {
    isIdle = true;
    if (letterMixCo) StopRoutine(letterMixCo);
    letterMixCo = StartRoutine(LetterMix());
}

void WordSearchTile::StopIdle() {
    isIdle = false;
    if (letterMixCo) StopRoutine(letterMixCo);
    letterMixCo = {};
    // Stopping the routine does not stop a sequence it has already started. Left running, its
    // callback could put a random letter over the real one.
    seq.Kill();
}

// Lands the real letter. The shimmer must end first, and the tile must already be in place, since
// its current position becomes its home. Scale returns to 1 before the pop, so an earlier scale
// does not carry over.
void WordSearchTile::SetValue(const std::string& l, bool correct, Callback /*callback*/) {
    StopIdle();
    homePosition = transform()->position();
    GameTileText::SetValue(l, correct);
    if (platform::TextMesh* mesh = FindText()) kit::TweenColor(mesh, platform::Color::White(), 0.3f);
    transform()->SetLocalScale(platform::Vector3(1, 1, 1));
    kit::services().smallPop(gameObject(), 1.2f, 0.95f, 0.0f);
}

void WordSearchTile::SetHighlight() { UseMaterial(highlightMaterial); }

// A tile in a found word goes back to green, not ink, so dragging across it for another word does
// not undo its mark.
void WordSearchTile::ClearHighlight() { UseMaterial(isLocked ? lockedMaterial : defaultMaterial); }

void WordSearchTile::SetLockedPartOfWord() {
    isLocked = true;
    UseMaterial(lockedMaterial);
}

// ---- template: a sky tile with a big letter; ink, then orange under the finger, then green ----
// (each dark enough to keep 3:1 on the sky tile and on the yellow line drawn over a found word)

namespace {
constexpr float kTileSide = 2.2f;  // world units; the kit's tile picture is 2
constexpr float kLetterSize = 15.0f;

std::shared_ptr<platform::Material> TextMaterial(const char* name, platform::Color color) {
    auto material = platform::Material::Create(name);
    material->color = color;
    return material;
}

platform::GameObject* BuildWordSearchTile(platform::Transform* parent) {
    platform::GameObject* root = kit::MakeTileBody(WordSearchTile::kTemplate, parent, kit::kSky);
    if (auto* box = root->GetComponent<platform::BoxCollider2D>()) box->size = {kTileSide, kTileSide};
    for (platform::Transform* child : root->transform()->children()) {
        // Only the picture is scaled, by 2.2 / 2 = 1.1, to match the 2.2 collider. A scale on the
        // root would be lost when SetValue resets it to 1.
        if (child->gameObject()->name == "Tile") child->SetLocalScale({kTileSide / 2, kTileSide / 2, 1});
    }
    auto* tile = root->AddComponent<WordSearchTile>();
    // Letters above the lines drawn over the grid (orders 1 and 2), the tile below them.
    platform::TextMesh* label =
        kit::TextChild(root->transform(), "Text", kLetterSize, platform::Color::White(), {2.0f, 2.0f}, 3);
    tile->text = label;
    tile->particles = root->GetComponentInChildren<ParticlesGameTile>(true);
    tile->defaultMaterial = TextMaterial("WordSearchLetter", kit::kInk);
    tile->highlightMaterial =
        TextMaterial("WordSearchLetterLit", platform::Color::FromBytes(0xA6, 0x3A, 0x08));
    tile->lockedMaterial =
        TextMaterial("WordSearchLetterFound", platform::Color::FromBytes(0x0F, 0x5C, 0x33));
    return root;
}

// Registers the builder during static initialisation, under the same name that WordSearchGame's
// letterPrefab holds by default.
const platform::TemplateRegistrar kWordSearchTileTemplate(WordSearchTile::kTemplate, BuildWordSearchTile);
}  // namespace

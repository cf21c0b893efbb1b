// The game flow's templates: the tinted paper, the overlay tile, the notebook titles, the character's
// drop-in particles, the three notebooks and the topics' drawn backgrounds (each picture split into a
// left and a right drawing, with a few floating pieces that play all the time or with each game).

#include "shell/ShellTemplates.h"

#include <vector>

#include "characters/CharacterTemplates.h"
#include "characters/ParticlesMonkeyTransition.h"
#include "core/DrennText.h"
#include "gamekit/KitArt.h"
#include "gamekit/PathAnimation.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "shell/AnimatedBGComponent.h"
#include "shell/GameBg.h"
#include "shell/MonkeyButton.h"
#include "shell/NotebookArt.h"

namespace shelltemplates {

using Cat = Constants::GAME_CATEGORIES;
using platform::Color;
using platform::GameObject;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;

// The same key names the template in Registrations and the root object made by BuildNotebook, so
// changing a string here changes both together.
std::string NotebookKey(Cat category) {
    switch (category) {
        case Cat::READING:
            return "NotebookReading";
        case Cat::MATH:
            return "NotebookMath";
        case Cat::MISC:
            return "NotebookMisc";
        default:
            return {};
    }
}

// ContainerKey cuts the first six characters, "GameBg", off this result to get the topic's word. A
// new topic needs a key with that same prefix, or its container names come out wrong.
std::string GameBgKey(Cat category) {
    switch (category) {
        case Cat::READING:
            return "GameBgReading";
        case Cat::MATH:
            return "GameBgMath";
        case Cat::MISC:
            return "GameBgMisc";
        default:
            return {};
    }
}

// Unlike the two template keys above, this one has no empty result: reading and every category
// without a case of its own get the letters picture.
std::string BackgroundPictureKey(Cat category) {
    switch (category) {
        case Cat::MATH:
            return "bg_numbers";
        case Cat::MISC:
            return "bg_shapes";
        default:
            return "bg_letters";
    }
}

// PrepareNotebooks and BuildNotebook both take the cover key from here, so pictures made ahead are
// asked for later under the same name. Categories without their own case fall back to the reading
// cover.
std::string NotebookCoverKey(Cat category) {
    switch (category) {
        case Cat::MATH:
            return "notebook_quenna";
        case Cat::MISC:
            return "notebook_ferrick";
        default:
            return "notebook_tobble";
    }
}

// Callers such as BuildPaper and AddPiece capture a raw pointer to the very object they pass as
// `owner`. That works because `use` runs only while the owner still exists, so a callback that
// touches some other object needs its own guard.
void LoadPicture(platform::Object* owner, const std::string& key,
                 std::function<void(std::shared_ptr<platform::Sprite>)> use) {
    if (!owner) return;
    platform::AssetCatalogue& catalogue = platform::AssetCatalogue::Main();
    // The pack can be checked for the key only once the index is read. Before that the request
    // goes straight to the catalogue, and a missing key gives no warning here.
    if (catalogue.isInitialized() && !catalogue.Contains(key, platform::AssetType::Picture)) {
        platform::Log::Warning("Asset does not exist " + key);
        return;
    }
    // The callback keeps the owner's anchor instead of the owner itself, since loading can end
    // after the owner is destroyed. The anchor outlives it and its `object` then tests false.
    auto alive = owner->anchor();
    catalogue.LoadSprite(key, [alive, use](std::shared_ptr<platform::Sprite> sprite) {
        // A failed load arrives as a null sprite and is dropped here, so `use` can read the sprite
        // without testing it.
        if (sprite && alive && alive->object) use(std::move(sprite));
    });
}

namespace {
// Declared early because PreloadTopicOpening needs it, while the definition sits with the other
// piece helpers further down. Both unnamed namespaces are one and the same within this source
// file, so they name one function.
std::string PiecePictureKey(Cat category);
constexpr const char* kSparklePicture = "particle_sparkle";
constexpr const char* kStarPicture = "particle_star";
}  // namespace

void PrepareNotebooks() {
    // The loop lists the same three topics as Registrations; a fourth notebook would have to be
    // added in both places.
    for (Cat topic : {Cat::READING, Cat::MATH, Cat::MISC}) notebookart::Prepare(NotebookCoverKey(topic));
}

// The keys come from the functions that AddDrawing and AddPiece use when they build, so what is
// fetched ahead is what they ask for. A picture changed in one of those functions is preloaded
// without a change here.
void PreloadTopicOpening(Cat category, AssetPreload& preload) {
    preload.Atlas(characters::CharacterPartsKey(category));
    preload.Picture(BackgroundPictureKey(category));
    preload.Picture(PiecePictureKey(category));
}

void PreloadOpeningSounds(AssetPreload& preload) {
    // First the notebooks' own drop sounds, so they are not queued behind the pictures below.
    for (const char* key : {"monkeyzipin", "xylo", "kettle drum low", "kettle drum high", "tobble_Chatter",
                            "quenna_Chatter", "ferrick_Chatter"})
        preload.Sound(key);
    for (const char* key : {"generic_click", "book_open", "low_pop", "gallop castanets", "monkeydrop02",
                            "Quiz Correct Answer 6", "monkeywhoosh", "monkey drop"})
        preload.Sound(key);
    // AddSparkles uses these two: the sparkle for the falling trail and the star for the burst on
    // landing. The star is also the reading topic's floating piece, so PreloadTopicOpening may ask
    // for it as well.
    preload.Picture(kSparklePicture);
    preload.Picture(kStarPicture);
    preload.Picture("button_back");  // the back button comes with the first game
}

namespace {

constexpr float kPaperHalfWidth = 14.7f;  // the controller sets the width for the screen; scale 2
// The root's scale doubles this: 8.5 becomes 17 units, one more than the 16 the camera shows from
// bottom to top, so no gap appears at the upper or lower edge of a centred view.
constexpr float kPaperHalfHeight = 8.5f;
// Lowest in "BGLayer": the overlay follows at 0, the drawn halves at 1 and their floating pieces
// at 2. A new background part must pick its order within this ladder.
constexpr int kPaperOrder = -10;

// The renderer starts without a sprite. Either a LoadPicture callback fills it later or the code
// that uses the template does.
platform::SpriteRenderer* AddRenderer(GameObject* go, const char* layer, int order) {
    auto* renderer = go->AddComponent<platform::SpriteRenderer>();
    renderer->SetSortingLayerName(layer);
    renderer->sortingOrder = order;
    return renderer;
}

// ---- paper, overlay, title, drop-in particles ----

GameObject* BuildPaper(Transform* parent) {
    GameObject* root = GameObject::Create(kPaper, parent);
    root->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    auto* paper = AddRenderer(root, "BGLayer", kPaperOrder);
    paper->drawMode = platform::SpriteDrawMode::Sliced;
    // The size is in the root's local units, before its scale of 2, so the paper starts out 29.4
    // by 17 units in a parent of scale 1.
    paper->size = {kPaperHalfWidth, kPaperHalfHeight};
    LoadPicture(paper, kPaperPicture, [paper](std::shared_ptr<platform::Sprite> sprite) {
        // A sprite put on the paper while this one was loading is kept; the default picture fills
        // only an empty renderer.
        if (!paper->sprite) paper->sprite = std::move(sprite);
    });
    return root;
}

// No picture is loaded here, so the tile shows nothing until its user gives the renderer a sprite.
GameObject* BuildOverlay(Transform* parent) {
    GameObject* root = GameObject::Create(kOverlay, parent);
    AddRenderer(root, "BGLayer", 0);
    return root;
}

GameObject* BuildBookUnderText(Transform* parent) {
    GameObject* root = GameObject::Create(kBookUnderText, parent);
    auto* drenn = root->AddComponent<DrennText>();
    // The title is drawn twice: an ink copy shifted 0.08 right and down at order 5, and a white
    // one over it at order 6, which gives the letters a shadow. Both need the same font size and
    // box, or their lines would break differently and come apart.
    platform::TextMesh* back = kit::TextChild(root->transform(), "Back", 8.0f, kit::kInk, {8.0f, 4.5f}, 5);
    back->transform()->SetLocalPosition({0.08f, -0.08f, 0.0f});
    platform::TextMesh* front =
        kit::TextChild(root->transform(), "Front", 8.0f, Color::White(), {8.0f, 4.5f}, 6);
    // Both meshes are handed over as text layers so that they can carry the same words; a layer
    // left out of this list would stay without the title.
    drenn->textLayers = {back, front};
    return root;
}

// One setup for two effects. Without `burst` it is a looping trail of 25 slow particles a second
// that drift upwards; with `burst` it throws 24 fast ones out of a circle once and lets them fall.
platform::ParticleSystem* AddSparkles(GameObject* go, bool burst) {
    auto* ps = go->AddComponent<platform::ParticleSystem>();
    // Nothing is emitted when the object is created; the effect waits until it is played.
    ps->playOnAwake = false;
    ps->looping = !burst;
    ps->duration = burst ? 0.6f : 1.0f;
    ps->startLifetime = {0.5f, 0.9f};
    ps->startSpeed = burst ? platform::MinMaxFloat{3.0f, 6.0f} : platform::MinMaxFloat{0.5f, 1.5f};
    ps->startSize = {0.25f, 0.5f};
    ps->startColorMin = kit::kSun;
    ps->startColorMax = Color::FromBytes(0xFF, 0x8F, 0xC8);
    // A negative modifier turns gravity round, so the trail's sparkles rise while the burst's
    // stars drop.
    ps->gravityModifier = burst ? 1.0f : -0.2f;
    // A burst has no steady rate, so all its particles come from the single entry below.
    ps->rateOverTime = burst ? 0.0f : 25.0f;
    if (burst) ps->bursts = {platform::ParticleBurst{0.0f, 24, 1, 0.01f}};
    ps->shapeType =
        burst ? platform::ParticleSystemShapeType::Circle : platform::ParticleSystemShapeType::Cone;
    ps->shapeRadius = 0.8f;
    // Particles already emitted stay where they are in the world when their object moves, which
    // leaves a trail behind a falling character instead of carrying the sparkles along.
    ps->simulationSpace = platform::ParticleSystemSimulationSpace::World;
    ps->SetSortingLayerName("Default");
    ps->sortingOrder = 3;
    LoadPicture(ps, burst ? kStarPicture : kSparklePicture,
                [ps](std::shared_ptr<platform::Sprite> s) { ps->sprite = std::move(s); });
    return ps;
}

GameObject* BuildMonkeyTransitionEffects(Transform* parent) {
    GameObject* root = GameObject::Create(kMonkeyTransitionEffects, parent);
    // The two effects sit on children of their own, so each can be placed and played without the
    // other.
    GameObject* drop = GameObject::Create("Drop", root->transform());
    GameObject* land = GameObject::Create("Land", root->transform());
    AddSparkles(drop, false);
    AddSparkles(land, true);
    auto* fx = root->AddComponent<ParticlesMonkeyTransition>();
    fx->dropParticles = drop;
    fx->landParticles = land;
    return root;
}

// ---- notebooks ----

constexpr float kCoverOrder = 10;

GameObject* BuildNotebook(Cat category, Transform* parent) {
    // The page keeps the proportions 360 to 440, so a width of 3.6 would give a height of 4.4. The
    // height follows from the width and should not be set apart from it.
    const float pageHeight = notebookart::kPageWidth * 440.0f / 360.0f;
    GameObject* root = GameObject::Create(NotebookKey(category), parent);
    auto* button = root->AddComponent<MonkeyButton>();
    button->category = category;
    auto* hit = root->AddComponent<platform::BoxCollider2D>();
    hit->size = {notebookart::kPageWidth, pageHeight};
    // The root's origin is the middle of the notebook's left edge, not its centre. The touch area
    // and the cover are both moved right by half a page so that they cover the same place.
    hit->offset = {notebookart::kPageWidth * 0.5f, 0.0f};

    GameObject* cover = GameObject::Create("Cover", root->transform());
    cover->transform()->SetLocalPosition({notebookart::kPageWidth * 0.5f, 0.0f, 0.0f});
    button->mainSpriteRenderer = AddRenderer(cover, "Default", static_cast<int>(kCoverOrder));

    GameObject* flip = GameObject::Create("Flip", root->transform());
    // One order above the cover, so the flip's pictures hide it while they play. The renderer
    // stays off until then, as does the one behind the cover at order -1.
    auto* flipRenderer = AddRenderer(flip, "Default", static_cast<int>(kCoverOrder) + 1);
    flipRenderer->SetEnabled(false);
    button->animSpriteRenderer = flipRenderer;

    GameObject* back = GameObject::Create("Back", root->transform());
    auto* backRenderer = AddRenderer(back, "Default", -1);
    backRenderer->SetEnabled(false);
    button->nbBackRenderer = backRenderer;

    button->spriteMask1 =
        GameObject::Create("Mask1", root->transform())->AddComponent<platform::SpriteMask>();
    button->spriteMask2 =
        GameObject::Create("Mask2", root->transform())->AddComponent<platform::SpriteMask>();
    button->maskedGroup = GameObject::Create("MaskedGroup", root->transform())->transform();

    // The pictures may arrive after the notebook is gone. This load does not pass through
    // LoadPicture and its owner check, so the callback holds a Ref and tests it before touching
    // the button.
    platform::Ref<MonkeyButton> ref(button);
    notebookart::Load(NotebookCoverKey(category), [ref](const notebookart::Pictures& pictures) {
        MonkeyButton* b = ref.get();
        if (!b) return;
        b->mainSprite = pictures.main;
        b->downSprite = pictures.down;
        b->sprites = pictures.flip;
        // A notebook still waiting above the screen shows its squashed look, as its drop begins.
        if (b->mainSpriteRenderer && !b->mainSpriteRenderer->sprite)
            b->mainSpriteRenderer->sprite = pictures.main;
    });
    return root;
}

// ---- drawn backgrounds ----

struct PieceSpot {
    // Measured from the point where the two halves of the picture meet, so left pieces have a
    // negative x and right ones a positive x.
    Vector3 at;
    // One step of the drift, not its full reach: AddPiece goes out to twice this. The first left
    // piece starts at (-10.5, 5.2) and with a drift of (0.8, 0.5) gets as far as (-8.9, 6.2).
    Vector3 drift;
};

// Where the floating pieces of each drawing sit (in the sky of the pictures) and how they drift.
const std::vector<PieceSpot> kLeftPieces = {{{-10.5f, 5.2f, 0}, {0.8f, 0.5f, 0}},
                                            {{-4.5f, 6.3f, 0}, {-0.6f, 0.4f, 0}}};
const std::vector<PieceSpot> kRightPieces = {{{5.0f, 5.6f, 0}, {0.7f, -0.4f, 0}},
                                             {{11.0f, 6.4f, 0}, {-0.8f, 0.5f, 0}}};

std::string PiecePictureKey(Cat category) {
    switch (category) {
        case Cat::MATH:
            return "particle_circle";
        case Cat::MISC:
            return "particle_heart";
        default:
            return "particle_star";
    }
}

// Switches on the same categories as PiecePictureKey, so each shape has its colour: a sun star, a
// sky circle and a peach heart. Add a topic to both.
Color PieceTint(Cat category) {
    switch (category) {
        case Cat::MATH:
            return kit::kSky;
        case Cat::MISC:
            return kit::kPeach;
        default:
            return kit::kSun;
    }
}

// Builds one floating piece as a child of a drawing. `withEachGame` chooses between a short hop
// tied to the game's start and end and an endless drift; `index` names the piece and varies its
// pace.
void AddPiece(Transform* drawing, Cat category, const PieceSpot& spot, bool withEachGame, int index) {
    GameObject* piece = GameObject::Create("Piece" + std::to_string(index), drawing);
    piece->transform()->SetLocalPosition(spot.at);
    piece->transform()->SetLocalScale({2.0f, 2.0f, 1.0f});
    auto* sprite = AddRenderer(piece, "BGLayer", 2);
    sprite->color = PieceTint(category);
    LoadPicture(sprite, PiecePictureKey(category),
                [sprite](std::shared_ptr<platform::Sprite> s) { sprite->sprite = std::move(s); });
    auto* path = piece->AddComponent<PathAnimation>();
    path->pathType = platform::PathType::CatmullRom;
    auto* anim = piece->AddComponent<AnimatedBGComponent>();
    if (withEachGame) {
        // A hop when a game starts and again when it ends.
        path->waypoints = {spot.at + Vector3(0, 1.2f, 0), spot.at};
        // The path ends back at the piece's own spot, so repeated hops do not make it creep
        // upwards.
        path->duration = 0.6f;
        path->loops = 1;
        path->loopType = platform::LoopType::Restart;
        anim->animType = Constants::BG_ANIMATION_TYPES::BEFORE_AFTER;
        auto* swell = piece->AddComponent<BgTweenAnimation>();
        swell->loops = 2;
    } else {
        // The path goes out two steps and comes back one, and the yoyo then runs it in reverse.
        // For the first left piece the points are (-9.7, 5.7), (-8.9, 6.2) and (-9.7, 5.7).
        path->waypoints = {spot.at + spot.drift, spot.at + spot.drift * 2.0f, spot.at + spot.drift};
        // The first piece takes 5 seconds and the second 6, so the two in a drawing do not move in
        // step.
        path->duration = 5.0f + static_cast<float>(index);
        path->loops = -1;
        path->loopType = platform::LoopType::Yoyo;
        anim->animType = Constants::BG_ANIMATION_TYPES::LOOP;
    }
}

// Where the hopping pieces of the second background of each topic sit.
const std::vector<PieceSpot> kLeftHoppers = {{{-12.0f, 3.8f, 0}, {}}, {{-6.5f, 5.8f, 0}, {}}};
// The drift is left at zero because the hop in AddPiece does not read it.
const std::vector<PieceSpot> kRightHoppers = {{{7.0f, 4.6f, 0}, {}}, {{12.5f, 5.2f, 0}, {}}};

// One half of the topic's picture. The first background's pieces drift all the time; the second's hop
// when a game starts and when it ends.
GameBgObject* AddDrawing(Transform* parent, const char* name, Cat category, bool left, bool hoppers) {
    GameObject* drawing = GameObject::Create(name, parent);
    auto* object = drawing->AddComponent<GameBgObject>();
    auto* picture = AddRenderer(drawing, "BGLayer", 1);
    LoadPicture(
        picture, BackgroundPictureKey(category), [picture, left](std::shared_ptr<platform::Sprite> whole) {
            // The cut starts from the sprite's own rect, as the picture need not begin at the
            // texture's corner.
            const platform::Rect r = whole->rect();
            const float half = r.width * 0.5f;
            // A 1920-pixel picture gives two cuts 960 wide, the left from x 0 and the right from x
            // 960. At 64 pixels per unit each half is 15 units wide.
            const platform::Rect cut(left ? r.x : r.x + half, r.y, half, r.height);
            // The left half's pivot is on its right edge and the right half's on its left edge.
            // With both drawings at the same position the halves therefore meet at x 0 without any
            // offset.
            picture->sprite = platform::Sprite::Create(whole->texture(), cut, {left ? 1.0f : 0.0f, 0.5f},
                                                       kBackgroundPixelsPerUnit, {}, whole->name());
        });
    const auto& spots = hoppers ? (left ? kLeftHoppers : kRightHoppers) : (left ? kLeftPieces : kRightPieces);
    for (size_t i = 0; i < spots.size(); ++i) {
        AddPiece(drawing->transform(), category, spots[i], hoppers, static_cast<int>(i));
    }
    return object;
}

// "BgReading1", "BgMath2", ...: the backgrounds a topic's GameBg chooses from.
std::string ContainerKey(Cat category, int variant) {
    // "GameBgMath" with variant 2 becomes "Math" and then "BgMath2". The category must be one of
    // the three topics: an empty key is shorter than six characters, and substr would throw.
    const std::string bgKey = GameBgKey(category);  // "GameBg" + the topic's word
    return "Bg" + bgKey.substr(6) + std::to_string(variant);
}

GameObject* BuildContainer(Cat category, int variant, Transform* parent) {
    GameObject* root = GameObject::Create(ContainerKey(category, variant), parent);
    auto* container = root->AddComponent<GameBgContainer>();
    // Variant 1 drifts and variant 2 hops. The picture is the same in both, so the variants differ
    // only in their pieces.
    const bool hoppers = variant == 2;
    container->bgLeft = AddDrawing(root->transform(), "Left", category, true, hoppers);
    container->bgRight = AddDrawing(root->transform(), "Right", category, false, hoppers);
    container->bgAnimations = GameObject::Create("Animations", root->transform());
    return root;
}

GameObject* BuildGameBg(Cat category, Transform* parent) {
    GameObject* root = GameObject::Create(GameBgKey(category), parent);
    auto* bg = root->AddComponent<GameBg>();
    // Only the names are stored here; the containers are templates of their own. Names and
    // registrations both come from ContainerKey, so a further variant must be added here and in
    // the loop in Registrations.
    bg->availableBgs = {ContainerKey(category, 1), ContainerKey(category, 2)};
    return root;
}

struct Registrations {
    Registrations() {
        platform::Templates::Register(kPaper, BuildPaper);
        platform::Templates::Register(kOverlay, BuildOverlay);
        platform::Templates::Register(kBookUnderText, BuildBookUnderText);
        platform::Templates::Register(kMonkeyTransitionEffects, BuildMonkeyTransitionEffects);
        for (Cat topic : {Cat::READING, Cat::MATH, Cat::MISC}) {
            // The topic is captured by value because the builder runs long after this loop has
            // ended.
            platform::Templates::Register(NotebookKey(topic),
                                          [topic](Transform* p) { return BuildNotebook(topic, p); });
            platform::Templates::Register(GameBgKey(topic),
                                          [topic](Transform* p) { return BuildGameBg(topic, p); });
            for (int variant : {1, 2}) {
                platform::Templates::Register(ContainerKey(topic, variant), [topic, variant](Transform* p) {
                    return BuildContainer(topic, variant, p);
                });
            }
        }
    }
};
// Constructing this constant at program start does the registering. Nothing reads it afterwards,
// but without it none of these keys would have a builder.
const Registrations kRegistrations;

}  // namespace
}  // namespace shelltemplates

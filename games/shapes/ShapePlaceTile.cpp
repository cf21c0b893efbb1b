// The shape tile: shape, size and colour, its label, the entrances and the way home, the faces and the
// morph frames.

#include "games/shapes/ShapePlaceTile.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "characters/SmallAnimLibraries.h"
#include "core/AnimationUtil.h"
#include "core/Draggable.h"
#include "core/RandomUtil.h"
#include "gamekit/GameContext.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitServices.h"
#include "gamekit/KitTweens.h"
#include "gamekit/ParticlesGameTile.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Font.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/tween/TweenShortcuts.h"

using platform::Color;
using platform::Vector3;
using Shape = Constants::SHAPES;

namespace {

using kit::Lower;

// Looks the colour up under the shape's lower-case name, so the shared colour table must hold an
// entry for a shape as well as for plain colours. A shape without one is drawn white.
Color NamedColor(Shape shape) {
    const auto& colors = Constants::COLORS();
    auto it = colors.find(Lower(::ToString(shape)));
    return it != colors.end() ? it->second : Color::White();
}

// Leaves z out, so a tile's depth in the scene doesn't lengthen its jump or its way home.
float PlanarDistance(Vector3 a, Vector3 b) { return platform::Vector2::Distance({a.x, a.y}, {b.x, b.y}); }

}  // namespace

// The tile must already stand in its place in the layout: the position read here becomes the home
// that the jump, the fly-in and the return all end at. It then shrinks to nothing and waits for an
// entrance.
void ShapePlaceTile::Awake() {
    for (int k = 0; k < EnumCount<Shape>(); ++k) {
        const auto s = static_cast<Shape>(k);
        // Copies what the named fields hold now; a picture that arrives later reaches both the
        // field and the map through SetShapeSprite.
        shapeSprites[s] = *SpriteField(s);
    }
    homePosition = transform()->localPosition();
    isHidden = true;
    if (platform::TextMesh* text = label.get()) {
        // Kept as the fixed base for updateTextPos, which would otherwise lower the label further
        // with each change of shape.
        startYPos = text->transform()->localPosition().y;
        text->gameObject()->SetActive(false);
    }
    transform()->SetLocalScale(Vector3(0.0f, 0.0f, 0.0f));
    // Invoke finds these by name, so the strings must match those used in LookAround and the
    // StartDo methods.
    RegisterInvokable("DoPlaced", [this] { DoPlaced(); });
    RegisterInvokable("DoWin", [this] { DoWin(); });
    RegisterInvokable("DoDisappointed", [this] { DoDisappointed(); });
    RegisterInvokable("DoStartLookAround", [this] { DoStartLookAround(); });
}

void ShapePlaceTile::LateUpdate() {
    // The label's dark edge shows its name and fades with it.
    platform::TextMesh* text = label.get();
    if (!text) return;
    for (auto* edge : text->gameObject()->GetComponentsInChildren<platform::TextMesh>()) {
        // The search also returns the label itself. Without this skip its own alpha would be
        // multiplied by 0.8 on every frame until the name vanished.
        if (edge == text) continue;
        edge->text = text->text;
        // A label at alpha 0.5 gives its edges 0.4, so they stay a little fainter than the name
        // throughout a fade.
        edge->color.a = text->color.a * 0.8f;
    }
}

// Returns the address of the field, so the same switch serves reading in Awake and writing in
// SetShapeSprite. A value outside the nine shapes lands on the square.
ShapePlaceTile::SpritePtr* ShapePlaceTile::SpriteField(Shape forShape) {
    switch (forShape) {
        case Shape::SQUARE:
            return &sprSquare;
        case Shape::TRIANGLE:
            return &sprTriangle;
        case Shape::CIRCLE:
            return &sprCircle;
        case Shape::RECTANGLE:
            return &sprRectangle;
        case Shape::OVAL:
            return &sprOval;
        case Shape::DIAMOND:
            return &sprDiamond;
        case Shape::PENTAGON:
            return &sprPentagon;
        case Shape::HEXAGON:
            return &sprHexagon;
        case Shape::OCTAGON:
            return &sprOctagon;
    }
    return &sprSquare;
}

void ShapePlaceTile::SetShapeSprite(Shape forShape, SpritePtr sprite) {
    *SpriteField(forShape) = sprite;
    // The field has taken its copy by now, so the pointer can be moved. Swapping the two
    // assignments would leave the field empty.
    shapeSprites[forShape] = std::move(sprite);
    if (forShape == shape) ShowShapeSprite();
}

std::string ShapePlaceTile::GetStringValue() { return Lower(::ToString(shape)); }

// A shape with no entry clears the renderer, so the tile goes blank instead of keeping the picture
// of its former shape.
void ShapePlaceTile::ShowShapeSprite() {
    if (platform::SpriteRenderer* renderer = activeShapeSprite.get()) {
        auto it = shapeSprites.find(shape);
        renderer->sprite = it != shapeSprites.end() ? it->second : nullptr;
    }
}

// The field is set first because both helpers read it. The colour is left alone; SetColor has to
// follow if it should match the new shape.
void ShapePlaceTile::SetShape(Shape newshape) {
    shape = newshape;
    ShowShapeSprite();
    updateTextPos();
}

void ShapePlaceTile::updateTextPos() {
    platform::TextMesh* text = label.get();
    if (!text) return;
    const auto& offsets = ShapePlaceGameView::shapeTextOffsets();
    auto it = offsets.find(shape);
    const float offset = it != offsets.end() ? it->second : 0.0f;
    const Vector3 p = text->transform()->localPosition();
    // Measured from startYPos, not from the present height, so repeated calls give the same place:
    // a start of -1.8 and an offset of 0.2 give -2.0 each time.
    text->transform()->SetLocalPosition(Vector3(p.x, startYPos - offset, p.z));
}

void ShapePlaceTile::SetSize(SIZES newSize) {
    size = newSize;
    // A hidden tile only records its size, because scaling it here would show it before its
    // entrance. DoJumpIn clears the flag and grows the tile to the recorded size.
    if (!isHidden) transform()->SetLocalScale(GetScale());
    // The name reads the same, and stands as far down, on a small tile as on a large one: the caption
    // holding it undoes the tile's scale.
    platform::TextMesh* text = label.get();
    platform::Transform* caption = text ? text->transform()->parent() : nullptr;
    // If the label hung directly under the tile, its parent would be the tile itself, and the
    // lines below would overwrite the scale just set.
    if (caption && caption != transform()) {
        const auto& sizes = ShapePlaceGameView::shapeSizes();
        auto large = sizes.find(SIZES::LARGE);
        const float s = GetScale().x;
        // With a large scale of 1 and a small one of 0.5, a small tile's caption gets 2, and 0.5
        // times 2 brings the name back to 1. The test on s avoids a division by zero.
        const float k = large != sizes.end() && s > 0.0f ? large->second / s : 1.0f;
        caption->SetLocalScale(Vector3(k, k, 1.0f));
    }
}

// Gives the resting scale, not the one on screen, which may be zero or in the middle of a bounce.
// A size missing from the table counts as 1.
Vector3 ShapePlaceTile::GetScale() const {
    const auto& sizes = ShapePlaceGameView::shapeSizes();
    auto it = sizes.find(size);
    const float s = it != sizes.end() ? it->second : 1.0f;
    return Vector3(s, s, 1.0f);
}

// The field keeps the tile's own colour even when there is no renderer. The morphs and FadeOut
// tint the renderer directly and leave the field unchanged.
void ShapePlaceTile::SetColor(Color acolor) {
    if (platform::SpriteRenderer* renderer = activeShapeSprite.get()) renderer->color = acolor;
    color = acolor;
}

void ShapePlaceTile::MoveOffStage() {
    // Counted from home and not from where the tile is, so calling it twice doesn't drop the tile
    // twice as far.
    transform()->SetLocalPosition(homePosition - Vector3(0.0f, kOffStageDrop, 0.0f));
}

// Travels at a steady speed instead of for a fixed time: 5 units away takes 0.15 seconds, 10 units
// 0.3. The earlier return is killed first, so that two tweens never pull the tile at once.
void ShapePlaceTile::ReturnToHome() {
    const float d = PlanarDistance(transform()->localPosition(), homePosition);
    resetTween.Kill();
    resetTween =
        platform::DOLocalMove(transform(), homePosition, kHomeSecondsPerUnit * d).SetTarget(transform());
}

void ShapePlaceTile::PlayTileSound() {
    PlayVoiceKey(kit::services().voiceFileName(Lower(::ToString(shape))));
}

// ---- entrances ----

void ShapePlaceTile::DoJumpIn(Vector3 startPt) {
    platform::Transform* t = transform();
    // The start point is in world space, while home is local. The distance and the side are
    // therefore worked out from the local position read after this move.
    t->SetPosition(startPt);
    isHidden = false;
    if (platform::SpriteRenderer* s = activeShapeSprite.get()) s->transform()->SetLocalPosition({0, 0, 0.1f});
    SetSmiling();
    const Vector3 s = GetScale();
    const Vector3 here = t->localPosition();
    // A start 10 units from home gives 0.6 + 0.35 = 0.95 seconds; the constant keeps a very short
    // jump visible.
    const float d = 0.06f * PlanarDistance(here, homePosition) + 0.35f;
    // A tile that starts to the right of home turns by a positive full circle, one from the left
    // by a negative one.
    const float turn = here.x > homePosition.x ? 360.0f : -360.0f;
    // The closing callback runs after the landing, when the tile may already be destroyed, so it
    // holds a Ref and tests it instead of using this.
    platform::Ref<ShapePlaceTile> self(this);
    auto seq = platform::Sequence::Create();
    seq.SetTarget(t);
    seq.Append(platform::DOLocalJump(t, homePosition, 5.0f, 1, d).SetEase(platform::Ease::Linear));
    // Joined to the jump, so the tile reaches full size within its first 0.1 seconds and flies the
    // rest of the way at that size.
    seq.Join(platform::DOScale(t, s, 0.1f));
    // A full circle ends at the angle it began with, so the default shortest path would not turn
    // at all; FastBeyond360 makes the tile really spin.
    seq.Join(platform::DOLocalRotate(t, Vector3(0, 0, turn), d, platform::RotateMode::FastBeyond360));
    // The squash on landing: a tile of scale 1 becomes 1.05 wide and 0.9 high, then the next step
    // restores it. Both are appended, so they wait for the jump to end.
    seq.Append(platform::DOScale(t, Vector3(1.05f * s.x, 0.9f * s.y, 1.0f), 0.1f));
    seq.Append(platform::DOScale(t, s, 0.09f));
    seq.AppendCallback([self] {
        ShapePlaceTile* tile = self.get();
        if (!tile) return;
        tile->SetPleased();
        if (platform::SpriteRenderer* sprite = tile->activeShapeSprite.get())
            sprite->transform()->SetLocalPosition({0, 0, 0.1f});
    });
    kit::services().playOneShot("whoosh", 0.3f, nullptr, 0.0f, RandomUtil::RandomFloatInRange(0.9f, 1.1f));
}

// Also brings back a tile that FadeOut made invisible, so colours, scale, label and active state
// are all reset before the sequence starts.
void ShapePlaceTile::FlyIn(float delay) {
    if (platform::SpriteRenderer* face = faceSprite.get()) face->color = Color::White();
    // Only the alpha is restored. FadeOut heads for white, so after a fade the tile's own colour
    // has to come back through SetColor.
    if (platform::SpriteRenderer* s = activeShapeSprite.get())
        s->color = Color(s->color.r, s->color.g, s->color.b, 1.0f);
    // Keeps the tile out of sight during the delay, though it is already active and may still
    // stand at its last place.
    transform()->SetLocalScale(Vector3(0.0f, 0.0f, 0.0f));
    if (platform::TextMesh* text = label.get()) text->gameObject()->SetActive(false);
    gameObject()->SetActive(true);
    SetPleased();
    platform::Ref<ShapePlaceTile> self(this);
    platform::Transform* t = transform();
    auto seq = platform::Sequence::Create();
    seq.SetTarget(t);
    if (delay > 0.0f) seq.AppendInterval(delay);
    // The move off stage and the scaling wait for the delay to pass, and the scale is read then,
    // so a size set in the meantime is used.
    seq.AppendCallback([self] {
        ShapePlaceTile* tile = self.get();
        if (!tile) return;
        kit::services().playOneShot("whoosh", 0.3f, nullptr, 0.0f,
                                    RandomUtil::RandomFloatInRange(0.9f, 1.1f));
        if (platform::SpriteRenderer* sprite = tile->activeShapeSprite.get())
            sprite->transform()->SetLocalPosition({0, 0, 0.1f});
        tile->MoveOffStage();
        tile->transform()->SetLocalScale(tile->GetScale());
    });
    // Relies on the callback before it having put the tile below home. It lasts 0.4 seconds
    // whatever the size or place of the tile.
    seq.Append(platform::DOLocalMove(t, homePosition, 0.4f));
}

// The object stays active and keeps its scale; only the two renderers fade. FlyIn undoes this.
void ShapePlaceTile::FadeOut() {
    kit::TweenColor(activeShapeSprite.get(), Color(1, 1, 1, 0), 0.2f);
    kit::TweenColor(faceSprite.get(), Color(1, 1, 1, 0), 0.2f);
}

// ---- morphs ----

void ShapePlaceTile::TransformTo(Shape newShape) { StartRoutine(transformCo(newShape)); }

void ShapePlaceTile::TransformDisappear() { StartRoutine(transformDisappearCo()); }

// Each target has one set of frames, drawn for a fixed predecessor: circle to square, square to
// triangle, triangle to circle. The current shape isn't checked, so callers must keep to that
// order for the frames to fit. The two frames and six bounce steps of 0.06 seconds take about half
// a second.
platform::Routine ShapePlaceTile::transformCo(Shape newShape) {
    const std::vector<SpritePtr>* frames = &sprTransformCircleSquare;
    const char* sound = "pop1";
    switch (newShape) {
        case Shape::SQUARE:
            break;
        case Shape::TRIANGLE:
            frames = &sprTransformSquareTriangle;
            sound = "pop2";
            break;
        case Shape::CIRCLE:
            frames = &sprTransformTriangleCircle;
            sound = "pop3";
            break;
        // The routine still runs on with the circle and square frames and ends as the requested
        // shape.
        default:
            platform::Log::Error("cant transform to that shape");
            break;
    }
    // A frame outside the list gives an empty sprite, so the index is never read past the end.
    auto frame = [frames](size_t i) { return i < frames->size() ? (*frames)[i] : SpritePtr(); };
    platform::SpriteRenderer* shapeRenderer = activeShapeSprite.get();
    if (platform::SpriteRenderer* face = faceSprite.get()) {
        face->sprite = sprTransformFace;
        const Vector3 p = face->transform()->localPosition();
        // Centres the face on the in-between picture but keeps its z, which sets its depth against
        // the shape.
        face->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, p.z));
    }
    if (shapeRenderer) {
        shapeRenderer->sprite = frame(0);
        shapeRenderer->color = Color(0.7f, 0.7f, 0.85f, 1.0f);
    }
    co_await platform::Wait(kMorphFrameSeconds);
    // Fetched again because the renderer may have been destroyed during the wait, leaving the old
    // pointer dangling.
    shapeRenderer = activeShapeSprite.get();
    if (shapeRenderer) {
        shapeRenderer->sprite = frame(1);
        shapeRenderer->color = Color(0.7f, 0.7f, 0.7f, 1.0f);
    }
    co_await platform::Wait(kMorphFrameSeconds);
    // Must come before ShowShapeSprite, which draws whatever this field names. Until here the
    // field holds the old shape, although the frames already show the change.
    shape = newShape;
    ShowShapeSprite();
    kit::services().playOneShot(sound, 0.4f, nullptr, 0.0f, 1.0f);
    if (platform::SpriteRenderer* r = activeShapeSprite.get()) r->color = NamedColor(newShape);
    // Read once, before the bounce. Each step multiplies this base, not the scale left by the step
    // before, so the last factor of 1.0 returns the tile exactly to its size.
    const Vector3 base = transform()->localScale();
    const float steps[] = {0.85f, 0.96f, 1.02f, 1.1f, 1.05f, 1.0f};
    for (size_t i = 0; i < std::size(steps); ++i) {
        if (i == 1) SetPleased();
        transform()->SetLocalScale(base * steps[i]);
        co_await platform::Wait(kMorphFrameSeconds);
    }
}

// The shrinking takes 0.4 seconds but the two waits only 0.2, so the routine ends while the tile
// is still visible. Code that needs it gone has to wait longer. The shape field doesn't change.
platform::Routine ShapePlaceTile::transformDisappearCo() {
    platform::DOScale(transform(), Vector3(0.0f, 0.0f, 0.0f), 0.4f).SetTarget(transform());
    if (platform::SpriteRenderer* face = faceSprite.get()) {
        face->sprite = sprTransformFace;
        const Vector3 p = face->transform()->localPosition();
        face->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, p.z));
    }
    auto frame = [this](size_t i) {
        // Uses the circle and square frames whatever the tile's shape is.
        return i < sprTransformCircleSquare.size() ? sprTransformCircleSquare[i] : SpritePtr();
    };
    if (platform::SpriteRenderer* r = activeShapeSprite.get()) {
        r->sprite = frame(0);
        r->color = Color(0.7f, 0.7f, 0.85f, 1.0f);
    }
    co_await platform::Wait(kDisappearFrameSeconds);
    if (platform::SpriteRenderer* r = activeShapeSprite.get()) {
        r->sprite = frame(1);
        r->color = Color(0.7f, 0.7f, 0.7f, 1.0f);
    }
    co_await platform::Wait(kDisappearFrameSeconds);
}

// Works on the face alone, not on the whole tile. Without a face nothing plays and OnComplete is
// not called.
void ShapePlaceTile::DoScaleLeft(float dly, Callback OnComplete) {
    platform::SpriteRenderer* face = faceSprite.get();
    if (!face) return;
    AnimationUtil::ScaleInXBounceBlock(face->gameObject(), 0.2f, dly, nullptr, std::move(OnComplete)).Play();
}

// ---- faces ----

void ShapePlaceTile::PlayFace(const char* clip, AnimPlayMode mode, float loopDelay) {
    // Without a controller every face call does nothing, so the rest of the tile works without an
    // animated face.
    AnimController* player = anim.get();
    if (!player) return;
    player->PlayAnim(DataAnimPlayback(clip, mode, -1, loopDelay), 1.0f, 0.0f);
}

// Plays the same clip as DoWin, but once instead of looping; SetPleased and DoPlaced are paired in
// the same way.
void ShapePlaceTile::SetSmiling() { PlayFace("correct", AnimPlayMode::Once); }
void ShapePlaceTile::SetPleased() { PlayFace("placed", AnimPlayMode::Once); }

void ShapePlaceTile::DoPlaced() {
    AnimationUtil::SmallBounce(gameObject(), 0.4f, 1.1f, 0.9f);
    PlayFace("placed", AnimPlayMode::Loop);
}

void ShapePlaceTile::DoWin() { PlayFace("correct", AnimPlayMode::Loop); }
void ShapePlaceTile::DoDisappointed() { PlayFace("disappointed", AnimPlayMode::Loop); }

void ShapePlaceTile::DoQuickLookAround() {
    // Sets the clip's first frame before starting it.
    if (AnimController* player = anim.get()) player->SetAnimStartFrame("look_around");
    PlayFace("look_around", AnimPlayMode::Once);
}

void ShapePlaceTile::DoStartLookAround() {
    // Each call draws its own pause of 2 to 4 seconds between loops, so a row of tiles doesn't
    // glance about in step.
    PlayFace("look_around", AnimPlayMode::Loop, RandomUtil::RandomFloatInRange(2.0f, 4.0f));
}

// Shows the opening pose at once and starts the loop after a random wait of up to randDelayMax
// seconds, which spreads the starts of several tiles.
void ShapePlaceTile::LookAround(float randDelayMax) {
    if (AnimController* player = anim.get()) player->SetAnimStartFrame("look_around");
    Invoke("DoStartLookAround", RandomUtil::RandomFloatInRange(0.0f, randDelayMax));
}

// These three go through the names registered in Awake, so they work only once Awake has run.
void ShapePlaceTile::StartDoPlaced(float delay) { Invoke("DoPlaced", delay); }
void ShapePlaceTile::StartDoWin(float delay) { Invoke("DoWin", delay); }
void ShapePlaceTile::StartDoDisappointed(float delay) { Invoke("DoDisappointed", delay); }

// ---- template: the shape, its face, its label and its particles ----

namespace {

constexpr float kTouchSize = 2.2f;  // local units: the pictures' shapes are about 2.3 across
// Drawing order from back to front: the target's outline at 1, the shape at 2, the face at 3, the
// label's edges at 4 and the label at 5.
constexpr int kShapeOrder = 2;
constexpr float kFaceScale = 1.5f;  // the face pictures are one unit across
constexpr int kFaceOrder = 3;
constexpr int kLabelOrder = 5;
// The name stands over 40 pixels high on the smallest screen (on every tile size: the label undoes the
// tile's scale).
constexpr float kLabelFontSize = 9.0f;
// Under the shape, as a caption: the name never hides the face it labels. The offsets lower it per shape.
constexpr float kLabelHeight = -1.8f;
constexpr platform::Vector2 kLabelBox{5.0f, 1.0f};  // "rectangle", the longest name, fits
constexpr float kLabelEdge = 0.05f;
constexpr platform::Color kLabelEdgeColor = platform::Color::FromBytes(0x3A, 0x2C, 0x6E);
constexpr const char* kFaceAtlas = "shape_face";
// Row m fills the m-th morph list in the builder's loop below, and column f is the frame within
// it, so the rows must stay in the order circle-square, square-triangle, triangle-circle.
const char* const kMorphKeys[3][2] = {{"shape_morph_cs_0", "shape_morph_cs_1"},
                                      {"shape_morph_st_0", "shape_morph_st_1"},
                                      {"shape_morph_tc_0", "shape_morph_tc_1"}};

platform::GameObject* BuildShapePlaceTile(platform::Transform* parent) {
    platform::GameObject* root = platform::GameObject::Create(ShapePlaceTile::kTemplate, parent);
    root->AddComponent<platform::BoxCollider2D>()->size = platform::Vector2(kTouchSize, kTouchSize);
    root->AddComponent<Draggable>();
    auto* tile = root->AddComponent<ShapePlaceTile>();
    tile->activeShapeSprite =
        kit::PictureChild(root->transform(), "Shape", "", {0, 0, 0.1f}, 1.0f, kShapeOrder);

    platform::GameObject* face = platform::GameObject::Create("Face", root->transform());
    face->transform()->SetLocalScale({kFaceScale, kFaceScale, 1.0f});
    auto* library = face->AddComponent<kw2021_shapeface_animationAnimLibrary>();
    library->fps = 30;
    library->animEditChoice = "None";
    library->LoadAnimNames();
    library->animEditChoice = "None";
    // Has to be done before the parts are built, since the loop below reads the layers from the
    // loaded clips.
    library->LoadAnimData();
    auto* player = face->AddComponent<AnimController>();
    player->animLib = library;
    if (!library->anims.empty()) {
        // The first clip decides which parts exist: one renderer per layer, added in layer order.
        // With no clips the face has no parts and faceSprite stays empty.
        for (const DataLayer& layer : library->anims.front().layers) {
            platform::GameObject* part = platform::GameObject::Create(layer.name, face->transform());
            auto* renderer = part->AddComponent<platform::SpriteRenderer>();
            renderer->sortingOrder = kFaceOrder;
            player->layerObjects.emplace_back(part);
            // The first layer's renderer stands for the whole face wherever the tile recolours,
            // moves or swaps it.
            if (!tile->faceSprite) tile->faceSprite = renderer;
        }
    }
    tile->anim = player;

    // This extra level gives SetSize something to scale besides the tile and the label.
    platform::GameObject* caption = platform::GameObject::Create("Caption", root->transform());
    platform::TextMesh* label = kit::TextChild(caption->transform(), "Label", kLabelFontSize,
                                               platform::Color::White(), kLabelBox, kLabelOrder);
    label->font = platform::Font::Find("Andika-Bold");
    label->transform()->SetLocalPosition({0.0f, kLabelHeight, -0.2f});
    // A dark edge behind the white name, so it reads on every tile colour.
    const float e = kLabelEdge;
    // Four copies, each shifted 0.05 along both axes, together form a rim around the letters.
    for (platform::Vector2 offset : {platform::Vector2(e, -e), platform::Vector2(-e, -e),
                                     platform::Vector2(e, e), platform::Vector2(-e, e)}) {
        // As children of the label they move and hide with it, and LateUpdate finds them there to
        // copy its text.
        platform::TextMesh* edge = kit::TextChild(label->transform(), "Edge", kLabelFontSize, kLabelEdgeColor,
                                                  kLabelBox, kLabelOrder - 1);
        edge->font = label->font;
        edge->transform()->SetLocalPosition({offset.x, offset.y, 0.0f});
    }
    tile->label = label;

    platform::Templates::Instantiate("ParticlesGameTile", root->transform());
    tile->particles = root->GetComponentInChildren<ParticlesGameTile>(true);

    // Pictures may arrive after the tile is gone, so each callback below goes through this Ref.
    platform::Ref<ShapePlaceTile> ref(tile);
    for (int k = 0; k < EnumCount<Constants::SHAPES>(); ++k) {
        const auto s = static_cast<Constants::SHAPES>(k);
        kit::LoadPictureFor(tile, "shape_" + Lower(::ToString(s)),
                            [ref, s](std::shared_ptr<platform::Sprite> sprite) {
                                if (ref) ref->SetShapeSprite(s, std::move(sprite));
                            });
    }
    // The callbacks write by index, so both places must exist before any load is started.
    tile->sprTransformCircleSquare.resize(2);
    tile->sprTransformSquareTriangle.resize(2);
    tile->sprTransformTriangleCircle.resize(2);
    for (int m = 0; m < 3; ++m) {
        for (int f = 0; f < 2; ++f) {
            // The row and frame are captured by value, because the loop may have moved on when the
            // picture arrives.
            kit::LoadPictureFor(
                tile, kMorphKeys[m][f], [ref, m, f](std::shared_ptr<platform::Sprite> sprite) {
                    ShapePlaceTile* t = ref.get();
                    if (!t) return;
                    auto& frames =
                        m == 0 ? t->sprTransformCircleSquare
                               : (m == 1 ? t->sprTransformSquareTriangle : t->sprTransformTriangleCircle);
                    frames[static_cast<size_t>(f)] = std::move(sprite);
                });
        }
    }
    kit::LoadPictureFor(tile, "shape_morph_face", [ref](std::shared_ptr<platform::Sprite> sprite) {
        if (ref) ref->sprTransformFace = std::move(sprite);
    });
    platform::Ref<AnimLibrary> libRef(library);
    platform::Ref<AnimController> playerRef(player);
    platform::AssetCatalogue& catalogue = platform::AssetCatalogue::Main();
    // Without the atlas the tile is still complete and returned; only the face's pictures are not
    // loaded.
    if (!catalogue.isInitialized() || !catalogue.Contains(kFaceAtlas, platform::AssetType::Atlas))
        return root;
    catalogue.LoadAtlas(kFaceAtlas, [libRef, playerRef](std::shared_ptr<platform::SpriteAtlas> atlas) {
        AnimLibrary* lib = libRef.get();
        if (!lib || !atlas) return;
        // Stored by sprite name, so a later sprite with the same name replaces the earlier one.
        for (const auto& sprite : atlas->GetSprites())
            if (sprite) lib->sprites[sprite->name()] = sprite;
        AnimController* p = playerRef.get();
        // Gives an idle face its first pose now that pictures exist. A face already playing is
        // left alone, so its clip isn't interrupted.
        if (p && !p->isPlaying) p->SetAnimStartFrame("placed");
    });
    return root;
}

// Constructed during static initialisation, which registers the builder under the template's name
// without any explicit call.
const platform::TemplateRegistrar kShapePlaceTileTemplate(ShapePlaceTile::kTemplate, BuildShapePlaceTile);

}  // namespace

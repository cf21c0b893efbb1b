// The closet: figure, rows and character buttons. The clothing pose is the first character's; the other
// two wear it with their own parts.
#include "characters/ClosetScene.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "characters/CharacterRigs.h"
#include "characters/ClothingSelector.h"
#include "characters/Monkey.h"
#include "characters/MonkeyAnimController.h"
#include "characters/MonkeyClosetController.h"
#include "characters/SmallAnimLibraries.h"
#include "characters/TextureSelector.h"
#include "core/Touchable.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Templates.h"

using namespace platform;

namespace closet {
namespace {

constexpr const char* kHats[] = {"hat_party", "hat_cap"};
constexpr const char* kShirts[] = {"shirt_tee", "shirt_sailor"};
constexpr const char* kPants[] = {"pants_long", "pants_rolled"};
constexpr const char* kTextures[] = {"texture_dots", "texture_stripes", "texture_checks", "texture_stars"};
constexpr const char* kMonkeys[] = {"tobble", "quenna", "ferrick"};

// The clothing pose's body layers and the part each one is.
struct PosePart {
    const char* layer;
    rigs::Role role;
};
constexpr PosePart kPoseParts[] = {
    {"face", rigs::Role::Face},  {"head", rigs::Role::Head},    {"hand_r", rigs::Role::HandR},
    {"arm_r", rigs::Role::ArmR}, {"hand_l", rigs::Role::HandL}, {"arm_l", rigs::Role::ArmL},
    {"leg_f", rigs::Role::LegL}, {"leg_r", rigs::Role::LegR},   {"foot_r", rigs::Role::FootR},
    {"BODY", rigs::Role::Body},
};

const rigs::Rig& RigOf(const std::string& monkey) {
    if (monkey == "quenna") return rigs::Quenna();
    if (monkey == "ferrick") return rigs::Ferrick();
    return rigs::Tobble();
}

const rigs::RigLayer* RestLayer(const rigs::Rig& rig, rigs::Role role) {
    const rigs::RigLayer* found = nullptr;
    for (const rigs::RigLayer& l : rig.layers)
        if (l.role == role && (!found || std::string(l.name) == "body")) found = &l;
    return found;
}

// The other two characters wear the clothing pose with their own parts at their own rest placements.
void WearOwnParts(AnimLibrary& lib, const rigs::Rig& rig) {
    for (DataAnim& clip : lib.anims)
        for (DataLayer& layer : clip.layers)
            for (DataLayerFrame& f : layer.frames) {
                if (f.isBlank || layer.clothingLayer) continue;
                for (const PosePart& part : kPoseParts) {
                    if (layer.name != part.layer) continue;
                    if (const rigs::RigLayer* own = RestLayer(rig, part.role)) {
                        f.graphic = own->sprite;
                        f.x = own->x;
                        f.y = own->y;
                        f.scaleX = own->scaleX;
                        f.scaleY = own->scaleY;
                        f.rotation = 0;
                    }
                }
            }
}

// Where a part of the still pose is drawn, in the figure's units: its frame's place and scale around
// its drawing's pivot (the pose turns nothing).
struct Drawn {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool found = false;
    float Width() const { return x1 - x0; }
    float Middle() const { return (x0 + x1) / 2; }
};

Drawn DrawnPart(AnimLibrary& lib, const std::string& layerName) {
    Drawn d;
    if (lib.anims.empty()) return d;
    for (DataLayer& layer : lib.anims.front().layers) {
        if (layer.name != layerName || layer.frames.empty() || layer.frames.front().isBlank) continue;
        const DataLayerFrame& f = layer.frames.front();
        auto it = lib.sprites.find(f.graphic);
        if (it == lib.sprites.end() || !it->second) return d;
        const Bounds b = it->second->bounds();
        const float ax = f.x + b.min().x * f.scaleX, bx = f.x + b.max().x * f.scaleX;
        const float ay = f.y + b.min().y * f.scaleY, by = f.y + b.max().y * f.scaleY;
        return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by), true};
    }
    return d;
}

// The clothing pose's own head and body, as the first character's drawings stand in it: the clothes are
// laid out on these. A head's drawing reaches from its chin at 0.02 of its height to its crown at 0.84.
constexpr float kChin = 0.02f, kCrown = 0.84f;
constexpr float kPoseHeadMiddle = -4.956f, kPoseChin = -2.005f, kPoseCrown = -0.156f, kPoseHeadWidth = 2.364f;
constexpr float kPoseBodyMiddle = -4.955f, kPoseBodyBottom = -2.62f, kPoseBodyWidth = 0.69f;

// Lays the clothes out on the character's own drawings: the hat on the crown of its head, the shirt,
// collar and sleeve from under its chin, the pants from the bottom of its body. The hat grows as much as
// the head is larger; the rest as the body is wider, but never more than the head, so that a wide belly
// does not swallow the clothes. The first character's own drawings give back the pose as it is.
void FitClothes(AnimLibrary& lib) {
    const Drawn head = DrawnPart(lib, "head"), body = DrawnPart(lib, "BODY");
    if (!head.found || !body.found) {
        Log::Warning("Closet: no head or body drawn to dress");
        return;
    }
    const float headH = head.y1 - head.y0;
    const float crown = head.y0 + kCrown * headH, chin = head.y0 + kChin * headH;
    const float headK = head.Width() / kPoseHeadWidth;
    const float bodyK = std::min(headK, body.Width() / kPoseBodyWidth);
    for (DataAnim& clip : lib.anims)
        for (DataLayer& layer : clip.layers) {
            if (!layer.clothingLayer) continue;
            const std::string& slot = layer.clothingLayerName;
            for (DataLayerFrame& f : layer.frames) {
                if (f.isBlank) continue;
                if (slot == "hat") {
                    f.x = head.Middle() + (f.x - kPoseHeadMiddle) * headK;
                    f.y = crown + (f.y - kPoseCrown) * headK;
                    f.scaleX *= headK;
                    f.scaleY *= headK;
                    continue;
                }
                f.x = body.Middle() + (f.x - kPoseBodyMiddle) * bodyK;
                f.y = slot == "pants" ? body.y0 + (f.y - kPoseBodyBottom) * bodyK
                                      : chin + (f.y - kPoseChin) * bodyK;
                f.scaleX *= bodyK;
                f.scaleY *= bodyK;
            }
        }
}

// The pose draws one foot; the other leg gets the same drawing turned over, so no foot stands alone.
void AddOtherFoot(AnimController& player, AnimLibrary& lib) {
    const Drawn near = DrawnPart(lib, "leg_r"), far = DrawnPart(lib, "leg_f");
    GameObject* foot = nullptr;
    for (const auto& l : player.layerObjects)
        if (l && l->name == "foot_r") foot = l.get();
    if (!near.found || !far.found || !foot) return;
    auto* shown = foot->GetComponent<SpriteRenderer>();
    std::shared_ptr<Sprite> drawing;
    for (const DataLayer& layer : lib.anims.front().layers)
        if (layer.name == "foot_r" && !layer.frames.empty()) {
            auto it = lib.sprites.find(layer.frames.front().graphic);
            if (it != lib.sprites.end()) drawing = it->second;
        }
    if (!shown || !drawing) return;
    GameObject* other = GameObject::Create("foot_l", player.transform());
    auto* spr = other->AddComponent<SpriteRenderer>();
    spr->sprite = drawing;
    spr->SetSortingLayerName(shown->sortingLayerName());
    spr->sortingOrder = shown->sortingOrder;
    const Vector3 p = foot->transform()->localPosition();
    const Vector3 k = foot->transform()->localScale();
    const float middle = (near.Middle() + far.Middle()) / 2;
    other->transform()->SetLocalPosition({2 * middle - p.x, p.y, p.z});
    other->transform()->SetLocalScale({-k.x, k.y, k.z});
}

constexpr float kButton = 1.2f;  // item button size in world units
constexpr float kSwatch = 0.8f;
// Where the clothing pose stands in its own units: the middle of its feet.
constexpr float kPoseCenterX = -4.95f, kPoseFeetY = -3.3f;
constexpr float kFigureScale = 1.25f;

// A tap on a closet button runs the button's own operation.
class ClosetTap : public Touchable {
public:
    std::function<void()> onTap;
    void HandleTouch() override {
        if (onTap) onTap();
    }
};

GameObject* MakeButton(const std::string& name, Transform* parent) {
    GameObject* b = GameObject::Create(name, parent);
    auto* spr = b->AddComponent<SpriteRenderer>();
    spr->sortingOrder = 10;
    b->AddComponent<BoxCollider2D>()->size = {kButton, kButton};
    b->AddComponent<ClosetTap>();
    return b;
}

const TemplateRegistrar kItemButton(kItemButtonTemplate, [](Transform* parent) {
    GameObject* b = MakeButton("ClothingButton", parent);
    auto* button = b->AddComponent<ClothingButton>();
    Ref<ClothingButton> ref(button);
    b->GetComponent<ClosetTap>()->onTap = [ref] {
        if (ref) ref->UpdateClothing();
    };
    return b;
});
const TemplateRegistrar kTextureButton(kTextureButtonTemplate, [](Transform* parent) {
    GameObject* b = MakeButton("TextureButton", parent);
    auto* button = b->AddComponent<TextureButton>();
    Ref<TextureButton> ref(button);
    b->GetComponent<ClosetTap>()->onTap = [ref] {
        if (ref) ref->UpdateClothing();
    };
    return b;
});
const TemplateRegistrar kChooserButton(kChooserButtonTemplate, [](Transform* parent) {
    return MakeButton("CharacterButton", parent);
});

// Lays the buttons of a row out in a line from its left end, each shown `size` across and tappable
// over its whole picture.
void LayOut(Transform* row, float size) {
    for (int i = 0; i < row->childCount(); ++i) {
        Transform* b = row->GetChild(i);
        b->SetLocalPosition({static_cast<float>(i) * (size + 0.2f), 0, 0});
        auto* spr = b->gameObject()->GetComponent<SpriteRenderer>();
        if (!spr || !spr->sprite) continue;
        const Vector2 picture = spr->sprite->size();
        const float across = std::max(picture.x, picture.y);
        if (across <= 0) continue;
        b->SetLocalScale({size / across, size / across, 1});
        if (auto* box = b->gameObject()->GetComponent<BoxCollider2D>()) box->size = picture;
    }
}

// Keeps the closet's state: who stands in it and the rows, filled once every picture has arrived.
class ClosetStage : public Component {
public:
    Ref<Transform> figureSpot;
    Ref<GameObject> figure;
    std::vector<Ref<ClothingSelector>> itemRows;
    std::vector<Ref<TextureSelector>> textureRows;
    int waiting = 0;

    void Stand(const std::string& monkey) {
        if (figure) platform::Destroy(figure.get());
        // The old closet goes at the end of the frame; the new one registers itself when it starts.
        MonkeyClosetController::instance = nullptr;
        figure = MakeClosetFigure(monkey, figureSpot.get());
    }
    void PictureIn() {
        if (--waiting > 0) return;
        for (auto& row : itemRows)
            if (row) {
                row->BuildScroller();
                LayOut(row->scrollerParent.get(), kButton);
            }
        for (auto& row : textureRows)
            if (row) {
                row->BuildScroller();
                LayOut(row->scrollerParent.get(), kSwatch);
            }
    }
};

}  // namespace

std::span<const char* const> ItemsFor(const std::string& slot) {
    if (slot == "hat") return kHats;
    if (slot == "shirt") return kShirts;
    if (slot == "pants") return kPants;
    return {};
}
std::span<const char* const> Textures() { return kTextures; }
std::span<const char* const> Monkeys() { return kMonkeys; }

GameObject* MakeClosetFigure(const std::string& monkey, Transform* parent) {
    GameObject* root = GameObject::Create("ClosetMonkey", parent);
    // Every character stands as tall as the pose's own figure, on its feet and in its middle.
    const rigs::Rig& rig = RigOf(monkey);
    const rigs::Rig& pose = rigs::Tobble();
    const float fit = pose.height / rig.height;
    root->transform()->SetLocalScale({fit, fit, 1});
    root->transform()->SetLocalPosition({pose.centerX - fit * rig.centerX, pose.feetY - fit * rig.feetY, 0});
    auto* lib = root->AddComponent<kw2021_clothes2AnimLibrary>();
    lib->fps = 30;
    lib->animEditChoice = "None";
    lib->LoadAnimNames();
    lib->LoadAnimData();
    if (&rig != &pose) WearOwnParts(*lib, rig);
    auto* m = root->AddComponent<Monkey>();
    m->currentMonkey = monkey;
    auto* player = root->AddComponent<MonkeyAnimController>();
    player->animLib = lib;
    player->monkey = m;
    root->AddComponent<MonkeyClosetController>();
    player->BuildLayers();

    Ref<AnimLibrary> libRef(lib);
    Ref<MonkeyAnimController> playerRef(player);
    AssetCatalogue::Main().LoadAtlas(monkey + "_parts",
                                     [libRef, playerRef](std::shared_ptr<SpriteAtlas> atlas) {
                                         AnimLibrary* l = libRef.get();
                                         if (!l || !atlas) return;
                                         for (const auto& s : atlas->GetSprites())
                                             if (s) l->sprites[s->name()] = s;
                                         FitClothes(*l);
                                         if (MonkeyAnimController* pl = playerRef.get()) {
                                             pl->PlayAnim(DataAnimPlayback("idlePose", AnimPlayMode::Loop));
                                             AddOtherFoot(*pl, *l);
                                             pl->StartApplyClothing();
                                         }
                                     });
    return root;
}

GameObject* PlaceCloset(Transform* parent, const std::string& monkey) {
    GameObject* root = GameObject::Create("Closet", parent);
    auto* stage = root->AddComponent<ClosetStage>();
    // The figure stands on the left with its feet near the bottom.
    GameObject* spot = GameObject::Create("FigureSpot", root->transform());
    spot->transform()->SetLocalPosition(
        {-3.6f - kPoseCenterX * kFigureScale, -3.7f - kPoseFeetY * kFigureScale, 0});
    spot->transform()->SetLocalScale({kFigureScale, kFigureScale, 1});
    stage->figureSpot = spot->transform();
    stage->Stand(monkey);

    // Rows: hats, shirts, pants, each with its swatches beside it; character buttons along the bottom.
    const char* slots[] = {"hat", "shirt", "pants"};
    Ref<ClosetStage> stageRef(stage);
    auto& cat = AssetCatalogue::Main();
    for (int i = 0; i < 3; ++i) {
        const float y = 2.9f - static_cast<float>(i) * 1.75f;
        GameObject* items = GameObject::Create(std::string(slots[i]) + " items", root->transform());
        items->transform()->SetLocalPosition({0.3f, y, 0});
        auto* sel = items->AddComponent<ClothingSelector>();
        sel->clothingItemPrefab = kItemButtonTemplate;
        sel->scrollerParent = items->transform();
        sel->layerName = slots[i];
        for (const char* id : ItemsFor(slots[i])) sel->clothingPieces.emplace_back(id, nullptr);
        stage->itemRows.emplace_back(sel);

        GameObject* swatches = GameObject::Create(std::string(slots[i]) + " textures", root->transform());
        swatches->transform()->SetLocalPosition({3.3f, y, 0});
        auto* tex = swatches->AddComponent<TextureSelector>();
        tex->textureItemPrefab = kTextureButtonTemplate;
        tex->scrollerParent = swatches->transform();
        tex->layerName = slots[i];
        for (const char* key : kTextures) tex->textureSwatches.emplace_back(key, nullptr);
        stage->textureRows.emplace_back(tex);

        Ref<ClothingSelector> selRef(sel);
        for (size_t k = 0; k < sel->clothingPieces.size(); ++k) {
            ++stage->waiting;
            cat.LoadSprite(std::string("closet_") + sel->clothingPieces[k].first,
                           [selRef, stageRef, k](std::shared_ptr<Sprite> s) {
                               if (selRef) selRef->clothingPieces[k].second = s;
                               if (stageRef) stageRef->PictureIn();
                           });
        }
        Ref<TextureSelector> texRef(tex);
        for (size_t k = 0; k < tex->textureSwatches.size(); ++k) {
            ++stage->waiting;
            cat.LoadSprite(tex->textureSwatches[k].first, [texRef, stageRef, k](std::shared_ptr<Sprite> s) {
                if (texRef) texRef->textureSwatches[k].second = s;
                if (stageRef) stageRef->PictureIn();
            });
        }
    }
    // Who stands in the closet: one button per character, showing the character's face.
    const char* faces[] = {"tobble face smile closed0000", "quenna face forward0000", "j face smile0000"};
    for (int i = 0; i < 3; ++i) {
        GameObject* b = Templates::Instantiate(kChooserButtonTemplate, root->transform());
        if (!b) continue;
        b->transform()->SetLocalPosition({0.3f + static_cast<float>(i) * 1.5f, -2.9f, 0});
        const std::string who = kMonkeys[i];
        b->GetComponent<ClosetTap>()->onTap = [stageRef, who] {
            if (stageRef) stageRef->Stand(who);
        };
        Ref<SpriteRenderer> spr(b->GetComponent<SpriteRenderer>());
        const std::string face = faces[i];
        cat.LoadAtlas(who + "_parts", [spr, face](std::shared_ptr<SpriteAtlas> atlas) {
            if (!spr || !atlas) return;
            for (const auto& s : atlas->GetSprites())
                if (s && s->name() == face) spr->sprite = s;
            if (!spr->sprite) return;
            // Shown a button across, tappable over the whole face; the face's pivot is its corner.
            const Vector2 size = spr->sprite->size();
            const float k = kButton / std::max(size.x, size.y);
            Transform* t = spr->transform();
            t->SetLocalScale({k, k, 1});
            if (auto* box = spr->gameObject()->GetComponent<BoxCollider2D>()) {
                box->size = size;
                box->offset = {(0.5f - spr->sprite->pivot().x) * size.x,
                               (0.5f - spr->sprite->pivot().y) * size.y};
            }
        });
    }
    return root;
}

}  // namespace closet

// Dressing pass and the clothing-aware frame display.
#include "characters/MonkeyAnimController.h"

#include <memory>

#include "platform/assets/AssetCatalogue.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteMask.h"

using namespace platform;

namespace {
// Dresses a character in two halves that share the clip's layer objects. A dressing pass requests
// the items and textures of three slots, waits until all six loads are accounted for, and then
// puts the sprites on the clothing layers. The frame display shows, hides and moves layers, and
// leaves the pictures of clothing and outline layers to the pass. On a fill layer the mask holds
// the item's shape and the renderer holds the texture seen through it.
constexpr int kLoadsPerPass = 6;  // item and texture for each of the three slots

enum class Slot { None, Hat, Shirt, Pants };

// Matches by substring, and the first hit wins: "left sleeve" gives Shirt, while a name holding
// both "hat" and "shirt" gives Hat.
Slot SlotByLayerName(const std::string& name) {
    if (name.find("hat") != std::string::npos) return Slot::Hat;
    if (name.find("shirt") != std::string::npos || name.find("collar") != std::string::npos ||
        name.find("sleeve") != std::string::npos)
        return Slot::Shirt;
    if (name.find("pants") != std::string::npos) return Slot::Pants;
    return Slot::None;
}

// Needs the exact slot word, unlike SlotByLayerName, so "left sleeve" gives None here.
Slot SlotByClothingName(const std::string& slot) {
    if (slot == "hat") return Slot::Hat;
    if (slot == "pants") return Slot::Pants;
    if (slot == "shirt" || slot == "collar" || slot == "sleeve") return Slot::Shirt;
    return Slot::None;
}
}  // namespace

MonkeyAnimController::MonkeyAnimController() {
    curFPS = 30;
    pixelsPerUnit = 1;
}

// Stopping the old routine does not recall the loads it already requested. Their callbacks still
// arrive, and the pass number in ApplyClothing keeps them out of the new tables.
void MonkeyAnimController::StartApplyClothing() {
    if (pass_) StopRoutine(pass_);
    pass_ = StartRoutine(ApplyClothing());
}

Routine MonkeyAnimController::ApplyClothing() {
    const uint64_t pass = ++passId_;
    // The pass keeps the character it began with, even if the monkey field is pointed elsewhere
    // while it waits.
    Ref<Monkey> who = monkey;
    if (!who) {
        Log::Warning("Dressing pass without a Monkey on " + ToString());
        co_return;
    }
    // The counter is shared with the callbacks because they can outlive this routine when a newer
    // pass stops it.
    auto done = std::make_shared<int>(0);
    Ref<MonkeyAnimController> self(this);
    // Each load calls back exactly once, found or not, so the count always reaches six. A callback
    // for an older pass only counts for that pass; it never fills the tables of this one.
    auto loadSlot = [&](const std::string& item, const std::string& texture,
                        DictionaryOfStringAndSprite& table) {
        table.clear();
        // An empty item counts for both its loads and skips its texture too. With only a textured
        // hat chosen, shirt and pants add 2 each at once and the hat's two loads bring the count
        // to 6.
        if (item.empty()) {
            *done += 2;
            return;
        }
        DictionaryOfStringAndSprite* into = &table;
        auto current = [self, who, pass] { return self && who && self->passId_ == pass; };
        // The key joins item and character, so item "cap" on "tobble" loads "cap_tobble".
        AssetCatalogue::Main().LoadSpriteList(item + "_" + who->currentMonkey,
                                              [done, into, current](std::shared_ptr<SpriteList> list) {
                                                  // The sprites are filed under their own names, which
                                                  // PutOnClothes must be able to rebuild from the item
                                                  // and the layer's graphic.
                                                  if (list && current())
                                                      for (const auto& s : list->sprites)
                                                          if (s) into->insert_or_assign(s->name(), s);
                                                  ++*done;
                                              });
        if (texture.empty()) {
            ++*done;
            return;
        }
        // The texture name is copied into the callback, since the character's field may change
        // before the load ends. The sprite is filed under that key, not its own name, because
        // PutOnClothes looks it up by the key.
        AssetCatalogue::Main().LoadSprite(texture, [done, into, current, texture](std::shared_ptr<Sprite> s) {
            if (s && current()) into->insert_or_assign(texture, s);
            ++*done;
        });
    };
    loadSlot(who->activeHat, who->hatTexture, who->activeHatSprites);
    loadSlot(who->activeShirt, who->shirtTexture, who->activeShirtSprites);
    loadSlot(who->activePants, who->pantsTexture, who->activePantsSprites);
    while (*done < kLoadsPerPass) co_await NextFrame();
    // The character may have gone during the wait, so it is tested again before use.
    if (!who) co_return;
    PutOnClothes(*who);
}

// Works on the clip active at this moment and does nothing without one. Layers and layer objects
// are paired by index, and a layer with no object is skipped.
void MonkeyAnimController::PutOnClothes(Monkey& m) {
    DataAnim* clip = activeAnim();
    if (!clip) return;
    struct SlotData {
        const std::string* item;
        const std::string* texture;
        DictionaryOfStringAndSprite* table;
    };
    auto data = [&m](Slot s) -> SlotData {
        switch (s) {
            case Slot::Hat:
                return {&m.activeHat, &m.hatTexture, &m.activeHatSprites};
            case Slot::Shirt:
                return {&m.activeShirt, &m.shirtTexture, &m.activeShirtSprites};
            case Slot::Pants:
                return {&m.activePants, &m.pantsTexture, &m.activePantsSprites};
            case Slot::None:
                break;
        }
        return {nullptr, nullptr, nullptr};
    };
    for (size_t i = 0; i < clip->layers.size(); ++i) {
        DataLayer& layer = clip->layers[i];
        GameObject* obj = i < layerObjects.size() ? layerObjects[i].get() : nullptr;
        if (!obj) continue;
        SpriteRenderer* spr = obj->GetComponent<SpriteRenderer>();
        SpriteMask* mask = obj->GetComponent<SpriteMask>();
        if (layer.clothingLayer) {
            const Slot slot = SlotByLayerName(layer.name);
            if (slot != Slot::None) {
                SlotData d = data(slot);
                const std::string graphic =
                    layer.frames.empty() ? std::string() : layer.frames.front().graphic;
                // Item "cap" with graphic "front" looks for "cap front". Only the layer's first
                // frame is consulted, so one sprite serves the whole layer.
                const std::string key = *d.item + " " + graphic;
                auto it = d.table->find(key);
                if (it != d.table->end()) {
                    // An outline is drawn directly by the renderer; any other clothing layer uses
                    // the item sprite as the shape of its mask.
                    if (layer.outline) {
                        if (spr) spr->sprite = it->second;
                    } else if (mask) {
                        mask->sprite = it->second;
                    }
                } else if (slot == Slot::Hat) {
                    Log::Info("Couldn't find sprite with key " + m.activeHat + " " + graphic);
                }
            }
        }
        // The texture goes on the renderer of the masked layer. Its slot comes from the clothing
        // layer name, not from the layer name used for the shape above.
        if (mask) {
            const Slot slot = SlotByClothingName(layer.clothingLayerName);
            if (slot == Slot::None) continue;
            SlotData d = data(slot);
            auto it = d.table->find(*d.texture);
            if (it != d.table->end() && spr) spr->sprite = it->second;
        }
    }
}

// Switches to the next frame at the halfway point: offset 0.3 shows prevF and 0.5 shows nextF. A
// blank frame hides the object and skips its transform. A static frame is placed only while the
// layout is being initialised.
void MonkeyAnimController::SetSpriteToFrame(SpriteRenderer* spr, const DataLayerFrame& nextF,
                                            const DataLayerFrame& prevF, float offset, int zOrder,
                                            bool initializeLayout) {
    if (!spr || !spr->gameObject()) return;
    const DataLayerFrame& shown = offset < 0.5f ? prevF : nextF;
    GameObject* go = spr->gameObject();
    if (shown.isBlank) {
        go->SetActive(false);
        return;
    }
    go->SetActive(true);
    if (!spr->sprite || spr->sprite->name() != shown.graphic) {
        SpriteMask* mask = go->GetComponent<SpriteMask>();
        // The mask is made once, during layout, and this call assigns no picture. The sprites come
        // from the dressing pass.
        if (!mask && shown.clothingLayer && !shown.outline && initializeLayout) {
            // A fill shows its texture only inside the item's shape.
            spr->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
            mask = go->AddComponent<SpriteMask>();
            mask->isCustomRangeActive = true;
            mask->frontSortingOrder = 0;
            mask->backSortingOrder = -2;
        } else if ((monkey && shown.clothingLayer) || shown.outline) {
            // the dressing pass owns these layers
        } else if (AnimLibrary* lib = animLib.get()) {
            // A graphic missing from the library leaves the previous picture in place.
            auto it = lib->sprites.find(shown.graphic);
            if (it != lib->sprites.end()) {
                if (mask)
                    mask->sprite = it->second;
                else
                    spr->sprite = it->second;
            }
        }
    }
    if (initializeLayout || !shown.isStatic)
        SetTransformFrom(go->transform(), nextF, prevF, offset, zOrder, true, initializeLayout);
}

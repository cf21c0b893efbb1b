// The three character templates: the controller on the root, the player and its layer objects on a child
// placed so the figure stands centred on the root with its feet at the root's height, the parts from the
// character's atlas, its sounds, and a collider that background pieces feel the character by.
#include "characters/CharacterTemplates.h"

#include <utility>
#include <vector>

#include "animdata/first/TobbleLibraries.h"
#include "animdata/second_third/SecondThirdLibraries.h"
#include "characters/CharacterRigs.h"
#include "characters/MonkeyAnimController.h"
#include "characters/MonkeyController.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/log/Log.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Templates.h"

using namespace platform;

namespace characters {

std::string CharacterTemplateKey(Constants::GAME_CATEGORIES category) {
    switch (category) {
        case Constants::GAME_CATEGORIES::READING:
            return kTobbleTemplate;
        case Constants::GAME_CATEGORIES::MATH:
            return kQuennaTemplate;
        case Constants::GAME_CATEGORIES::MISC:
            return kFerrickTemplate;
        default:
            return {};
    }
}

std::string CharacterPartsKey(Constants::GAME_CATEGORIES category) {
    switch (category) {
        case Constants::GAME_CATEGORIES::READING:
            return std::string(rigs::Tobble().monkey) + "_parts";
        case Constants::GAME_CATEGORIES::MATH:
            return std::string(rigs::Quenna().monkey) + "_parts";
        case Constants::GAME_CATEGORIES::MISC:
            return std::string(rigs::Ferrick().monkey) + "_parts";
        default:
            return {};
    }
}

namespace {

constexpr float kStandingHeight = 3.4f;  // every character is shown about this tall

// The first character's master library names its clips by what they show; the reactions ask for these.
const std::vector<std::pair<std::string, std::string>> kTobbleClipNames = {
    {"animStand", "stand"},
    {"animSmile", "smile"},
    {"animOpenSmile", "open smile"},
    {"animYes", "yes"},
    {"animNo", "no"},
    {"animSideStand", "side stand"},
    {"animSideSmile", "side smile"},
    {"animSideOpenSmile", "side open smile"},
    {"animSideTake", "side take"},
    {"animJump", "side jump"},
    {"animRun", "run"},
};

AnimLibrary* AddTobbleLibraries(GameObject* figure) {
    AnimLibrary* master = figure->AddComponent<kw2021TobbleMasterAnimLibrary>();
    // The tweened set rides along with the template, built when first asked for; no reaction plays it.
    figure->AddComponent<kw2021tobblemasterAnimLibrary>();
    return master;
}

template <class Library>
AnimLibrary* AddLibrary(GameObject* figure) {
    return figure->AddComponent<Library>();
}

// What a character's template is made of: its standing figure (the atlas and sounds by its name, its
// size and place in its drawings' units) and the library that drives it.
struct Character {
    const rigs::Rig& rig;
    AnimLibrary* (*addLibrary)(GameObject* figure);
    const std::vector<std::pair<std::string, std::string>>* clipNames = nullptr;
};

GameObject* BuildCharacter(const Character& who, const std::string& key, Transform* parent) {
    const rigs::Rig& rig = who.rig;
    BuildBatch batch;
    GameObject* root = GameObject::Create(key, parent);
    GameObject* figure = GameObject::Create("Animation", root->transform());
    const float scale = kStandingHeight / rig.height;
    figure->transform()->SetLocalScale({scale, scale, 1});
    figure->transform()->SetLocalPosition({-rig.centerX * scale, -rig.feetY * scale, 0});

    AnimLibrary* lib = who.addLibrary(figure);
    lib->fps = 30;
    lib->animEditChoice = "None";
    lib->LoadAnimNames();
    lib->animEditChoice = "None";
    lib->LoadAnimData();

    auto* player = figure->AddComponent<MonkeyAnimController>();
    player->animLib = lib;
    if (who.clipNames) player->clipNames = *who.clipNames;
    const DataAnim& first = lib->anims.front();
    for (const DataLayer& layer : first.layers) {
        GameObject* part = GameObject::Create(layer.name, figure->transform());
        part->AddComponent<SpriteRenderer>();
        player->layerObjects.emplace_back(part);
    }

    GameObject* hit = GameObject::Create("MonkeyCollider", root->transform());
    hit->tag = kMonkeyColliderTag;
    auto* box = hit->AddComponent<BoxCollider2D>();
    box->size = {kStandingHeight * 0.55f, kStandingHeight};
    hit->transform()->SetLocalPosition({0, kStandingHeight / 2, 0});

    auto* monkey = root->AddComponent<MonkeyController>();
    monkey->thoughtBubblePrefab = kThoughtBubbleTemplate;

    // Parts and sounds arrive on a later frame; until then the figure has no sprites to show.
    Ref<AnimLibrary> libRef(lib);
    Ref<AnimController> playerRef(player);
    AssetCatalogue& cat = AssetCatalogue::Main();
    cat.LoadAtlas(std::string(rig.monkey) + "_parts",
                  [libRef, playerRef](std::shared_ptr<SpriteAtlas> atlas) {
                      AnimLibrary* l = libRef.get();
                      if (!l || !atlas) return;
                      for (const auto& s : atlas->GetSprites())
                          if (s) l->sprites[s->name()] = s;
                      // Every library of the figure draws from the same parts.
                      if (GameObject* owner = l->gameObject())
                          for (AnimLibrary* other : owner->GetComponents<AnimLibrary>())
                              if (other != l) other->sprites = l->sprites;
                      AnimController* p = playerRef.get();
                      if (p && !p->isPlaying) p->SetAnimStartFrame("animStand");
                  });
    Ref<MonkeyController> m(monkey);
    cat.LoadAudioClip(std::string(rig.monkey) + "_Chatter", [m](std::shared_ptr<AudioClip> c) {
        if (m) m->soundYes = c;
    });
    cat.LoadAudioClip("low_pop", [m](std::shared_ptr<AudioClip> c) {
        if (m) m->soundNo = c;
    });
    cat.LoadAudioClip("gallop castanets", [m](std::shared_ptr<AudioClip> c) {
        if (m) m->runLoop = c;
    });
    return root;
}

const TemplateRegistrar kTobble(kTobbleTemplate, [](Transform* parent) {
    return BuildCharacter({rigs::Tobble(), AddTobbleLibraries, &kTobbleClipNames}, kTobbleTemplate, parent);
});
const TemplateRegistrar kQuenna(kQuennaTemplate, [](Transform* parent) {
    return BuildCharacter({rigs::Quenna(), AddLibrary<kw2021QuennaMasterAnimLibrary>}, kQuennaTemplate,
                          parent);
});
const TemplateRegistrar kFerrick(kFerrickTemplate, [](Transform* parent) {
    return BuildCharacter({rigs::Ferrick(), AddLibrary<kw2021FERRICKMasterAnimLibraryNoTweens>},
                          kFerrickTemplate, parent);
});

}  // namespace
}  // namespace characters

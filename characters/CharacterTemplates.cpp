// The three character templates: the controller on the root, the player and its layer objects on a child
// placed so the figure stands centred on the root with its feet at the root's height, the parts from the
// character's atlas, its sounds, and a collider that background pieces feel the character by.
#include "characters/CharacterTemplates.h"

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

namespace {

constexpr float kStandingHeight = 3.4f;  // every character is shown about this tall

GameObject* BuildCharacter(const rigs::Rig& rig, const std::string& key, Transform* parent) {
    BuildBatch batch;
    GameObject* root = GameObject::Create(key, parent);
    GameObject* figure = GameObject::Create("Animation", root->transform());
    const float scale = kStandingHeight / rig.height;
    figure->transform()->SetLocalScale({scale, scale, 1});
    figure->transform()->SetLocalPosition({-rig.centerX * scale, -rig.feetY * scale, 0});

    auto* lib = figure->AddComponent<CharacterReactionAnimLibrary>();
    lib->rig = &rig;
    lib->fps = 30;
    lib->animEditChoice = "None";
    lib->LoadAnimNames();
    lib->animEditChoice = "None";
    lib->LoadAnimData();

    auto* player = figure->AddComponent<MonkeyAnimController>();
    player->animLib = lib;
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
    return BuildCharacter(rigs::Tobble(), kTobbleTemplate, parent);
});
const TemplateRegistrar kQuenna(kQuennaTemplate, [](Transform* parent) {
    return BuildCharacter(rigs::Quenna(), kQuennaTemplate, parent);
});
const TemplateRegistrar kFerrick(kFerrickTemplate, [](Transform* parent) {
    return BuildCharacter(rigs::Ferrick(), kFerrickTemplate, parent);
});

}  // namespace
}  // namespace characters

// Picture tiles: load by key, show, label and speak; the template.

#include "gamekit/GameTileSet.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/RandomUtil.h"
#include "gamekit/KitArt.h"
#include "gamekit/KitServices.h"
#include "gamekit/ParticlesGameTile.h"
#include "platform/log/Log.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Templates.h"

// Shows a picture found by key or handed over directly, and derives the spoken word from the
// picture's name. Both SetValue forms record the name in setObjName and end in ShowPicture, which
// scales the picture to the card; only the keyed form waits for a load. Since loads may finish out
// of order, setObjName also tells which request is current. GetLabel and PlayTileSound read that
// same name.
void GameTileSet::SetValue(const std::string& key, bool /*correct*/, Callback callback) {
    // The name is set before the load starts, because the callback compares its own key with it.
    // The newest request therefore wins, even when an older picture arrives last.
    setObjName = key;
    if (!kit::services().assetExists(key)) {
        platform::Log::Warning("Asset does not exist " + key);
        return;
    }
    kit::services().loadSprite(
        key, platform::BoundTo(this, [this, key, callback](std::shared_ptr<platform::Sprite> sprite) {
            // A later value replaced this one while it loaded: its picture is not wanted any more.
            if (!sprite || setObjName != key) return;
            ShowPicture(std::move(sprite));
            loadComplete = true;
            if (callback) callback();
        }));
}

void GameTileSet::SetValue(std::shared_ptr<platform::Sprite> s, bool /*correct*/, Callback callback) {
    if (!s) {
        platform::Log::Warning("GameTileSet given no picture on " + gameObject()->name);
        return;
    }
    // The name must be read before the next line moves the picture away.
    setObjName = s->name();
    ShowPicture(std::move(s));
    loadComplete = true;
    if (callback) callback();
}

void GameTileSet::ShowPicture(std::shared_ptr<platform::Sprite> sprite) {
    platform::SpriteRenderer* renderer = activeSprite.get();
    if (!renderer) return;
    const platform::Vector2 size = sprite ? sprite->size() : platform::Vector2(0, 0);
    const float longer = std::max(size.x, size.y);
    // With no fit set, or a picture without size, the scale stays as it is, which also avoids a
    // division by zero.
    if (pictureFit > 0.0f && longer > 0.0f) {
        // One factor for both axes keeps the proportions: a 3.1 by 2.0 picture with a fit of 1.55
        // gets 0.5 and shows at 1.55 by 1.0.
        const float s = pictureFit / longer;
        renderer->transform()->SetLocalScale(platform::Vector3(s, s, 1.0f));
    }
    renderer->sprite = std::move(sprite);
}

std::string GameTileSet::GetLabel() const {
    const std::string prefix = kWordPicturePrefix;
    if (setObjName.find(prefix) == std::string::npos) return setObjName;
    return setObjName.size() > prefix.size() ? setObjName.substr(prefix.size()) : std::string();
}

// Each call draws again, so a caller that needs the same colour twice must keep the result.
platform::Color GameTileSet::GetColor() const {
    const auto& colors = Constants::COLORS();
    auto it = colors.find(std::to_string(RandomUtil::RandomIntInRange(0, 5)));
    return it != colors.end() ? it->second : platform::Color::White();
}

void GameTileSet::PlayTileSound(const std::string& /*value*/) {
    // A fixed clip outranks the spoken label, and the value passed in is not used in either case.
    if (fixedSoundFile) {
        kit::services().playClip(fixedSoundFile, 1.0f);
        return;
    }
    const bool wordPicture = setObjName.find(kWordPicturePrefix) != std::string::npos;
    PlayVoiceKey(kit::services().voiceFileName(wordPicture ? GetLabel() : std::string()));
}

// ---- template: the picture on a white rounded card ----

namespace {
platform::GameObject* BuildGameTileSet(platform::Transform* parent) {
    platform::GameObject* root = kit::MakeTileBody("GameTileSet", parent, platform::Color::White());
    auto* tile = root->AddComponent<GameTileSet>();
    tile->activeSprite =
        kit::PictureChild(root->transform(), "Picture", "", platform::Vector3(0, 0.05f, 0), 1.0f, 1);
    // ShowPicture reads the fit when a picture is shown, so it must be set before the tile gets
    // its first value.
    tile->pictureFit = 1.55f;
    tile->particles = root->GetComponentInChildren<ParticlesGameTile>(true);
    return root;
}

const platform::TemplateRegistrar kSetTemplate("GameTileSet", BuildGameTileSet);
}  // namespace

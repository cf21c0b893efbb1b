#pragma once
// A one-layer figure whose clip frames each show their own sprite ("f<i>0000"), so a test reads the
// shown frame off the layer's renderer; played on the stepped clock.

#include <string>

#include "characters/AnimController.h"
#include "characters/AnimLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

namespace chartest {

inline std::string FrameSprite(int i) { return "f" + std::to_string(i) + "0000"; }

// Adds a clip of `frames` keyframes (sprites f0..f<n-1>) on layer 1, starting at timeline frame `first`.
inline void AddNumberedClip(AnimLibrary& lib, const std::string& name, int first, int frames) {
    lib.AddAnim(name, first);
    if (lib.anims.size() == 1)
        lib.AddLayer(1, "face", false, false, "");
    else
        lib.anims.back().AddLayer(1, "face", false, false, "");
    for (int i = 0; i < frames; ++i) {
        lib.AddFrame(first + i, name, 1, FrameSprite(i), 0, 0, 1, 1, 0);
        if (!lib.sprites.count(FrameSprite(i)))
            lib.sprites[FrameSprite(i)] =
                platform::Sprite::Create(platform::Texture::White(), {0.5f, 0.5f}, 100.0f, FrameSprite(i));
    }
}

struct Figure {
    platform::GameObject* root = nullptr;
    AnimLibrary* lib = nullptr;
    AnimController* player = nullptr;
    platform::SpriteRenderer* layer = nullptr;

    template <class Player = AnimController>
    static Figure Make(float fps = 30) {
        Figure f;
        f.root = platform::GameObject::Create("Figure");
        f.lib = f.root->AddComponent<AnimLibrary>();
        f.lib->animEditChoice = "None";
        f.lib->fps = fps;
        f.player = f.root->AddComponent<Player>();
        f.player->animLib = f.lib;
        platform::GameObject* layerObj = platform::GameObject::Create("face", f.root->transform());
        f.layer = layerObj->AddComponent<platform::SpriteRenderer>();
        f.player->layerObjects.emplace_back(layerObj);
        return f;
    }

    // The clip frame the layer shows, or -1 when it is hidden or shows nothing.
    int Shown() const {
        if (!layer->gameObject()->activeSelf() || !layer->sprite) return -1;
        const std::string& n = layer->sprite->name();
        return std::stoi(n.substr(1, n.size() - 5));
    }
};

}  // namespace chartest

// A game's drawn background.

#include "shell/GameBg.h"

#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"

namespace {
// Every sprite of the drawing, hidden ones too, so a drawing shown later is dimmed as well.
void FadeSpritesOf(platform::GameObject* drawing, float alpha) {
    if (!drawing) return;
    for (platform::SpriteRenderer* sprite :
         drawing->GetComponentsInChildren<platform::SpriteRenderer>(true)) {
        platform::Ref<platform::SpriteRenderer> ref(sprite);
        platform::Tween::To<float>([ref] { return ref ? ref->color.a : 0.0f; },
                                   [ref](float a) {
                                       if (ref) ref->color.a = a;
                                   },
                                   alpha, GameBg::kFadeSeconds)
            .SetTarget(sprite);
    }
}
}  // namespace

void GameBg::FadeDrawings() {
    FadeSpritesOf(leftObject.get(), kDimAlpha);
    FadeSpritesOf(rightObject.get(), kDimAlpha);
}

void GameBg::FadeInDrawings() {
    FadeSpritesOf(leftObject.get(), 1.0f);
    FadeSpritesOf(rightObject.get(), 1.0f);
}

// The full-screen wipe.

#include "shell/LoadWipeAnimator.h"

#include "core/EventManager.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"

float LoadWipeAnimator::GroupAlpha() const {
    if (settingsWiper) {
        if (auto* group = settingsWiper->GetComponent<platform::ui::CanvasGroup>()) return group->alpha();
    }
    return groupAlpha;
}

void LoadWipeAnimator::SetGroupAlpha(float alpha) {
    groupAlpha = alpha;
    if (settingsWiper) {
        if (auto* group = settingsWiper->GetComponent<platform::ui::CanvasGroup>()) group->SetAlpha(alpha);
    }
}

platform::Tween LoadWipeAnimator::FadeTo(float alpha, platform::Ease ease) {
    fade.Kill();
    platform::Ref<LoadWipeAnimator> self(this);
    fade = platform::Tween::To<float>([self] { return self ? self->GroupAlpha() : 0.0f; },
                                      [self](float a) {
                                          if (self) self->SetGroupAlpha(a);
                                      },
                                      alpha, kFadeSeconds)
               .SetEase(ease)
               .SetTarget(this);
    return fade;
}

platform::Tween LoadWipeAnimator::DOSettingsWipeEnter(std::function<void()> onComplete) {
    if (settingsWiper) settingsWiper->SetActive(true);
    return FadeTo(1.0f, platform::Ease::OutQuart).OnComplete([onComplete] {
        if (onComplete) onComplete();
    });
}

platform::Tween LoadWipeAnimator::DoSettingsWipeExit(bool announceScene) {
    platform::Ref<LoadWipeAnimator> self(this);
    return FadeTo(0.0f, platform::Ease::InQuart).OnComplete([self, announceScene] {
        if (!self) return;
        if (self->settingsWiper) self->settingsWiper->SetActive(false);
        if (announceScene && platform::SceneManager::ActiveSceneName() == "SceneGame") {
            if (EventManager* events = EventManager::instance()) events->TriggerGameSceneReady();
        }
    });
}

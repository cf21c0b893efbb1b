// The full-screen wipe.

#include "shell/LoadWipeAnimator.h"

#include "core/EventManager.h"
#include "platform/scene/Bound.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/LoadingPanelThrobber.h"
#include "shell/ShellUi.h"

// Fades a full-screen panel in before a scene change and out after it. Enter and exit both go
// through FadeTo, which keeps a single running fade and drives the opacity through GroupAlpha and
// SetGroupAlpha. The panel is active from the start of an enter to the end of an exit, so it takes
// taps during both fades.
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
    // The earlier fade must stop first, or an enter and an exit would both write the opacity. The
    // new one starts from the present value, so an exit begun at 0.4 goes down from 0.4.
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
    // The panel has to be active before the fade, or nothing would be drawn and taps would still
    // reach the screen beneath.
    if (settingsWiper) settingsWiper->SetActive(true);
    return FadeTo(1.0f, platform::Ease::OutQuart).OnComplete([onComplete] {
        if (onComplete) onComplete();
    });
}

platform::Tween LoadWipeAnimator::DoSettingsWipeExit(bool announceScene) {
    return FadeTo(0.0f, platform::Ease::InQuart).OnComplete(platform::BoundTo(this, [this, announceScene] {
        // At opacity 0 an active panel would be invisible yet still take taps, so it is switched
        // off.
        if (settingsWiper) settingsWiper->SetActive(false);
        // The scene name is read when the fade ends, so it is the scene then on screen that
        // counts.
        if (announceScene && platform::SceneManager::ActiveSceneName() == "SceneGame") {
            if (EventManager* events = EventManager::instance()) events->TriggerGameSceneReady();
        }
    }));
}

namespace {
// The wipe: a sky-blue panel over the whole screen with the wait ring in its middle; while shown it
// takes every tap, so nothing is pressed during a scene change.
platform::GameObject* BuildWipe(platform::Transform* parent) {
    platform::ui::RectTransform* root = ShellUi::Fill("LoadWipeAnimator", parent);
    auto* wipe = root->gameObject()->AddComponent<LoadWipeAnimator>();
    platform::ui::RectTransform* panel = ShellUi::Fill("SettingsWiper", root);
    ShellUi::Picture(panel->gameObject(), "", ShellUi::kLoaderSky);
    // Clear and inactive at first, so the first enter fades in from nothing.
    panel->gameObject()->AddComponent<platform::ui::CanvasGroup>()->SetAlpha(0.0f);
    LoadingPanelThrobber::Build(panel, {0.0f, 0.0f});
    panel->gameObject()->SetActive(false);
    wipe->settingsWiper = panel->gameObject();
    return root->gameObject();
}

const platform::TemplateRegistrar kWipe("LoadWipeAnimator", BuildWipe);
}  // namespace

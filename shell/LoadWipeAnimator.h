#pragma once
// The full-screen wipe that covers every scene change: a panel whose group opacity fades in and out.

#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

class LoadWipeAnimator : public platform::Component {
public:
    static constexpr float kFadeSeconds = 0.5f;

    platform::Ref<platform::GameObject> settingsWiper;

    // Shows the panel and covers the screen; onComplete (if given) once covered. Returns the fade.
    platform::Tween DOSettingsWipeEnter(std::function<void()> onComplete);
    // Uncovers, then hides the panel; in "SceneGame" it then raises GameSceneReady, unless the scene
    // change failed and the screen beneath was never left (announceScene false). Returns the fade, so a
    // caller can wait for it.
    platform::Tween DoSettingsWipeExit(bool announceScene = true);
    // The panel keeps its own colour.
    void SetColor(const std::string& /*color*/) {}

    // The panel's group opacity: 0 uncovered, 1 covered. Kept here too when the panel has no canvas group.
    float GroupAlpha() const;
    void SetGroupAlpha(float alpha);

private:
    platform::Tween FadeTo(float alpha, platform::Ease ease);

    float groupAlpha = 0.0f;
    platform::Tween fade;
};

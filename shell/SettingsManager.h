#pragma once
// The grown-ups area: switches its views (no player, player, progress, rename, support) and its tab
// looks, and leads back to the home screen. It lives with the scene.

#include "core/Singleton.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class SettingsManager : public Singleton<SettingsManager> {
public:
    platform::Ref<platform::GameObject> viewPlayerNoPlayers;
    platform::Ref<platform::GameObject> viewPlayer;
    platform::Ref<platform::GameObject> viewPlayerProgress;
    platform::Ref<platform::GameObject> viewPlayerChangeName;
    platform::Ref<platform::GameObject> viewSupport;
    platform::Ref<platform::GameObject> navPlayer, navPlayerActive;
    platform::Ref<platform::GameObject> navSupport, navSupportActive;
    platform::Ref<platform::GameObject> activeView;

    void SetActiveView(platform::GameObject* newView);
    void ResetNav();
    void GoPlayerView();
    void GoPlayerProgressView();
    void GoPlayerChangeNameView();
    void GoSupportView();
    void BackButtonHit();

protected:
    // Replaces the manager base step: this manager is not kept when the scene goes.
    void Awake() override;

private:
    void SelectPlayerTab();
    bool HasPlayers() const;
};

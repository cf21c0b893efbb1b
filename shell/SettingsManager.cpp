// The grown-ups area's view switch.

#include "shell/SettingsManager.h"

#include "core/GameManager.h"
#include "shell/HomeButton.h"
#include "shell/UserManager.h"

// Switches the grown-ups area between views by keeping one active object at a time and matching
// the tab looks to it. Awake hides the hub's back buttons and opens the player view. The routes to
// the player, progress and rename views fall back to the no-players view when no users exist, then
// mark the player tab. BackButtonHit uses the current view to choose between one step back and
// leaving for the splash screen.
void SettingsManager::Awake() {
    if (auto* hub = platform::FindObjectOfType<GameManager>(true)) {
        if (hub->backButton) hub->backButton->HideButtons();
    }
    GoPlayerView();
}

bool SettingsManager::HasPlayers() const {
    // instance() is reached only after a UserManager is found; without one the answer is false.
    UserManager* users = platform::FindObjectOfType<UserManager>(true) ? UserManager::instance() : nullptr;
    return users && users->HasUsers();
}

void SettingsManager::SetActiveView(platform::GameObject* newView) {
    // Hiding comes before showing so that passing the current view again leaves it visible, and
    // switches it off and on.
    if (activeView) activeView->SetActive(false);
    activeView = newView;
    if (newView) newView->SetActive(true);
}

void SettingsManager::ResetNav() {
    if (navPlayer) navPlayer->SetActive(true);
    if (navPlayerActive) navPlayerActive->SetActive(false);
    if (navSupport) navSupport->SetActive(true);
    if (navSupportActive) navSupportActive->SetActive(false);
}

void SettingsManager::SelectPlayerTab() {
    ResetNav();
    if (navPlayer) navPlayer->SetActive(false);
    if (navPlayerActive) navPlayerActive->SetActive(true);
}

void SettingsManager::GoPlayerView() {
    SetActiveView(HasPlayers() ? viewPlayer.get() : viewPlayerNoPlayers.get());
    SelectPlayerTab();
}

void SettingsManager::GoPlayerProgressView() {
    SetActiveView(HasPlayers() ? viewPlayerProgress.get() : viewPlayerNoPlayers.get());
    SelectPlayerTab();
}

void SettingsManager::GoPlayerChangeNameView() {
    SetActiveView(HasPlayers() ? viewPlayerChangeName.get() : viewPlayerNoPlayers.get());
    SelectPlayerTab();
}

void SettingsManager::GoSupportView() {
    SetActiveView(viewSupport.get());
    ResetNav();
    if (navSupport) navSupport->SetActive(false);
    if (navSupportActive) navSupportActive->SetActive(true);
}

void SettingsManager::BackButtonHit() {
    // Progress and rename return to the player view; any other state, including no active view,
    // leaves the area.
    const bool inner = activeView && (activeView == viewPlayerChangeName || activeView == viewPlayerProgress);
    if (inner) {
        GoPlayerView();
        return;
    }
    if (GameManager* hub = GameManager::instance()) hub->StartReturnToSplash();
}

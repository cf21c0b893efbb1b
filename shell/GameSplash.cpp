// The home screen.

#include "shell/GameSplash.h"

#include "core/AnimationUtil.h"
#include "core/GameManager.h"
#include "core/MusicManager.h"
#include "core/SoundManager.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/AddChildScreen.h"
#include "shell/ShellTemplates.h"

namespace {
// Quiet lookups: a home screen built without the kept managers (a test, a tool) still works.
template <class T>
T* Quiet() {
    // The type is looked up first, inactive objects included, and instance() is asked for only
    // when one is found. Callers therefore get null when the manager is absent and must test for
    // it.
    return platform::FindObjectOfType<T>(true) ? T::instance() : nullptr;
}
}  // namespace

// Reads the player list once to choose between two layouts: the big add button alone, or player
// buttons with the small add button and arrows. AddNewChild switches from the first to the second
// later without running this again.
void GameSplash::Awake() {
    activeChildButtons.clear();
    if (GameManager* hub = Quiet<GameManager>()) hub->splashScreen = this;
    if (SoundManager* sound = Quiet<SoundManager>()) sound->PlayOneShot("v_title_1", 1.0f);
    toggleActiveAll(homeMenuObjects, true);
    fadeInChildCanvasGroups(homeMenuObjects);
    UserManager* users = Quiet<UserManager>();
    // A missing user manager counts as having no players. The early return leaves
    // activeChildButtons empty, which the stepping methods below accept.
    if (!users || !users->HasUsers()) {
        if (addPlayerSmall) addPlayerSmall->SetActive(false);
        if (addPlayerBig) addPlayerBig->SetActive(true);
        if (nextArrow) nextArrow->SetActive(false);
        if (prevArrow) prevArrow->SetActive(false);
        return;
    }
    if (addPlayerSmall) addPlayerSmall->SetActive(true);
    if (addPlayerBig) addPlayerBig->SetActive(false);
    users->AddPlayerButtons(childButtonTemplate, childBtnParent.get(), activeChildButtons);
    viewingChild = 0;
    ShowArrows();
}

void GameSplash::Start() {
    GameManager* hub = Quiet<GameManager>();
    if (hub) {
        hub->HideBackButton();
        hub->RefreshContentScale();
    }
    if (MusicManager* music = Quiet<MusicManager>()) {
        // Music that is already playing is left alone, so coming back to this screen doesn't
        // restart the track.
        if (!music->IsMusicPlaying())
            music->PlayMusic(MusicManager::MUSIC_TRACKS::MAIN_THEME, MusicManager::MUSIC_VOL_LOUD);
    }
    // The topic screen's notebook pictures are made while the child chooses a player, not on the
    // screen after the tap.
    shelltemplates::PrepareNotebooks();
}

void GameSplash::ShowArrows() {
    // Stepping wraps round in both directions, so the arrows appear or vanish together: hidden for
    // one button, both shown for two.
    const bool several = activeChildButtons.size() > 1;
    if (nextArrow) nextArrow->SetActive(several);
    if (prevArrow) prevArrow->SetActive(several);
}

// Null entries are skipped but still take up an index. An index outside the list hides every
// button.
void GameSplash::ShowOnly(int index) {
    for (size_t i = 0; i < activeChildButtons.size(); ++i)
        if (activeChildButtons[i]) activeChildButtons[i]->SetActive(static_cast<int>(i) == index);
}

platform::GameObject* GameSplash::ShownButton() const {
    // Also covers the empty list: viewingChild 0 is not below size 0, so the result is null.
    if (viewingChild < 0 || viewingChild >= static_cast<int>(activeChildButtons.size())) return nullptr;
    return activeChildButtons[static_cast<size_t>(viewingChild)].get();
}

void GameSplash::NextClick() {
    const int count = static_cast<int>(activeChildButtons.size());
    // With no buttons the remainder below would divide by zero.
    if (count == 0) return;
    // Wraps past the end: with three buttons, index 2 gives 3 % 3 = 0.
    viewingChild = (viewingChild + 1) % count;
    ShowOnly(viewingChild);
    if (platform::GameObject* shown = ShownButton()) AnimationUtil::SmallPop(shown, 1.1f, 0.95f);
}

void GameSplash::PrevClick() {
    const int count = static_cast<int>(activeChildButtons.size());
    if (count == 0) return;
    // Adding count keeps the value from going negative, since -1 % 3 is -1 in C++. From index 0 of
    // three, (0 - 1 + 3) % 3 = 2, the last button.
    viewingChild = (viewingChild - 1 + count) % count;
    ShowOnly(viewingChild);
    if (platform::GameObject* shown = ShownButton()) AnimationUtil::SmallPop(shown, 1.1f, 0.95f);
}

void GameSplash::StartAddChild() {
    if (SoundManager* sound = Quiet<SoundManager>()) sound->PlayGenericClick();
    if (mainMenuContent) AnimationUtil::BasicFadeOut(mainMenuContent.get());
    if (addChildMenu) AnimationUtil::BasicFadeIn(addChildMenu.get());
}

void GameSplash::HideAddChild() {
    if (mainMenuContent) AnimationUtil::BasicFadeIn(mainMenuContent.get());
    if (addChildMenu) AnimationUtil::BasicFadeOut(addChildMenu.get());
}

void GameSplash::AddNewChild() {
    // An empty name ends here without a sound, and the add-player menu stays open.
    if (!childNameInput || childNameInput->text().empty()) return;
    if (SoundManager* sound = Quiet<SoundManager>()) sound->PlayGenericClick();
    UserManager* users = UserManager::instance();
    if (!users || !addChildScreen) return;
    users->AddUser(addChildScreen->newChildName, addChildScreen->newIconName, childButtonTemplate,
                   childBtnParent.get(), activeChildButtons);
    // The new button (first in the list) is the one shown, so the arrows step on from it.
    viewingChild = 0;
    ShowOnly(0);
    // For the first player this undoes the layout Awake chose for an empty list. For later players
    // it changes nothing.
    if (addPlayerSmall) addPlayerSmall->SetActive(true);
    if (addPlayerBig) addPlayerBig->SetActive(false);
    // Must follow AddUser, because the arrows depend on the new length of the list: they appear
    // when it grows from one to two.
    ShowArrows();
    HideAddChild();
    // Comes last because AddUser takes the name and icon from this same screen.
    addChildScreen->ClearData();
}

void GameSplash::StartOpenGrownups() {
    if (GameManager* hub = GameManager::instance()) hub->ShowParentMenu();
}

void GameSplash::toggleActiveAll(const std::vector<platform::Ref<platform::GameObject>>& objects,
                                 bool newState) {
    for (const auto& go : objects)
        if (go) go->SetActive(newState);
}

void GameSplash::fadeInChildCanvasGroups(const std::vector<platform::Ref<platform::GameObject>>& objects) {
    for (const auto& go : objects) {
        if (!go) continue;
        platform::Log::Info("fading in " + go->name);
        if (auto* group = go->GetComponent<platform::ui::CanvasGroup>()) group->SetAlpha(1.0f);
    }
}

// The views of the grown-ups area.

#include "shell/SettingsViews.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/MusicManager.h"
#include "core/RandomUtil.h"
#include "platform/log/Log.h"
#include "platform/scene/Bound.h"
#include "platform/storage/Settings.h"
#include "platform/ui/OpenURL.h"
#include "shell/GenConfirmationWindow.h"
#include "shell/SaveManager.h"
#include "shell/SettingsManager.h"
#include "shell/ShellUi.h"
#include "shell/UserManager.h"

namespace {
// Handles the actions of the grown-ups views: adding, choosing, muting, renaming and deleting
// players, emptying the sticker book, and opening support pages. The handlers work on the active
// user held by UserManager, which they fetch anew on each call. Mute, rename and test data change
// that user first and then call Save. Adding, renaming and deleting end by showing the player view
// again, which rebuilds its list from the saved users. Destructive actions go through the hub's
// dialog and run only from its callback.
UserManager* Users() { return UserManager::instance(); }

void Save() {
    if (SaveManager* saver = SaveManager::instance()) saver->DoSave();
}

void GoPlayerView() {
    if (SettingsManager* settings = SettingsManager::instance()) settings->GoPlayerView();
}

// The dialog belongs to the GameManager, so callers must handle null when either the hub or its
// window is absent.
GenConfirmationWindow* Dialog() {
    auto* hub = platform::FindObjectOfType<GameManager>(true);
    return hub ? hub->alertWindow.get() : nullptr;
}

MusicManager* Music() {
    return platform::FindObjectOfType<MusicManager>(true) ? MusicManager::instance() : nullptr;
}
}  // namespace

// ---- no player

void SettingsViewNoPlayer::AddPlayer() {
    const std::string typed = playerName ? playerName->text() : "";
    // Only a completely empty field is refused here; other input, even a lone space, goes on to
    // GetValidUsername.
    if (typed.empty()) {
        if (GenConfirmationWindow* dialog = Dialog())
            dialog->ShowConfirmation("Add Player: No Player Name", "You need to enter a child name first.",
                                     "Okay", "");
        return;
    }
    UserManager* users = Users();
    if (!users) return;
    users->AddUserStub(users->GetValidUsername(typed));
    if (playerName) playerName->SetText("");
    GoPlayerView();
}

// ---- player

void SettingsViewPlayer::OnEnable() {
    // While this is false OnPlayerSelectChange returns at once, so filling the list and setting
    // its value can't load a player halfway through. An early return below leaves it false.
    enableComplete = false;
    if (testDataButton) testDataButton->SetActive(ShellUi::DeveloperToolsOn());
    UserManager* users = Users();
    if (!playerSelect || !users) return;
    playerSelect->ClearOptions();
    std::vector<std::string> names;
    int activeIndex = 0;
    bool activeFound = false;
    for (size_t i = 0; i < users->savedUsers.size(); ++i) {
        const auto& u = users->savedUsers[i];
        // A null entry still adds an empty name, keeping list positions equal to savedUsers
        // positions. Skipping it would make activeIndex point at the wrong row.
        names.push_back(u ? u->uName : "");
        if (u && u == users->activeUser) {
            activeIndex = static_cast<int>(i);
            activeFound = true;
        }
    }
    playerSelect->AddOptions(names);
    playerSelect->SetValue(activeIndex);
    playerSelect->RefreshShownValue();
    enableComplete = true;
    // When no saved user is the active one, activeIndex is still 0, and the handler is called
    // directly to load the first row. If the active user is third of three, the index is 2 and
    // only the mute buttons need refreshing.
    if (!activeFound)
        OnPlayerSelectChange();
    else
        ShowMuteState();
}

void SettingsViewPlayer::ShowMuteState() {
    UserManager* users = Users();
    // Without an active user the state counts as not muted.
    const bool muted = users && users->activeUser && users->activeUser->musicMuted == 1;
    if (muteButtonOff) muteButtonOff->SetActive(!muted);
    if (muteButtonOn) muteButtonOn->SetActive(muted);
}

void SettingsViewPlayer::OnPlayerSelectChange() {
    if (!enableComplete || !playerSelect) return;
    UserManager* users = Users();
    if (!users) return;
    // An index outside the options yields an empty name instead of an out-of-range read, and the
    // name must then pass UserExists before anything is loaded.
    const int index = playerSelect->value();
    const std::string name = index >= 0 && index < static_cast<int>(playerSelect->options.size())
                                 ? playerSelect->options[static_cast<size_t>(index)].text
                                 : std::string();
    if (!users->UserExists(name)) {
        platform::Log::Error("User does not exist : " + name);
        return;
    }
    users->LoadUser(name);
    if (!users->activeUser) {
        platform::Log::Error("Player " + name + " could not be made active");
        return;
    }
    // The chosen name once: the active player is that player, so naming both printed it twice.
    platform::Log::Info("CHANGING PLAYER SELECTED TO " + users->activeUser->uName);
    // The mute flag belongs to the player, so a change of player refreshes the buttons and starts
    // or stops the music to match.
    ShowMuteState();
    if (MusicManager* music = Music()) {
        if (users->activeUser->musicMuted == 1)
            music->StopMusic();
        else
            music->PlayMusic(MusicManager::MUSIC_TRACKS::MAIN_THEME, MusicManager::MUSIC_VOL_LOUD);
    }
}

void SettingsViewPlayer::ToggleMusicMute() {
    UserManager* users = Users();
    if (!users || !users->activeUser) {
        platform::Log::Warning("No active player whose music to switch");
        return;
    }
    UserData& user = *users->activeUser;
    if (user.musicMuted == 1) {
        platform::Log::Info("toggling off mute");
        // The flag changes even when no MusicManager is found; the choice is then still shown and
        // saved, and takes effect on the music when the player is next selected.
        user.musicMuted = 0;
        if (MusicManager* music = Music())
            music->PlayMusic(MusicManager::MUSIC_TRACKS::MAIN_THEME, MusicManager::MUSIC_VOL_LOUD);
    } else {
        platform::Log::Info("toggling on mute");
        user.musicMuted = 1;
        if (MusicManager* music = Music()) music->StopMusic();
    }
    ShowMuteState();
    Save();
}

void SettingsViewPlayer::ResetStickerBook() {
    GenConfirmationWindow* dialog = Dialog();
    if (!dialog) return;
    // Nothing is deleted here. Accepting calls ConfirmDeleteStickers, bound to this view, while
    // cancelling has no callback.
    dialog->ShowConfirmation(
        "Permanently Delete All Stickers?",
        "This will empty the player's sticker book, are you sure you want to delete all the stickers? This "
        "can "
        "not be undone.",
        "Delete Stickers", "Cancel", platform::BoundTo(this, &SettingsViewPlayer::ConfirmDeleteStickers),
        nullptr, GenConfirmationWindow::AcceptLook::Destructive);
}

void SettingsViewPlayer::ConfirmDeleteStickers() {
    if (UserManager* users = Users()) users->EmptyStickerBook();
}

void SettingsViewPlayer::DeletePlayer() {
    GenConfirmationWindow* dialog = Dialog();
    if (!dialog) return;
    // The dialog names no player: ConfirmDeletePlayer removes whoever is active at the moment of
    // accepting.
    dialog->ShowConfirmation(
        "Permanently Delete Player?",
        "This will erase the player account and all progress, are you sure? This can not be undone.",
        "Delete Player", "Cancel", platform::BoundTo(this, &SettingsViewPlayer::ConfirmDeletePlayer), nullptr,
        GenConfirmationWindow::AcceptLook::Destructive);
}

void SettingsViewPlayer::ConfirmDeletePlayer() {
    if (UserManager* users = Users()) users->DeleteActiveUser();
    // Shown again, the view fills its list anew and makes the first player active.
    GoPlayerView();
}

void SettingsViewPlayer::DebugGenerateTestData() {
    if (!ShellUi::DeveloperToolsOn()) {
        platform::Log::Warning("Test data is a developer tool; it is off in these settings");
        return;
    }
    UserManager* users = Users();
    if (!users || !users->activeUser) return;
    users->DebugZeroPlayTimes();
    using K = Constants::KNACK_CATEGORIES;
    using G = Constants::GAME_CATEGORIES;
    // The order matters, because the loop picks each topic from the position in this array, and
    // its bound of 13 must equal the array's length. EXEC_FUNCTION stands twice and so gets two
    // rounds of updates.
    const K skills[] = {K::LETTER_FORM,   K::LETTER_RECOG,   K::READING, K::NUMBER_RECOG,
                        K::COUNTING,      K::PATTERNS,       K::MATH,    K::ORDERING,
                        K::SPATIAL_LOGIC, K::CLASSIFICATION, K::SHAPES,  K::EXEC_FUNCTION,
                        K::EXEC_FUNCTION};
    EventManager* events =
        platform::FindObjectOfType<EventManager>(true) ? EventManager::instance() : nullptr;
    for (int i = 0; i < 13; ++i) {
        // Positions 0 to 3 count as READING, 4 to 7 as MATH and 8 to 12 as MISC.
        const G topic = i < 4 ? G::READING : (i < 8 ? G::MATH : G::MISC);
        users->UpdatePlayTimes(topic, skills[i], skills[i], RandomUtil::RandomIntInRange(120, 900));
        // Scores are sent only if something listens to the event; play times are updated either
        // way. The amount can be negative, so a skill may also go down.
        if (events && events->UpdateKnackValue.Count() > 0)
            events->TriggerUpdateKnackValue(skills[i],
                                            static_cast<float>(RandomUtil::RandomIntInRange(-10, 30)));
    }
    Save();
}

// ---- rename

void SettingViewChangePlayerName::OnEnable() {
    UserManager* users = Users();
    if (nameField) nameField->SetText(users && users->activeUser ? users->activeUser->uName : "");
}

void SettingViewChangePlayerName::SaveNewUserName() {
    UserManager* users = Users();
    if (!users || !users->activeUser) {
        platform::Log::Error("NO ACTIVE USER TO CHANGE");
    } else {
        const std::string typed = nameField ? nameField->text() : "";
        // The player's own name is not taken by itself: saving it unchanged keeps it.
        const std::string name = users->GetValidUsername(typed, users->activeUser.get());
        platform::Log::Info("Setting new username " + name + " f rom " + typed);
        // The name is changed in place on the active user, before Save, so that the save includes
        // it.
        users->activeUser->uName = name;
        Save();
    }
    // Reached with or without an active user, so the rename view closes in both cases.
    GoPlayerView();
}

// ---- support

void SettingsViewSupport::Open(const char* setting, const char* what) {
    // The address comes from the settings at each click. An empty one and one that isn't a web
    // link are logged separately, and in both cases nothing opens.
    const std::string url = platform::Settings::GetString(setting, "");
    if (url.empty()) {
        platform::Log::Warning(std::string("No ") + what + " address is set (setting " + setting + ")");
        return;
    }
    if (!platform::IsWebURL(url)) {
        platform::Log::Warning(std::string("The ") + what + " address is not a web link: " + url);
        return;
    }
    platform::OpenURL(url);
}

void SettingsViewSupport::ShowSetButtons() {
    // This is the same IsWebURL test that Open applies, so a button is shown only for an address
    // that Open would accept.
    const bool support = platform::IsWebURL(platform::Settings::GetString(kSupportSetting, ""));
    const bool privacy = platform::IsWebURL(platform::Settings::GetString(kPrivacySetting, ""));
    if (supportButton) supportButton->SetActive(support);
    if (privacyButton) privacyButton->SetActive(privacy);
    // The note appears only when both addresses fail. With a valid support page and no privacy
    // page, the support button shows alone, without the note.
    if (noPagesNote) noPagesNote->SetActive(!support && !privacy);
}

void SettingsViewSupport::GoSupport() { Open(kSupportSetting, "support page"); }

void SettingsViewSupport::GoPrivacy() { Open(kPrivacySetting, "privacy page"); }

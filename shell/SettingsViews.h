#pragma once
// The views of the grown-ups area: adding a first player, choosing a player (music switch, empty
// sticker book, delete, developer test data), renaming, and the support links.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"

class SettingsViewNoPlayer : public platform::Component {
public:
    platform::Ref<platform::ui::InputField> playerName;

    void AddPlayer();
};

class SettingsViewPlayer : public platform::Component {
public:
    platform::Ref<platform::ui::Dropdown> playerSelect;
    platform::Ref<platform::GameObject> muteButtonOff;   // shown while the player's music is on
    platform::Ref<platform::GameObject> muteButtonOn;    // shown while it is off
    platform::Ref<platform::GameObject> testDataButton;  // developer tools only
    bool enableComplete = false;

    void OnPlayerSelectChange();
    void ToggleMusicMute();
    void ResetStickerBook();
    void ConfirmDeleteStickers();
    void DeletePlayer();
    void ConfirmDeletePlayer();
    void DebugGenerateTestData();

protected:
    void OnEnable() override;

private:
    void ShowMuteState();
};

class SettingViewChangePlayerName : public platform::Component {
public:
    platform::Ref<platform::ui::InputField> nameField;

    void SaveNewUserName();

protected:
    void OnEnable() override;
};

class SettingsViewSupport : public platform::Component {
public:
    // Settings holding the link addresses; no address is set unless the app's settings give one.
    static constexpr const char* kSupportSetting = "SupportPageURL";
    static constexpr const char* kPrivacySetting = "PrivacyPageURL";

    platform::Ref<platform::GameObject> supportButton;
    platform::Ref<platform::GameObject> privacyButton;
    platform::Ref<platform::GameObject> noPagesNote;  // shown when neither address is set

    void GoSupport();
    void GoPrivacy();
    // A button shows only while its address is a web link; a button that does nothing helps no parent.
    void ShowSetButtons();

protected:
    void OnEnable() override { ShowSetButtons(); }

private:
    static void Open(const char* setting, const char* what);
};

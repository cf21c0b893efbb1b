// The grown-ups area without taps: the first player from the no-player view, the views the back
// button leads to, renaming rules, the developer test data, and the support links.

#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/OpenURL.h"
#include "platform/ui/RectTransform.h"
#include "shell/GenConfirmationWindow.h"
#include "shell/PlayerNameRule.h"
#include "shell/SaveManager.h"
#include "shell/SettingsManager.h"
#include "shell/SettingsViews.h"
#include "shell/ShellUi.h"
#include "support/ManagerRig.h"
#include "support/TestEngine.h"

namespace {

// Drives the settings scene by calling its manager and view methods directly, then checks the
// result in the user list, the alert window, the log and the active view. SetUp builds the save
// manager and alert window that live outside the scene, and Open loads the scene and fills the
// settings pointer, so it has to run before a test touches a view. Tests that start with players
// add them before Open. Tests that write a stored setting delete its key at the end.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        save = rig.managers->AddComponent<SaveManager>();
        save->InitAndLoad();
        auto* canvas = platform::GameObject::CreateWithTransform<platform::ui::RectTransform>("Kept");
        canvas->AddComponent<platform::ui::Canvas>();
        // Open loads another scene, and the alert window hangs under this canvas. Without this
        // call the window would go with the old scene and the hub would have nothing to show.
        platform::DontDestroyOnLoad(canvas);
        rig.hub->alertWindow =
            platform::Templates::Instantiate(GenConfirmationWindow::kTemplate, canvas->transform())
                ->GetComponent<GenConfirmationWindow>();
    }
    // The ASSERT macros need a function returning void, so the manager is handed over through the
    // field and not as a return value.
    void Open() {
        ASSERT_TRUE(platform::SceneManager::LoadScene("SceneSettings"));
        engine.Step();
        engine.Step();
        settings = SettingsManager::instance();
        ASSERT_NE(settings, nullptr);
    }
    template <class T>
    T* ViewOf(const platform::Ref<platform::GameObject>& view) {
        return view->GetComponent<T>();
    }

    // Declared before the rig, so the engine is built first and destroyed last, and exists for the
    // rig's whole life.
    testing_support::TestEngine engine;
    testing_support::ManagerRig rig;
    SaveManager* save = nullptr;
    // Null until Open has loaded the scene.
    SettingsManager* settings = nullptr;
};

// An empty name is refused with a notice and adds nobody, while a name made only of asterisks is
// accepted but stored as "Player".
TEST_F(SettingsTest, TheFirstPlayerComesFromTheNoPlayerView) {
    Open();
    EXPECT_EQ(settings->activeView, settings->viewPlayerNoPlayers);
    EXPECT_TRUE(settings->navPlayerActive->activeSelf());
    auto* noPlayer = ViewOf<SettingsViewNoPlayer>(settings->viewPlayerNoPlayers);
    noPlayer->AddPlayer();
    EXPECT_TRUE(rig.hub->alertWindow->IsShowing());
    EXPECT_EQ(rig.hub->alertWindow->titleText->text, "Add Player: No Player Name");
    // Accepting the notice only dismisses it: the list has to be still empty afterwards.
    rig.hub->alertWindow->AcceptHit();
    EXPECT_FALSE(rig.users->HasUsers());
    noPlayer->playerName->SetText("***");
    noPlayer->AddPlayer();
    ASSERT_EQ(rig.users->savedUsers.size(), 1u);
    EXPECT_EQ(rig.users->savedUsers[0]->uName, "Player");
    EXPECT_EQ(rig.users->savedUsers[0]->uIcon, "");
    EXPECT_EQ(settings->activeView, settings->viewPlayer);
    EXPECT_EQ(rig.users->activeUser, rig.users->savedUsers[0]);  // the list made the first one active
}

// Back has two outcomes: from the progress and change-name views it returns to the player view
// without a wipe, from the support view it starts the wipe that leads home.
TEST_F(SettingsTest, BackFromTheInnerViewsLeadsToThePlayerView) {
    rig.users->AddUserStub("Ada");
    Open();
    for (int inner = 0; inner < 2; ++inner) {
        if (inner == 0)
            settings->GoPlayerProgressView();
        else
            settings->GoPlayerChangeNameView();
        EXPECT_NE(settings->activeView, settings->viewPlayer);
        settings->BackButtonHit();
        EXPECT_EQ(settings->activeView, settings->viewPlayer);
        EXPECT_FALSE(rig.hub->IsWiping());
    }
    settings->GoSupportView();
    EXPECT_TRUE(settings->navSupportActive->activeSelf());
    EXPECT_FALSE(settings->navPlayerActive->activeSelf());
    settings->BackButtonHit();
    EXPECT_TRUE(rig.hub->IsWiping());  // home
}

TEST_F(SettingsTest, RenamingKeepsThePlaceAndEverythingElse) {
    rig.users->AddUserStub("Ann");
    auto bo = rig.users->AddUserStub("Bo");
    // Bo gets a sticker count and a score so that a rename that rebuilt the user, and did not just
    // change the name, would show up as lost data.
    bo->stickerStash["swm"] = 2;
    bo->knackScores[3] = 12.5f;
    rig.users->LoadUser("Bo");
    Open();
    settings->GoPlayerChangeNameView();
    auto* rename = ViewOf<SettingViewChangePlayerName>(settings->viewPlayerChangeName);
    EXPECT_EQ(rename->nameField->text(), "Bo");
    rename->SaveNewUserName();  // unchanged: stays "Bo"
    EXPECT_EQ(bo->uName, "Bo");
    settings->GoPlayerChangeNameView();
    // "Ann" belongs to the player at index 0, so Bo's new name gets a number appended and becomes
    // "Ann1".
    rename->nameField->SetText("Ann");
    rename->SaveNewUserName();  // taken by the other player
    EXPECT_EQ(bo->uName, "Ann1");
    // Bo was added second and has to stay at index 1, as the same user and not a copy.
    EXPECT_EQ(rig.users->savedUsers[1], bo);
    EXPECT_EQ(bo->stickerStash.at("swm"), 2);
    EXPECT_EQ(settings->activeView, settings->viewPlayer);
    // With no active user the save has nothing to rename and must report that in the log.
    rig.users->activeUser.reset();
    rename->SaveNewUserName();
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Error, "NO ACTIVE USER TO CHANGE"));
}

TEST_F(SettingsTest, DeletingAsksWithARedButtonUnderACorrectlySpeltTitle) {
    rig.users->AddUserStub("Ada");
    Open();
    GenConfirmationWindow* dialog = rig.hub->alertWindow.get();
    // Red means the red channel beats both green and blue by more than 0.3. A colour of 0.9, 0.3,
    // 0.3 counts, while white or any grey does not, since its channels are equal.
    auto red = [](const platform::Ref<platform::GameObject>& button) {
        const platform::Color c = button->GetComponent<platform::ui::Image>()->color();
        return c.r > c.g + 0.3f && c.r > c.b + 0.3f;
    };
    auto* player = ViewOf<SettingsViewPlayer>(settings->viewPlayer);
    const struct {
        // A pointer to member lets one loop put both delete requests through the same checks.
        void (SettingsViewPlayer::*ask)();
        const char* title;
        const char* accept;
    } cases[] = {
        {&SettingsViewPlayer::ResetStickerBook, "Permanently Delete All Stickers?", "Delete Stickers"},
        {&SettingsViewPlayer::DeletePlayer, "Permanently Delete Player?", "Delete Player"},
    };
    for (const auto& c : cases) {
        (player->*c.ask)();
        ASSERT_TRUE(dialog->IsShowing()) << c.title;
        EXPECT_EQ(dialog->titleText->text, c.title);
        EXPECT_EQ(ShellUi::LabelOf(dialog->AcceptButton.get())->text, c.accept);
        EXPECT_TRUE(red(dialog->AcceptButton)) << c.accept;
        EXPECT_FALSE(red(dialog->RejectButton)) << "Cancel";
        // Rejecting closes the window before the next case asks, and leaves the data alone: the
        // player count after the loop proves that the delete was not carried out.
        dialog->RejectHit();
    }
    EXPECT_EQ(rig.users->savedUsers.size(), 1u);
    // A notice asked next is not dressed as a warning.
    ViewOf<SettingsViewNoPlayer>(settings->viewPlayerNoPlayers)->AddPlayer();
    ASSERT_TRUE(dialog->IsShowing());
    // The same window and accept button served the two warnings, so label and colour both have to
    // be set again for each question, or the notice would keep the red "Delete Player" look.
    EXPECT_EQ(ShellUi::LabelOf(dialog->AcceptButton.get())->text, "Okay");
    EXPECT_FALSE(red(dialog->AcceptButton));
}

TEST_F(SettingsTest, ANameFieldStopsAtTheLimitAndKeepsALongNameInside) {
    rig.users->AddUserStub("Ada");
    Open();
    platform::ui::InputField* fields[] = {
        ViewOf<SettingViewChangePlayerName>(settings->viewPlayerChangeName)->nameField.get(),
        ViewOf<SettingsViewNoPlayer>(settings->viewPlayerNoPlayers)->playerName.get(),
    };
    for (platform::ui::InputField* field : fields) {
        ASSERT_NE(field, nullptr);
        // The count of 20 has to stay above kMaxPlayerNameLength, or the field would have nothing
        // to cut.
        field->SetText(std::string(20, 'W'));  // the widest letter, past the limit
        EXPECT_EQ(field->text(), std::string(kMaxPlayerNameLength, 'W'));
        platform::ui::Text* shown = field->textComponent.get();
        ASSERT_NE(shown, nullptr);
        const float inkWidth = shown->textBounds().size().x;
        // transform() gives the base type, and the box width is read from the RectTransform.
        auto* box = dynamic_cast<platform::ui::RectTransform*>(shown->transform());
        ASSERT_NE(box, nullptr);
        // A text that was never laid out would have zero width and fit any box, so the upper bound
        // means something only together with this check.
        EXPECT_GT(inkWidth, 0.0f);
        EXPECT_LE(inkWidth, box->rect().width) << field->gameObject()->name;
    }
}

TEST_F(SettingsTest, ChoosingAPlayerNamesThemOnce) {
    rig.users->AddUserStub("Ann");
    rig.users->AddUserStub("Mia");
    rig.users->LoadUser("Ann");
    Open();
    auto* player = ViewOf<SettingsViewPlayer>(settings->viewPlayer);
    // Sets the dropdown to the second player, Mia, without raising its change event, so the
    // handler runs once, from the direct call below.
    player->playerSelect->SetValueWithoutNotify(1);
    player->OnPlayerSelectChange();
    EXPECT_EQ(rig.users->activeUser->uName, "Mia");
    EXPECT_TRUE(engine.log().Contains("CHANGING PLAYER SELECTED TO Mia"));
    EXPECT_FALSE(engine.log().Contains("Mia Mia"));
}

TEST_F(SettingsTest, TestDataIsADeveloperTool) {
    rig.users->AddUserStub("Ada");
    Open();
    auto* player = ViewOf<SettingsViewPlayer>(settings->viewPlayer);
    EXPECT_FALSE(player->testDataButton->activeSelf());
    player->DebugGenerateTestData();
    // Hiding the button is not the only guard: the generator itself does nothing while the setting
    // is off, even when called directly.
    EXPECT_TRUE(rig.users->activeUser->knackTimeSpent.empty());
    platform::Settings::SetInt(ShellUi::kDeveloperToolsSetting, 1);
    settings->GoSupportView();
    settings->GoPlayerView();  // shown again, the view reads the setting again
    EXPECT_TRUE(player->testDataButton->activeSelf());
    player->DebugGenerateTestData();
    const UserData& ada = *rig.users->activeUser;
    EXPECT_EQ(ada.knackTimeSpent.size(), 12u);
    for (const auto& [skill, seconds] : ada.knackTimeSpent) {
        // EXEC_FUNCTION collects four amounts of 120 to 899 seconds and the other skills two, so
        // its total lies between 480 and 3596 and theirs between 240 and 1798.
        const int once = skill == static_cast<int>(Constants::KNACK_CATEGORIES::EXEC_FUNCTION) ? 4 : 2;
        EXPECT_GE(seconds, 120 * once) << skill;
        EXPECT_LE(seconds, 899 * once) << skill;
    }
    EXPECT_EQ(ada.knackScores.size(), 12u);  // the knack manager heard every change
    platform::Settings::DeleteKey(ShellUi::kDeveloperToolsSetting);
}

TEST_F(SettingsTest, SupportLinksAreWebAddressesFromTheSettings) {
    Open();
    auto* support = ViewOf<SettingsViewSupport>(settings->viewSupport);
    support->GoSupport();
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Warning, "No support page address is set"));
    // A file address is set but is not a web link, so it is refused with a different warning from
    // the one for a missing address.
    platform::Settings::SetString(SettingsViewSupport::kPrivacySetting, "file:///etc/passwd");
    support->GoPrivacy();
    EXPECT_TRUE(engine.log().Contains(platform::LogLevel::Warning, "not a web link"));
    // Checked before the valid link is tried, so an OpenURL entry found here would come from one
    // of the refused calls above.
    EXPECT_FALSE(engine.log().Contains("OpenURL"));
    platform::Settings::SetString(SettingsViewSupport::kSupportSetting, "https://help.example.org/kids");
    support->GoSupport();
    EXPECT_TRUE(engine.log().Contains("https://help.example.org/kids"));
    platform::Settings::DeleteKey(SettingsViewSupport::kSupportSetting);
    platform::Settings::DeleteKey(SettingsViewSupport::kPrivacySetting);
}

// Each button depends on its own address alone, and the note appears just when both buttons are
// hidden. The row with a file address shows that a refused address hides its button.
TEST_F(SettingsTest, OnlyTheLinksWithAnAddressShowAButton) {
    const struct {
        const char* support;
        const char* privacy;
        bool supportShown, privacyShown, noteShown;
    } cases[] = {
        {"", "", false, false, true},
        {"https://help.example.org", "", true, false, false},
        {"", "https://example.org/privacy", false, true, false},
        {"file:///etc/passwd", "https://example.org/privacy", false, true, false},
        {"https://help.example.org", "https://example.org/privacy", true, true, false},
    };
    Open();
    for (const auto& c : cases) {
        // Adds the pair of addresses to any failure message, since the checks below are the same
        // lines for every row.
        SCOPED_TRACE(std::string(c.support) + " | " + c.privacy);
        platform::Settings::SetString(SettingsViewSupport::kSupportSetting, c.support);
        platform::Settings::SetString(SettingsViewSupport::kPrivacySetting, c.privacy);
        // From the second pass on the support view is already active, so it has to be left first
        // for the next call to show it anew.
        settings->GoPlayerView();
        settings->GoSupportView();  // shown again, the view reads the settings again
        auto* support = ViewOf<SettingsViewSupport>(settings->viewSupport);
        EXPECT_EQ(support->supportButton->activeSelf(), c.supportShown);
        EXPECT_EQ(support->privacyButton->activeSelf(), c.privacyShown);
        EXPECT_EQ(support->noPagesNote->activeSelf(), c.noteShown);
    }
    platform::Settings::DeleteKey(SettingsViewSupport::kSupportSetting);
    platform::Settings::DeleteKey(SettingsViewSupport::kPrivacySetting);
}

}  // namespace

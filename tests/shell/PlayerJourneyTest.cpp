// A grown-up and a child through the real screens, headless, by taps: add a player with a name and a
// fruit, add a second, step between them, tap one and reach the game scene, come back, pass the age
// gate, rename, switch the music off, look at the progress, delete both players. The save file is
// read back after every step. Set SHELL_SCREENSHOT_DIR to keep a picture of each screen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/GameManager.h"
#include "platform/assets/AssetCatalogue.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SaveWriter.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/AddChildScreen.h"
#include "shell/AgeChecker.h"
#include "shell/ChildButton.h"
#include "shell/GameSplash.h"
#include "shell/GenConfirmationWindow.h"
#include "shell/HomeButton.h"
#include "shell/IconSelectButton.h"
#include "shell/SaveFileFormat.h"
#include "shell/SaveManager.h"
#include "shell/SettingsManager.h"
#include "shell/SettingsViews.h"
#include "shell/UserManager.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using platform::GameObject;

// Runs the real scenes against the default asset pack with a window that needs no display. The
// helpers act as the player's finger and keyboard, move the clock, and read the save file back
// from disk, so a check on Saved covers what was written and not just what is in memory.
class PlayerJourney : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here keeps the test body from running, but TearDown still runs. The window is
        // then still null, which is harmless because only Step and Shot use it.
        if (!fs::exists(fs::path(GAME_PACK_DIR) / "catalogue.json")) GTEST_SKIP() << "no default asset pack";
        platform::AssetCatalogue::Main().SetPackDir(GAME_PACK_DIR);
        window = platform::CreateHeadlessWindow({});
        // A fixed day keeps the age gate's answer the same whenever the test is run.
        AgeChecker::SetDateSource([] { return AgeChecker::LocalDate{2024, 6, 15}; });
    }
    // The date source belongs to the class, not to an object, so it would outlast this test if it
    // were not cleared.
    void TearDown() override { AgeChecker::SetDateSource(nullptr); }

    // One frame. Waiting for the asset worker first means pictures asked for earlier are ready
    // before the frame runs, so results don't depend on how fast the disk is. Present comes last
    // because it takes the frame that the engine step has just produced.
    void Step() {
        platform::AssetCatalogue::Main().WaitForWorker();
        engine.Step();
        window->Present(platform::RenderSystem::CurrentFrame());
    }
    void Advance(float seconds) {
        // The small allowance stops rounding from leaving the clock a hair short of the end, which
        // would cost one frame too many. Only whole frames are run, so the clock may pass the end
        // by part of a frame.
        const double end = platform::Time::timeAsDouble() + seconds - 1e-6;
        while (platform::Time::timeAsDouble() < end) Step();
    }
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const double end = platform::Time::timeAsDouble() + seconds;
        // The condition is tested before the clock. One that already holds costs no frame, and one
        // that comes true on the very last step still counts. Running out of time only returns
        // false, so callers wrap the call in an assert.
        while (!done()) {
            if (platform::Time::timeAsDouble() >= end) return false;
            Step();
        }
        return true;
    }
    static std::string Scene() { return platform::SceneManager::ActiveSceneName(); }

    // A finger down and up on the middle of a screen element, as a child taps it.
    void Tap(GameObject* target) {
        // A failed assert leaves only this helper. The test that called it carries on with the
        // failure recorded.
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->activeInHierarchy()) << target->name;
        auto* rt = dynamic_cast<platform::ui::RectTransform*>(target->transform());
        ASSERT_NE(rt, nullptr) << target->name;
        platform::Vector3 c[4];
        rt->GetWorldCorners(c);
        // Opposite corners averaged give the middle wherever the pivot is: corners (0, 0) and
        // (100, 40) give (50, 20).
        const platform::Vector3 mid = (c[0] + c[2]) * 0.5f;
        auto* canvas = target->GetComponentInParent<platform::ui::Canvas>(true);
        ASSERT_NE(canvas, nullptr);
        // The nearest canvas may be nested inside another, so the root canvas does the conversion
        // to screen coordinates.
        platform::ScriptedInput::TapScreen(canvas->rootCanvas()->WorldToScreen(mid), 2);
        Advance(0.1f);
    }
    // The name is looked up at the moment of the call, so one name can serve on several screens:
    // "Back" is tapped on the add-player screen, the progress view and the view without players.
    void Tap(const std::string& name) {
        GameObject* go = platform::FindGameObject(name);
        ASSERT_NE(go, nullptr) << "nothing named " << name << " on screen";
        Tap(go);
    }
    // Sends the whole text as one event that names no field. Callers tap the field first so that
    // it is the one listening.
    void Type(const std::string& text) {
        platform::InputEvent e;
        e.type = platform::InputEvent::Type::Text;
        e.text = text;
        platform::Input::Feed(e);
        Advance(0.1f);
    }
    void Shot(const std::string& name) {
        const char* dir = std::getenv("SHELL_SCREENSHOT_DIR");
        if (dir && *dir) window->SaveScreenshot(std::string(dir) + "/" + name + ".png");
    }
    std::vector<std::shared_ptr<UserData>> Saved() {
        // Without the flush the file could still hold the state before the last step.
        platform::SaveWriter::Main().Flush();  // saves are written on their own thread
        std::ifstream in(engine.dataDir() + "/" + SaveManager::kSaveFileName, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        // A file that doesn't exist also reads as empty text, so it gives the same empty list as a
        // file with no players.
        if (ss.str().empty()) return {};  // nothing saved yet
        auto read = SaveFileFormat::Read(ss.str());
        EXPECT_TRUE(read.parsed) << read.parseError;
        return read.users;
    }
    static int ShownPlayerButtons() {
        int shown = 0;
        for (ChildButton* b : platform::FindObjectsOfType<ChildButton>())
            shown += b->gameObject()->activeInHierarchy();
        return shown;
    }
    // Gives the first button found, or null if there is none, without checking that it is on
    // screen. ShownPlayerButtons does that check, so the tests use the two together.
    static ChildButton* ShownPlayerButton() {
        auto buttons = platform::FindObjectsOfType<ChildButton>();
        return buttons.empty() ? nullptr : buttons.front();
    }
    static float GroupAlpha(GameObject* go) {
        auto* g = go ? go->GetComponent<platform::ui::CanvasGroup>() : nullptr;
        // Minus one stands for no object or no group. It can't be mistaken for a finished fade, so
        // a wait for 1 times out instead of crashing.
        return g ? g->alpha() : -1.0f;
    }
    // Goes from the home screen through the add-player screen and back. The name is typed before
    // the fruit is tapped, while its field still has the focus. Callers check the save file
    // themselves, because the name kept may differ from the one typed.
    void AddPlayer(GameSplash* splash, const std::string& name, const std::string& icon) {
        // The big button is up while there are no players; when it is hidden, the small one is
        // tapped.
        Tap(splash->addPlayerBig->activeInHierarchy() ? splash->addPlayerBig.get()
                                                      : splash->addPlayerSmall.get());
        ASSERT_TRUE(RunUntil([&] { return GroupAlpha(splash->addChildMenu.get()) == 1.0f; }, 2.0f));
        Advance(0.6f);  // the picker opens
        Tap("Name");
        Type(name);
        Tap(icon);
        EXPECT_EQ(splash->addChildScreen->newIconName, icon);
        Advance(0.6f);
        Tap("Play");
        // The menu closing is the sign that Play was accepted.
        ASSERT_TRUE(RunUntil([&] { return !splash->addChildMenu->activeSelf(); }, 2.0f));
    }

    // The window is declared after the engine, so it is destroyed first.
    testing_support::TestEngine engine;
    std::unique_ptr<platform::Window> window;
};

// The fruits of the add-player screen's picker are decoded when the picker first shows, not with the home
// screen that builds it (sixteen pictures a child who never adds a player would not see).
TEST_F(PlayerJourney, ThePickersFruitsAreDecodedWhenThePickerShows) {
    ASSERT_TRUE(platform::SceneManager::LoadScene("SceneLoader"));
    // The loader scene moves on to the home screen without a tap. The scene's name alone isn't
    // enough, as the test needs the GameSplash object too.
    ASSERT_TRUE(
        RunUntil([] { return Scene() == "SceneSplash" && platform::FindObjectOfType<GameSplash>(); }, 15.0f));
    Advance(1.0f);
    auto* splash = platform::FindObjectOfType<GameSplash>();
    auto decodedFruits = [] {
        int n = 0;
        platform::Texture::ForEachLive([&](const platform::Texture& t) {
            // Counts textures whose name starts with "icon_" and which hold decoded pixels. A
            // texture that exists but hasn't been decoded has zero bytes and adds nothing.
            n += t.name().rfind("icon_", 0) == 0 && t.decodedBytes() > 0;
        });
        return n;
    };
    EXPECT_LE(decodedFruits(), 1) << "only the chosen fruit shown large may be decoded at home";
    Tap(splash->addPlayerBig.get());
    ASSERT_TRUE(RunUntil([&] { return GroupAlpha(splash->addChildMenu.get()) == 1.0f; }, 2.0f));
    Advance(0.6f);
    std::vector<IconSelectButton*> fruits;
    for (IconSelectButton* b : platform::FindObjectsOfType<IconSelectButton>())
        if (b->icon && b->gameObject() != splash->addChildScreen->selectedIcon.get()) fruits.push_back(b);
    ASSERT_EQ(fruits.size(), 16u);
    for (IconSelectButton* fruit : fruits) {
        ASSERT_NE(fruit->icon->sprite, nullptr) << fruit->iconID;
        EXPECT_EQ(fruit->icon->sprite->texture()->name(), fruit->iconID);
        EXPECT_EQ(fruit->icon->color().a, 1.0f) << fruit->iconID << " is shown";
    }
    // At least, not exactly, sixteen, since the large picture may be counted as well.
    EXPECT_GE(decodedFruits(), 16);
}

// One long story in which each step starts from the state the last one left, so steps can't be
// reordered or dropped alone. Tom is saved first and Ann second, and the checks on saved[0] and
// saved[1] rely on that order.
TEST_F(PlayerJourney, FromTheFirstPlayerToTheLastDeleted) {
    ASSERT_TRUE(platform::SceneManager::LoadScene("SceneLoader"));
    ASSERT_TRUE(
        RunUntil([] { return Scene() == "SceneSplash" && platform::FindObjectOfType<GameSplash>(); }, 15.0f));
    Advance(0.5f);
    auto* splash = platform::FindObjectOfType<GameSplash>();
    EXPECT_TRUE(splash->addPlayerBig->activeSelf());
    EXPECT_EQ(ShownPlayerButtons(), 0);
    Shot("01-home-no-players");

    // Play without a name: the warning slides in, nobody is added.
    Tap(splash->addPlayerBig.get());
    ASSERT_TRUE(RunUntil([&] { return GroupAlpha(splash->addChildMenu.get()) == 1.0f; }, 2.0f));
    Advance(0.6f);
    Shot("02-add-player");
    Tap("Play");
    // The warning has arrived when its anchored y is exactly 0.
    EXPECT_TRUE(
        RunUntil([&] { return splash->addChildScreen->alertWindow->anchoredPosition().y == 0.0f; }, 1.0f));
    EXPECT_TRUE(Saved().empty());
    Tap("Back");
    ASSERT_TRUE(RunUntil([&] { return !splash->addChildMenu->activeSelf(); }, 2.0f));

    AddPlayer(splash, "Tom!!", "icon_pear");
    {
        auto saved = Saved();
        ASSERT_EQ(saved.size(), 1u);
        // The exclamation marks typed above are dropped before the name is saved.
        EXPECT_EQ(saved[0]->uName, "Tom");
        EXPECT_EQ(saved[0]->uIcon, "icon_pear");
    }
    EXPECT_EQ(ShownPlayerButtons(), 1);
    EXPECT_EQ(ShownPlayerButton()->uName, "Tom");
    EXPECT_EQ(splash->addChildScreen->newIconName, AddChildScreen::kDefaultIcon);  // reset for the next one
    Advance(0.5f);
    Shot("03-home-one-player");

    AddPlayer(splash, "Ann", "icon_kiwi");
    ASSERT_EQ(Saved().size(), 2u);
    // Two players are saved but one button is shown, because the home screen shows one player at a
    // time, starting with the newest. The arrow then steps from Ann to Tom.
    EXPECT_EQ(ShownPlayerButtons(), 1);
    EXPECT_EQ(ShownPlayerButton()->uName, "Ann");
    Tap(splash->nextArrow.get());
    EXPECT_EQ(ShownPlayerButtons(), 1);
    EXPECT_EQ(ShownPlayerButton()->uName, "Tom");
    Advance(0.5f);
    Shot("04-home-two-players");

    // The child taps their own button and goes to the topics.
    GameManager* hub = GameManager::instance();
    hub->backTarget = "SceneSplash";
    Tap(ShownPlayerButton()->gameObject());
    EXPECT_EQ(UserManager::instance()->activeUser->uName, "Tom");
    // The game scene may be absent from this build. The tap must still choose Tom, and the failed
    // change is then checked through the log while the home screen stays up.
    if (platform::SceneManager::HasScene("SceneGame")) {
        ASSERT_TRUE(
            RunUntil([] { return Scene() == "SceneGame" && !GameManager::instance()->IsWiping(); }, 8.0f));
    } else {
        EXPECT_TRUE(engine.log().Contains("Scene change to SceneGame failed"));
    }
    EXPECT_EQ(Saved().size(), 2u);

    // Back home.
    hub->backTarget = "SceneSplash";
    // Called directly rather than by a tap, so this step works whether or not the game scene was
    // reached.
    hub->StartHomeButtonClicked();
    ASSERT_TRUE(
        RunUntil([] { return Scene() == "SceneSplash" && !GameManager::instance()->IsWiping(); }, 8.0f));
    // Loading a scene makes new objects, so the pointer from before the change must be looked up
    // again.
    splash = platform::FindObjectOfType<GameSplash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(ShownPlayerButtons(), 1);
    EXPECT_EQ(ShownPlayerButton()->uName, "Ann");  // the newest again

    // The grown-up passes the age gate.
    Tap("GrownUps");
    AgeChecker* gate = hub->ageChecker.get();
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(RunUntil([&] { return gate->GroupAlpha() == 1.0f; }, 2.0f));
    Shot("05-age-gate");
    // Read as a year of birth, 1980 makes the visitor 43 or 44 on the fixed day in June 2024, well
    // grown up.
    for (const char* key : {"Key1", "Key9", "Key8", "Key0"}) Tap(key);
    ASSERT_TRUE(
        RunUntil([] { return Scene() == "SceneSettings" && !GameManager::instance()->IsWiping(); }, 8.0f));
    Advance(0.5f);
    EXPECT_FALSE(gate->gameObject()->activeSelf());
    auto* settings = SettingsManager::instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->activeView, settings->viewPlayer);
    // Tom is still the active player from the tap on his button, although home was showing Ann.
    // The rename and the music switch below therefore act on saved[0].
    EXPECT_EQ(UserManager::instance()->activeUser->uName, "Tom");
    Shot("06-grown-ups-player");

    // Rename, keeping the place in the list; saving the same name keeps it.
    Tap("Rename");
    auto* rename = settings->viewPlayerChangeName->GetComponent<SettingViewChangePlayerName>();
    EXPECT_EQ(rename->nameField->text(), "Tom");
    // The field opens holding the current name, so it is emptied before the new one is typed.
    rename->nameField->SetText("");
    Tap("NameField");
    Type("Tommy");
    Tap("SaveName");
    {
        auto saved = Saved();
        ASSERT_EQ(saved.size(), 2u);
        EXPECT_EQ(saved[0]->uName, "Tommy");
        EXPECT_EQ(saved[1]->uName, "Ann");
    }
    Tap("Rename");
    // Saves the name just as the field offers it. The player's own entry must not count as a name
    // already taken.
    Tap("SaveName");
    EXPECT_EQ(Saved()[0]->uName, "Tommy");

    // Music off for this player.
    Tap("MusicOn");
    EXPECT_EQ(Saved()[0]->musicMuted, 1);
    auto* playerView = settings->viewPlayer->GetComponent<SettingsViewPlayer>();
    // The button is named for the mute, not for the music: muteButtonOn is the one shown while the
    // music is off.
    EXPECT_TRUE(playerView->muteButtonOn->activeSelf());
    EXPECT_FALSE(playerView->muteButtonOff->activeSelf());
    EXPECT_FALSE(playerView->testDataButton->activeSelf());  // a developer tool, off by default

    Tap("Progress");
    Advance(2.5f);
    Shot("07-grown-ups-progress");
    Tap("Back");
    EXPECT_EQ(settings->activeView, settings->viewPlayer);

    // Delete both players, each after the dialog's question.
    auto* dialog = hub->alertWindow.get();
    Tap("DeletePlayer");
    ASSERT_TRUE(dialog->IsShowing());
    Shot("08-delete-question");
    Tap(dialog->AcceptButton.get());
    EXPECT_FALSE(dialog->IsShowing());
    {
        auto saved = Saved();
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0]->uName, "Ann");
    }
    // Deleting the active player makes the remaining one active without a tap, so the second
    // deletion removes Ann.
    EXPECT_EQ(UserManager::instance()->activeUser->uName, "Ann");
    Tap("DeletePlayer");
    Tap(dialog->AcceptButton.get());
    EXPECT_TRUE(Saved().empty());
    // With nobody left to show, the settings switch to their view without players.
    EXPECT_EQ(settings->activeView, settings->viewPlayerNoPlayers);
    Shot("09-grown-ups-no-players");

    Tap("Back");
    ASSERT_TRUE(
        RunUntil([] { return Scene() == "SceneSplash" && !GameManager::instance()->IsWiping(); }, 8.0f));
    splash = platform::FindObjectOfType<GameSplash>();
    EXPECT_TRUE(splash->addPlayerBig->activeSelf());
    EXPECT_EQ(ShownPlayerButtons(), 0);
    // The first scene's own backdrop asks for its picture before the index is read (not a player fault).
    std::string errors;
    // Gathers the errors logged during the whole journey, leaving out the one expected line, so a
    // failure prints them all together.
    for (const auto& line : engine.log().TextsAtLeast(platform::LogLevel::Error))
        if (line.find("'bg_home' asked for before") == std::string::npos) errors += line + "\n";
    EXPECT_EQ(errors, "");
}

}  // namespace

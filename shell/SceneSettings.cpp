// The grown-ups area scene: a calm paper background, a back button, the Players and Support tabs, and
// one panel that shows one view at a time (no player, player, progress, rename, support).

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "shell/ProgressBar.h"
#include "shell/ProgressPieChart.h"
#include "shell/SaveNotice.h"
#include "shell/SettingsManager.h"
#include "shell/SettingsViewProgress.h"
#include "shell/SettingsViews.h"
#include "shell/ShellUi.h"

namespace {

using platform::GameObject;
using platform::Vector2;
namespace ui = platform::ui;

constexpr platform::Color kCalm{0.45f, 0.55f, 0.70f, 1.0f};
// Marks what is switched off or secondary: the unselected tabs, the "Music: Off" button, the test
// data button and the pie's no-data note.
constexpr platform::Color kMuted{0.45f, 0.47f, 0.58f, 1.0f};

// The views lie on top of one another in the same panel, so a view starts hidden. Its builder
// stores the object in a SettingsManager field, which is how the manager reaches it to show it.
ui::RectTransform* View(const char* name, ui::RectTransform* panel) {
    ui::RectTransform* view = ShellUi::Fill(name, panel, 30.0f);
    view->gameObject()->SetActive(false);
    return view;
}

// Anchored to the middle of the parent's top edge, so a negative y moves the heading down: -120
// puts it 120 units below that edge.
ui::Text* Heading(ui::RectTransform* parent, const std::string& text, Vector2 pos, float size = 52.0f) {
    return ShellUi::Label(ShellUi::Rect("Heading", parent, {0.5f, 1.0f}, pos, {1400, 80})->gameObject(), text,
                          size, ShellUi::kInk);
}

void BuildNoPlayer(ui::RectTransform* panel, SettingsManager* settings) {
    ui::RectTransform* view = View("NoPlayers", panel);
    settings->viewPlayerNoPlayers = view->gameObject();
    auto* noPlayer = view->gameObject()->AddComponent<SettingsViewNoPlayer>();
    Heading(view, "There are no players yet. Add the first one:", {0, -120});
    // The click on Add Player carries no text; the view reaches the typed name through this field.
    noPlayer->playerName =
        ShellUi::TextEntry("PlayerName", view, {0.5f, 0.5f}, {0, 20}, {800, 120}, "Child's name");
    auto* add = ShellUi::TextButton("AddPlayer", view, {0.5f, 0.5f}, {0, -160}, {420, 120}, "Add Player",
                                    ShellUi::kGrass);
    add->onClick.AddListener(noPlayer, &SettingsViewNoPlayer::AddPlayer);
}

void BuildPlayer(ui::RectTransform* panel, SettingsManager* settings) {
    ui::RectTransform* view = View("Player", panel);
    settings->viewPlayer = view->gameObject();
    auto* player = view->gameObject()->AddComponent<SettingsViewPlayer>();
    Heading(view, "Player", {0, -60}, 44.0f);
    player->playerSelect =
        ShellUi::DropdownBox("PlayerSelect", view, {0.5f, 1.0f}, {0, -170}, {760, 110}, 48.0f);
    // The chosen index is dropped here, since OnPlayerSelectChange takes no argument.
    player->playerSelect->onValueChanged.AddListener([player](int) { player->OnPlayerSelectChange(); },
                                                     player);
    // The two music buttons share one slot and one handler, so a tap toggles whichever is showing.
    // Both are left active here, and one has to be hidden for the slot to read properly.
    auto* musicOn = ShellUi::TextButton("MusicOn", view, {0.5f, 0.5f}, {-380, 10}, {600, 120}, "Music: On",
                                        ShellUi::kGrass);
    auto* musicOff =
        ShellUi::TextButton("MusicOff", view, {0.5f, 0.5f}, {-380, 10}, {600, 120}, "Music: Off", kMuted);
    musicOn->onClick.AddListener(player, &SettingsViewPlayer::ToggleMusicMute);
    musicOff->onClick.AddListener(player, &SettingsViewPlayer::ToggleMusicMute);
    // The fields are named after the mute state, not the music: with mute off the music plays, so
    // muteButtonOff holds the "Music: On" button. Swapping them would show the opposite of the
    // real state.
    player->muteButtonOff = musicOn->gameObject();
    player->muteButtonOn = musicOff->gameObject();
    auto* progress =
        ShellUi::TextButton("Progress", view, {0.5f, 0.5f}, {380, 10}, {600, 120}, "Progress", ShellUi::kSky);
    // Progress and Rename change the view, so they are wired to the manager; the music, sticker,
    // delete and test data buttons act through the player view's own component.
    progress->onClick.AddListener(settings, &SettingsManager::GoPlayerProgressView);
    auto* rename =
        ShellUi::TextButton("Rename", view, {0.5f, 0.5f}, {-380, -150}, {600, 120}, "Rename", ShellUi::kSky);
    rename->onClick.AddListener(settings, &SettingsManager::GoPlayerChangeNameView);
    auto* stickers = ShellUi::TextButton("EmptyStickers", view, {0.5f, 0.5f}, {380, -150}, {600, 120},
                                         "Empty Sticker Book", kCalm);
    stickers->onClick.AddListener(player, &SettingsViewPlayer::ResetStickerBook);
    auto* remove = ShellUi::TextButton("DeletePlayer", view, {0.5f, 0.5f}, {0, -300}, {600, 110},
                                       "Delete Player", ShellUi::kDanger);
    remove->onClick.AddListener(player, &SettingsViewPlayer::DeletePlayer);
    auto* testData = ShellUi::TextButton("TestData", view, {1.0f, 0.0f}, {-170, 40}, {300, 80}, "Test data",
                                         kMuted, 30.0f);
    testData->onClick.AddListener(player, &SettingsViewPlayer::DebugGenerateTestData);
    player->testDataButton = testData->gameObject();
}

void BuildRename(ui::RectTransform* panel, SettingsManager* settings) {
    ui::RectTransform* view = View("ChangeName", panel);
    settings->viewPlayerChangeName = view->gameObject();
    auto* rename = view->gameObject()->AddComponent<SettingViewChangePlayerName>();
    Heading(view, "A new name for this player", {0, -120});
    // As with adding a player, the save click passes no text, so the field must be handed to the
    // component for the new name to be reached.
    rename->nameField = ShellUi::TextEntry("NameField", view, {0.5f, 0.5f}, {0, 20}, {800, 120}, "Name");
    auto* save =
        ShellUi::TextButton("SaveName", view, {0.5f, 0.5f}, {0, -160}, {420, 120}, "Save", ShellUi::kGrass);
    save->onClick.AddListener(rename, &SettingViewChangePlayerName::SaveNewUserName);
}

void BuildSupport(ui::RectTransform* panel, SettingsManager* settings) {
    ui::RectTransform* view = View("Support", panel);
    settings->viewSupport = view->gameObject();
    auto* support = view->gameObject()->AddComponent<SettingsViewSupport>();
    Heading(view, "Help and privacy", {0, -120});
    auto* help = ShellUi::TextButton("SupportPage", view, {0.5f, 0.5f}, {0, 20}, {600, 120}, "Support Page",
                                     ShellUi::kSky);
    help->onClick.AddListener(support, &SettingsViewSupport::GoSupport);
    auto* privacy = ShellUi::TextButton("PrivacyPage", view, {0.5f, 0.5f}, {0, -140}, {600, 120},
                                        "Privacy Policy", kCalm);
    privacy->onClick.AddListener(support, &SettingsViewSupport::GoPrivacy);
    support->supportButton = help->gameObject();
    support->privacyButton = privacy->gameObject();
    // The note's slot lies between the two buttons and is tall enough to overlap both, so it is
    // meant to stand in their place, not beside them.
    ui::RectTransform* note = ShellUi::Rect("NoPagesNote", view, {0.5f, 0.5f}, {0, -40}, {900, 120});
    ShellUi::Label(note->gameObject(), "No help pages are set up on this device.", 44.0f, ShellUi::kInk);
    support->noPagesNote = note->gameObject();
    // Called last, after the buttons and the note have been stored in the component. It is a
    // direct call, so it runs even though the view is still inactive.
    support->ShowSetButtons();
}

// One skill row. The bar keeps its own upright frame (it grows along its local y, the marker and the time
// ride on its end) but lies on its side, so the rows stack down the view and every name fits on one line
// at the left of its bar. The texts and markers turn back upright.
constexpr float kBarRowPitch = 27.0f;
constexpr float kBarFont = 16.0f;

// Places an unrotated child on a column that lies on its side: the column is turned by -90 degrees
// and the child by +90, which cancel out. The y given is a distance along the column, which on
// screen runs to the right.
ui::RectTransform* Upright(const std::string& name, ui::RectTransform* column, float y, Vector2 size,
                           Vector2 pivot) {
    ui::RectTransform* rt = ShellUi::Rect(name, column, {0.5f, 0.0f}, {0, y}, size);
    rt->SetPivot(pivot);
    // Set again after the pivot change, so that y measures to the new pivot and not to the one the
    // rect was made with.
    rt->SetAnchoredPosition({0, y});
    rt->SetLocalEulerAngles({0, 0, 90.0f});
    return rt;
}

ProgressBar* BuildBar(ui::RectTransform* bars, int index) {
    // Row 0 is at the top: index 0 gives 27 * 11.5 = 310.5 and index 11 gives 27 * 0.5 = 13.5, so
    // the rows sit centred in a 324-unit stack with half a pitch free at either end.
    const float y = kBarRowPitch * (11.5f - static_cast<float>(index));
    // The column has no size, so its children's anchors all fall on its origin. Starting it at x
    // 170 leaves room on the left for the skill's name.
    ui::RectTransform* column =
        ShellUi::Rect("Bar" + std::to_string(index), bars, {0.0f, 0.0f}, {170.0f, y}, {0, 0});
    column->SetLocalEulerAngles({0, 0, -90.0f});
    auto* bar = column->gameObject()->AddComponent<ProgressBar>();
    // In the column's frame 16 is the bar's thickness and 17.5 its starting length. The pivot at
    // the base keeps that end fixed, so a greater height extends the bar to the right on screen.
    ui::RectTransform* rect = ShellUi::Rect("BarGraph", column, {0.5f, 0.0f}, {0, 60}, {16, 17.5f});
    rect->SetPivot({0.5f, 0.0f});
    rect->SetAnchoredPosition({0, 60});
    bar->barGraphs.emplace_back(ShellUi::Picture(rect->gameObject(), ""));
    const char* markers[3] = {"star_empty", "star_full", "star_full"};
    const float sizes[3] = {15.0f, 17.0f, 21.0f};
    // The three level markers start hidden at the same base position. Levels 1 and 2 use the same
    // star picture and differ in size and tint, so the top level is the larger, sunny one.
    for (int m = 0; m < 3; ++m) {
        ui::RectTransform* marker = Upright("Level" + std::to_string(m), column, ProgressBar::knackBasePos,
                                            {sizes[m], sizes[m]}, {0.5f, 0.5f});
        ShellUi::Picture(marker->gameObject(), markers[m], m == 2 ? ShellUi::kSunny : ShellUi::kWhite);
        marker->gameObject()->SetActive(false);
        bar->knackLevels[static_cast<size_t>(m)] = marker->gameObject();
    }
    // The pivot is on the left edge, so the time text starts at its position and runs away from
    // the bar's base.
    ui::RectTransform* time = Upright("Time", column, ProgressBar::kTimeLabelBase, {80, 22}, {0.0f, 0.5f});
    bar->timeLabel =
        ShellUi::Label(time->gameObject(), "", kBarFont, ShellUi::kInk, platform::TextAlignmentOptions::Left);
    // The pivot is on the right edge, so names end at one line however long they are: 170 + 52 =
    // 222 across, 8 units short of the bar's base at 170 + 60 = 230.
    ui::RectTransform* name = Upright("Label", column, 52.0f, {220, 22}, {1.0f, 0.5f});
    bar->label = ShellUi::Label(name->gameObject(), "", kBarFont, ShellUi::kInk,
                                platform::TextAlignmentOptions::Right, false);
    return bar;
}

// The chart is laid out in small units around a root of no size and enlarged 2.2 times, so an
// offset of 100 inside it covers 220 units of the view. The root's own position is not scaled.
// Slices are made first, then borders, label lines and texts, so that the later ones lie over the
// earlier.
ProgressPieChart* BuildPie(ui::RectTransform* view) {
    ui::RectTransform* root = ShellUi::Rect("TimePie", view, {1.0f, 0.5f}, {-330, -30}, {0, 0});
    root->SetLocalScale({2.2f, 2.2f, 1.0f});
    auto* pie = root->gameObject()->AddComponent<ProgressPieChart>();
    auto slice = [root](const char* name, platform::Color color) {
        auto* go = ShellUi::Rect(name, root, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject();
        auto* s = go->AddComponent<ProgressPieSlice>();
        s->SetColor(color);
        // Touches pass through the slices, which are there only to be looked at.
        s->raycastTarget = false;
        return s;
    };
    pie->pieQuenna = slice("Quenna", ShellUi::kGrass);
    pie->pieTobble = slice("Tobble", ShellUi::kSky);
    pie->pieFerrick = slice("Ferrick", ShellUi::kBerry);
    auto border = [root](const char* name) {
        auto* go = ShellUi::Rect(name, root, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject();
        auto* line = go->AddComponent<ProgressLine>();
        line->SetColor(ShellUi::kWhite);
        line->thickness = 1.5f;
        return line;
    };
    pie->quennaBorderLine = border("QuennaBorder");
    pie->tobbleBorderLine = border("TobbleBorder");
    pie->ferrickBorderLine = border("FerrickBorder");
    auto labelLine = [root](const char* name) {
        auto* go = ShellUi::Rect(name, root, {0.5f, 0.5f}, {0, 0}, {0, 0})->gameObject();
        auto* line = go->AddComponent<ProgressLine>();
        // A starting end point for a line that is still hidden. The helper returns the object and
        // not the line component, because the chart's label-line fields hold objects.
        line->end = {90.0f, 0.0f};
        line->SetColor(ShellUi::kInk);
        go->SetActive(false);
        return go;
    };
    pie->quennaLabelLine = labelLine("QuennaLabelLine");
    pie->tobbleLabelLine = labelLine("TobbleLabelLine");
    pie->ferrickLabelLine = labelLine("FerrickLabelLine");
    // Each slice's label: the friend's name over the time spent with them; hidden until its slice has time.
    auto text = [root](const char* name, const char* friendName) {
        ui::RectTransform* rt = ShellUi::Rect(name, root, {0.5f, 0.5f}, {0, 0}, {64, 36});
        ui::Text* time = ShellUi::Label(rt->gameObject(), "", 13.0f, ShellUi::kWhite,
                                        platform::TextAlignmentOptions::Bottom);
        // The name is a child of the time text, so switching that one object shows or hides both.
        // It takes the top of the 36-unit box, while the time is aligned to the bottom.
        ui::RectTransform* tag = ShellUi::Rect("Name", rt, {0.5f, 1.0f}, {0, -10}, {64, 20});
        ShellUi::Label(tag->gameObject(), friendName, 12.5f, ShellUi::kWhite,
                       platform::TextAlignmentOptions::Top, false);
        rt->gameObject()->SetActive(false);
        return time;
    };
    pie->quennaLabel = text("QuennaTime", "Quenna");
    pie->tobbleLabel = text("TobbleTime", "Tobble");
    pie->ferrickLabel = text("FerrickTime", "Ferrick");
    ui::RectTransform* caption = ShellUi::Rect("Caption", root, {0.5f, 0.5f}, {0, 100}, {220, 30});
    ShellUi::Label(caption->gameObject(), "Time with each friend", 14.0f, ShellUi::kInk);
    pie->label = caption->gameObject();
    ui::RectTransform* none = ShellUi::Rect("NoData", root, {0.5f, 0.5f}, {0, -100}, {250, 30});
    ShellUi::Label(none->gameObject(), "Play a little more to fill this in", 13.0f, kMuted,
                   platform::TextAlignmentOptions::Center, false);
    // The caption above the chart starts visible and this note below it starts hidden; both are
    // handed to the chart as objects it can switch.
    none->gameObject()->SetActive(false);
    pie->NoDataView = none->gameObject();
    return pie;
}

void BuildProgress(ui::RectTransform* panel, SettingsManager* settings) {
    ui::RectTransform* view = View("Progress", panel);
    settings->viewPlayerProgress = view->gameObject();
    auto* progress = view->gameObject()->AddComponent<SettingsViewProgress>();
    ui::RectTransform* icon = ShellUi::Rect("Icon", view, {0.0f, 1.0f}, {80, -60}, {110, 110});
    progress->userIconField = ShellUi::Picture(icon->gameObject(), "sxq1");
    ui::RectTransform* name = ShellUi::Rect("Name", view, {0.0f, 1.0f}, {440, -60}, {560, 90});
    progress->playerName =
        ShellUi::Label(name->gameObject(), "", 56.0f, ShellUi::kInk, platform::TextAlignmentOptions::Left);
    // The height has to match the row count used in the loop below and the 11.5 in BuildBar. A
    // change in the number of skills touches all three, and the size of the bars array too.
    ui::RectTransform* bars = ShellUi::Rect("Bars", view, {0.0f, 0.0f}, {0, 10}, {460, 12 * kBarRowPitch});
    bars->SetPivot({0.0f, 0.0f});
    // Replaces the position given above, now measured to the lower left corner. Scaling works from
    // that pivot, so the stack grows up and to the right: 324 units become about 616, and a row's
    // pitch of 27 becomes about 51.
    bars->SetAnchoredPosition({20, 20});
    bars->SetLocalScale({1.9f, 1.9f, 1.0f});
    for (int i = 0; i < 12; ++i) progress->bars[static_cast<size_t>(i)] = BuildBar(bars, i);
    progress->timePie = BuildPie(view);
}

// A tab is built twice in the same place, once muted and tappable and once in the selected colour
// and inert. Selecting a tab is then a matter of which of the two objects is active.
GameObject* Tab(const char* name, ui::RectTransform* parent, Vector2 pos, const char* text, bool selected) {
    auto* tab = ShellUi::TextButton(name, parent, {0.5f, 1.0f}, pos, {360, 100}, text,
                                    selected ? ShellUi::kSky : kMuted, 40.0f);
    // The selected look is a picture, not a disabled button.
    if (selected) {
        // Without this, turning off interactable below could lay the button's disabled look over
        // the selected colour.
        tab->transition = ui::Selectable::Transition::None;
        tab->interactable = false;
    }
    return tab->gameObject();
}

void BuildSceneSettings() {
    GameObject* canvasObject = GameObject::CreateWithTransform<ui::RectTransform>("SettingsCanvas");
    canvasObject->AddComponent<ui::Canvas>();
    auto* scaler = canvasObject->AddComponent<ui::CanvasScaler>();
    scaler->uiScaleMode = ui::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920.0f, 1080.0f};
    scaler->matchWidthOrHeight = 0.5f;
    // The cast holds because the object was created with a RectTransform as its transform.
    auto* canvas = static_cast<ui::RectTransform*>(canvasObject->transform());
    // The paper may stretch, so it covers the whole canvas on a screen of another shape instead of
    // leaving bare edges.
    ShellUi::Picture(ShellUi::Fill("Backdrop", canvas)->gameObject(), "bg_paper")->preserveAspect = false;

    // Made before the tabs and views, because their builders store objects in it and connect
    // buttons to its methods.
    auto* settings = canvasObject->AddComponent<SettingsManager>();
    ShellUi::Label(ShellUi::Rect("Title", canvas, {0.5f, 1.0f}, {0, -70}, {900, 90})->gameObject(),
                   "Grown-ups", 64.0f, ShellUi::kInk);
    auto* back = ShellUi::PictureButton("Back", canvas, {0.0f, 1.0f}, {110, -90}, {140, 140}, "button_back");
    back->onClick.AddListener(settings, &SettingsManager::BackButtonHit);

    settings->navPlayer = Tab("NavPlayer", canvas, {-200, -190}, "Players", false);
    settings->navPlayerActive = Tab("NavPlayerActive", canvas, {-200, -190}, "Players", true);
    settings->navSupport = Tab("NavSupport", canvas, {200, -190}, "Support", false);
    settings->navSupportActive = Tab("NavSupportActive", canvas, {200, -190}, "Support", true);
    // Only the unselected versions get a listener; tapping the tab that is already open does
    // nothing.
    settings->navPlayer->GetComponent<ui::Button>()->onClick.AddListener(settings,
                                                                         &SettingsManager::GoPlayerView);
    settings->navSupport->GetComponent<ui::Button>()->onClick.AddListener(settings,
                                                                          &SettingsManager::GoSupportView);

    // On the 1080-unit canvas the panel runs from 280 above the middle to 500 below it. The tabs
    // end at 300 above, which leaves a gap of 20.
    ui::RectTransform* panel = ShellUi::Rect("Panel", canvas, {0.5f, 0.5f}, {0, -110}, {1660, 780});
    ShellUi::Picture(panel->gameObject(), "ui_panel", ShellUi::kWhite, true);
    BuildNoPlayer(panel, settings);
    BuildPlayer(panel, settings);
    BuildRename(panel, settings);
    BuildSupport(panel, settings);
    BuildProgress(panel, settings);
    // Added after the panel so that it lies on top: the notice reaches 74 units above the bottom
    // edge, while the panel begins at 40.
    SaveNotice::AddTo(canvas);
}

// Ties the scene's name to its builder during static initialisation, so the scene can be opened by
// name without other code calling the builder.
const platform::SceneRegistrar kSceneSettings("SceneSettings", BuildSceneSettings);

}  // namespace

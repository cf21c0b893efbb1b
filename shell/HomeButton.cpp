// The back button, its developer overlay and its template.

#include "shell/HomeButton.h"

#include <cmath>
#include <numeric>

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "gamekit/Game.h"
#include "gamekit/TutorialHand.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "shell/ShellUi.h"

// Runs the back button: a press from either look passes a one-second guard and then goes to the
// hub, while Update fills the developer overlay if one of its texts is active. Opacity is read and
// written in the same order, canvas group before picture, so a fade reads back what it wrote. The
// two builders at the end make the button and its hint as templates, and they share one screen
// position.
float HomeButton::PictureAlpha() const {
    if (auto* group = GetComponent<platform::ui::CanvasGroup>()) return group->alpha();
    if (auto* picture = GetComponent<platform::ui::Image>()) return picture->alpha();
    return pictureAlpha;
}

// The field is written first, so PictureAlpha has a value to return when the object has neither
// component. With a group present the picture is left alone; setting both would multiply the two
// opacities, and 0.5 would show as 0.25.
void HomeButton::SetPictureAlpha(float alpha) {
    pictureAlpha = alpha;
    if (auto* group = GetComponent<platform::ui::CanvasGroup>())
        group->SetAlpha(alpha);
    else if (auto* picture = GetComponent<platform::ui::Image>())
        picture->SetAlpha(alpha);
}

// Neither look shows until ShowSimpleButton or ShowBookButton is called. Turning the two texts off
// here also makes Update leave early.
void HomeButton::Awake() {
    HideButtons();
    last10frames.clear();
    const bool developer = ShellUi::DeveloperToolsOn();
    if (fpsmeter) fpsmeter->gameObject()->SetActive(developer);
    if (gameinfo) gameinfo->gameObject()->SetActive(developer);
}

void HomeButton::ShowSimpleButton() {
    if (bookButton) bookButton->SetActive(false);
    if (simpleButton) simpleButton->SetActive(true);
}

void HomeButton::ShowBookButton() {
    if (simpleButton) simpleButton->SetActive(false);
    if (bookButton) bookButton->SetActive(true);
}

void HomeButton::HideButtons() {
    if (bookButton) bookButton->SetActive(false);
    if (simpleButton) simpleButton->SetActive(false);
}

void HomeButton::HandleClick() {
    platform::Log::Info("BACK BUTTON CLICKED");
    // The very first press is always taken, whenever it comes.
    const float now = platform::Time::time();
    // A negative lastClickTime means no press yet. A refused press does not restart the second:
    // after one at 5.0, a press at 5.8 is dropped and one at 6.1 is taken.
    if (lastClickTime >= 0.0f && now - lastClickTime <= 1.0f) return;
    lastClickTime = now;
    if (platform::FindObjectOfType<SoundManager>(true)) {
        if (SoundManager* sound = SoundManager::instance()) sound->PlayGenericClick();
    }
    if (GameManager* hub = GameManager::instance()) hub->StartHomeButtonClicked();
}

void HomeButton::Update() {
    const bool overlay = (fpsmeter && fpsmeter->gameObject()->activeInHierarchy()) ||
                         (gameinfo && gameinfo->gameObject()->activeInHierarchy());
    if (!overlay) return;
    // Unscaled time keeps the frame rate true when game time is slowed or stopped. A zero step is
    // skipped below, as it would divide by zero.
    const float dt = platform::Time::unscaledDeltaTime();
    if (dt > 0.0f) last10frames.push_back(static_cast<int>(std::nearbyint(1.0f / dt)));
    // The eleventh sample pushes out the oldest, so the average covers ten frames, and no figure
    // appears before that eleventh frame. The division is between integers and drops the fraction:
    // a sum of 598 shows 59.
    if (last10frames.size() > 10) {
        last10frames.erase(last10frames.begin());
        const int sum = std::accumulate(last10frames.begin(), last10frames.end(), 0);
        if (fpsmeter) fpsmeter->text = "fps: " + std::to_string(sum / static_cast<int>(last10frames.size()));
    }
    const float now = platform::Time::time();
    // The scene search and text building below run at most about once a second, not on each frame.
    if (now - lastGameStateCheck <= 1.0f) return;
    lastGameStateCheck = now;
    if (!gameinfo) return;
    std::string info = platform::SceneManager::ActiveSceneName() + "\n";
    auto* hub = platform::FindObjectOfType<GameManager>(true);
    info += "C: " + (hub ? ::ToString(hub->GetActiveCategory()) : std::string("NONE")) + "\n";
    if (hub && hub->activeGame) {
        std::string name = hub->activeGame->gameObject()->name;
        // Strips the seven characters of the copy suffix, so "Maze(Clone)" reads "Maze".
        if (auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at, 7);
        info += name + " [D:" + std::to_string(hub->activeGame->difficulty) + "]";
    }
    gameinfo->text = info;
}

namespace {
platform::GameObject* BuildHomeButton(platform::Transform* parent) {
    platform::ui::RectTransform* root =
        ShellUi::Rect(HomeButton::kTemplate, parent, {0.0f, 1.0f}, {120.0f, -120.0f}, {170.0f, 170.0f});
    platform::GameObject* go = root->gameObject();
    go->AddComponent<platform::ui::CanvasGroup>();
    auto* home = go->AddComponent<HomeButton>();
    auto* simple =
        ShellUi::PictureButton("SimpleButton", root, {0.5f, 0.5f}, {0, 0}, {170, 170}, "button_back");
    auto* book =
        ShellUi::PictureButton("BookButton", root, {0.5f, 0.5f}, {0, 0}, {190, 170}, "button_book_back");
    // Both looks call the same component, so they share one lastClickTime and a change of look
    // does not get round the guard.
    simple->onClick.AddListener(home, &HomeButton::HandleClick);
    book->onClick.AddListener(home, &HomeButton::HandleClick);
    home->simpleButton = simple->gameObject();
    home->bookButton = book->gameObject();
    home->fpsmeter =
        ShellUi::Label(ShellUi::Rect("FpsMeter", root, {0.0f, 0.0f}, {180, -40}, {360, 40})->gameObject(), "",
                       26.0f, ShellUi::kInk, platform::TextAlignmentOptions::Left, false);
    home->gameinfo =
        ShellUi::Label(ShellUi::Rect("GameInfo", root, {0.0f, 0.0f}, {180, -130}, {360, 120})->gameObject(),
                       "", 24.0f, ShellUi::kInk, platform::TextAlignmentOptions::TopLeft, false);
    return go;
}

// The hint beside the back button: a hand on the screen canvas that comes in from the lower right and
// taps the button. It sits on the button's centre, so the hand's target lands its fingertip on the button.
platform::GameObject* BuildBackTutorial(platform::Transform* parent) {
    // The anchor and offset must match those in BuildHomeButton; moving the button alone would
    // leave the hand tapping beside it.
    platform::ui::RectTransform* root =
        ShellUi::Rect(HomeButton::kBackTutorialTemplate, parent, {0.0f, 1.0f}, {120.0f, -120.0f}, {0, 0});
    platform::ui::RectTransform* handRect = ShellUi::Rect("Hand", root, {0.5f, 0.5f}, {330, -260}, {0, 0});
    auto* hand = handRect->gameObject()->AddComponent<TutorialHand>();
    auto part = [handRect](const char* name, platform::Vector2 centre, float size, float tilt) {
        platform::ui::RectTransform* rt = ShellUi::Rect(name, handRect, {0.5f, 0.5f}, centre, {size, size});
        rt->SetLocalEulerAngles({0, 0, tilt});
        // The hand must not catch taps, or it would block the button it points at.
        ShellUi::Picture(rt->gameObject(), "hand_point")->raycastTarget = false;
        return rt->gameObject();
    };
    // The picture's fingertip is up and left of its centre.
    hand->handUp = part("HandUp", {58, -106}, 240.0f, 0.0f);
    // The centre is the raised hand's times 0.9, as 216 is to 240: 58 gives 52 and -106 gives -95.
    // That keeps the fingertip on nearly the same spot when the picture shrinks; the tilt then
    // shifts it slightly.
    hand->handDown = part("HandDown", {52, -95}, 216.0f, -8.0f);
    hand->handUp->SetActive(false);
    hand->handDown->SetActive(false);
    root->gameObject()->SetActive(false);
    return root->gameObject();
}

const platform::TemplateRegistrar kHomeButton(HomeButton::kTemplate, BuildHomeButton);
const platform::TemplateRegistrar kBackTutorial(HomeButton::kBackTutorialTemplate, BuildBackTutorial);
}  // namespace
